#pragma once

#include "state/affect.h"

#include <memory>
#include <string>
#include <vector>

class Adventure;
namespace data {
struct affect;
}

/// An entity of the economy whose numbers are a design value changed by the affects it carries.
class Upgradable {
public:
    Upgradable() = default;
    Upgradable(Upgradable&&) = default;
    Upgradable& operator=(Upgradable&&) = default;
    virtual ~Upgradable() = default;

    double CalcBonus(const std::string& param, const std::string& tag) const;
    double CalcMultiplier(const std::string& param, const std::string& tag) const;

    /// Applies one affect row: a second application under the same tag stacks into the first.
    /// `adventure` is what the affect's formula reads the playthrough from.
    void AddAffect(const data::affect& afdata, double value, const std::string& tag, Adventure* adventure);
    void AddAffect(const AffectSpec& spec, double value, const std::string& tag, Adventure* adventure);
    Affect* GetAffect(const data::affect& afdata, const std::string& tag) const;
    Affect* GetAffect(const AffectSpec& spec, const std::string& tag) const;
    /// Removes every affect applied under `tag` ("*" for all), whatever its row.
    void removeAffect(const std::string& tag);
    void ClearAffects();

    const std::vector<std::unique_ptr<Affect>>& GetAffects() const { return _affects; }
    std::string ToString() const;

protected:
    virtual void OnAffectChanged() {}

private:
    std::vector<std::unique_ptr<Affect>> _affects;
};
