/*
 * Prices a tap from the bonuses and multipliers of the upgradable base and announces it through
 * two static signals. A tap stores its reward before raising either signal, so listeners of both
 * read the current amount through the common reward getter. Nothing is credited here.
 */
#include "state/click.h"

#include "state/adventure.h"
#include "state/extensions.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

// The flat part is summed before multiplying: a bonus of 3 on a base reward of 1 with multiplier 2
// gives 8.
double Click::GetLocationReward(const std::string& location) const {
    return (CalcBonus(location, "*") + data::general::click::reward) * CalcMultiplier(location, "*");
}

void Click::DoClick(const std::string& location, bool nosound) {
    _clickCommonReward = GetLocationReward(location);
    OnClickEvent.Raise();
    const std::string currency = _adventure ? _adventure->GetCurrentLocationCurrency() : "usd";
    OnClickCurrencyGeneratedEvent.Raise(Cost::Currency{currency, _clickCommonReward}, nosound);
}

float Click::GetManaClickValue() const { return static_cast<float>(CalcBonus("manaclick", "*")); }

// Two stages: the "profitBonus" bonus joins after the "profit" multiplier, so only the second
// multiplier scales it.
double Click::GetDollarReward() const {
    const double base =
        (CalcBonus("profit", "") + data::general::click::reward) * CalcMultiplier("profit", "");
    return (base + CalcBonus("profitBonus", "")) * CalcMultiplier("profitBonus", "");
}

float Click::GetFractionChance() const {
    const auto bonus = [this](const char* param) { return static_cast<float>(CalcBonus(param, "*")); };
    const auto multiplier = [this](const char* param) {
        return static_cast<float>(CalcMultiplier(param, "*"));
    };
    const float angels = _adventure ? static_cast<float>(_adventure->GetCurrency("angels")) : 0.0f;
    const float base = ((data::general::currency::chance + bonus("basechance")) * multiplier("basechance") +
                        bonus("chance")) *
                       multiplier("chance");
    // Angels add with falling returns: 32 of them give 32^0.6 = 8, so 0.08. The cap of 0.23 is
    // reached at about 186.
    return base + std::min(23.0f, std::pow(angels, 0.6f)) / 100.0f;
}

nlohmann::ordered_json Click::ToDict() const { return {{"id", _id}}; }

bool Click::FromDict(const nlohmann::ordered_json& d) {
    _id = ObjectExtensionsClass::TextAt(d, "id");
    return true;
}
