#pragma once

#include "state/upgradable.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

class Adventure;
namespace data {
struct currency;
}

/// Hired assistants: they earn a share of the tap income each second and drop the fraction currencies.
class Assistant final : public Upgradable {
public:
    explicit Assistant(Adventure* adventure = nullptr) : _adventure(adventure) {}

    void Init();
    /// Advances the payment timer by `dt` milliseconds and pays once a whole second has gathered.
    void Update(int64_t dt);
    double CalcProfit() const;
    float CalcChance() const;
    void AddRandomFactionCurrency(double value, int count);
    const data::currency* GetRandomFactionCurrency() const;
    void Add(int count);
    void AddAdditional(int count) { _additional += count; }
    int GetCount() const { return _count; }
    int GetAdditional() const { return _additional; }
    int GetFractionIndent() const { return fractionIndent; }
    double GetCurrentProfit() const { return _currentProfit; }
    void Reset();

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& d);

private:
    int FractionCount() const;

    Adventure* _adventure;
    std::string _id = "assistant";
    double _currentProfit = 0.0;
    double _dtSum = 0.0;
    int _count = 0;
    int _additional = 0;
    int fractionIndent = 0;
};
