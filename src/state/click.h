#pragma once

#include "core/signal.h"
#include "state/cost.h"
#include "state/upgradable.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

class Adventure;

/// The tap model: prices a tap on the city and announces it; the tap area credits the reward.
class Click final : public Upgradable {
public:
    /// Raised by every tap before its reward.
    static inline core::Signal<> OnClickEvent;
    /// The reward of a tap in the current location's currency, and whether to stay silent.
    static inline core::Signal<Cost::Currency, bool> OnClickCurrencyGeneratedEvent;

    explicit Click(Adventure* adventure = nullptr) : _adventure(adventure) {}

    void DoClick(const std::string& location, bool nosound);
    double GetLocationReward(const std::string& location) const;
    float GetManaClickValue() const;
    double GetDollarReward() const;
    double GetFractionReward() const { return 1.0; }
    float GetFractionChance() const;
    double GetCommonReward() const { return _clickCommonReward; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& d);

private:
    Adventure* _adventure;
    std::string _id = "click";
    double _clickCommonReward = 0.0;
};
