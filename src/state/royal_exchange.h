/*
 * Holds the royals in a small list searched by id, next to a cached overall multiplier and total
 * that the getters return without computing.
 */
#pragma once

#include "state/upgradable.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class Adventure;

/// Royals counted per id, each with a compounded multiplier.
class RoyalExchange final : public Upgradable {
public:
    struct RoyalData {
        std::string id;
        int count = 0;
        double multiplier = 1.0;
    };

    explicit RoyalExchange(Adventure* = nullptr) {}

    void Init() {}
    void Clear();
    void Add(const std::string& id, int count);
    // 0 for an id that was never added.
    int GetCount(const std::string& id) const;
    double CalcMultiplier(int count) const;
    double CalcBaseMultiplier() const;
    double GetCost(const std::string& id) const;
    // Call after Add or FromDict; GetMultiplier and GetTotal keep their old values until then.
    void ReCalc();
    double GetMultiplier() const { return _multiplier; }
    int GetTotal() const { return _total; }
    const std::vector<RoyalData>& GetRoyals() const { return royaldata; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& d);

protected:
    void OnAffectChanged() override;

private:
    // The pointer holds only until royaldata next grows or is cleared.
    RoyalData* Find(const std::string& id);
    const RoyalData* Find(const std::string& id) const;

    std::string ID = "royal_exchange";
    std::vector<RoyalData> royaldata;
    double _multiplier = 1.0;
    int _total = 0;
};
