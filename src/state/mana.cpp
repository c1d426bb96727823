/*
 * Runs the mana pool: Update recomputes the maximum from the upgrades, adds one frame's
 * regeneration and reports the amount gained to the playthrough. Add serves direct gains, with or
 * without the cap. The maximum is derived and not saved.
 */
#include "state/mana.h"

#include "state/adventure.h"
#include "state/delta_time.h"
#include "state/extensions.h"
#include "state/state_host.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

namespace {
// Debug mode refills the pool on the first step.
constexpr float kInfiniteRegenFactor = 1000000.0f;
} // namespace

void Mana::Init() {
    _max = static_cast<float>(data::general::mana::max);
    _value = _max;
}

// The bonus joins the base before multiplying: a base of 100, a bonus of 20 and a multiplier of
// 1.5 give 180.
float Mana::CalcMax() const {
    return (static_cast<float>(CalcBonus("max", "*")) + static_cast<float>(data::general::mana::max)) *
           static_cast<float>(CalcMultiplier("max", "*"));
}

float Mana::CalcRegen() const {
    return (data::general::mana::regen + static_cast<float>(CalcBonus("regen", "*"))) *
           static_cast<float>(CalcMultiplier("regen", "*"));
}

void Mana::Update() {
    if (!StateHost::Current().IsLocationLoaded() || !_adventure)
        return;
    DeltaTime* deltaTime = _adventure->GetGlobalDeltaTime();
    if (!deltaTime)
        return;
    _max = CalcMax();
    float step = CalcRegen() * (data::debug::mana::inf ? kInfiniteRegenFactor : deltaTime->GetSec());
    // The step is cut to what really fits, because Collect below must count only mana gained.
    if (_value < _max) {
        if (_max - (_value + step) > 0.0f) {
            _value += step;
        } else {
            step = _max - _value;
            _value = _max;
        }
    } else {
        // A pool filled past its maximum by an uncapped Add is left as it is and merely stops
        // regenerating.
        step = 0.0f;
    }
    _adventure->Collect("mana", "", step);
}

float Mana::Add(float value, bool trunc) {
    if (!trunc) {
        _value += value;
        return value;
    }
    if (_value >= _max)
        return 0.0f;
    if (_max - (_value + value) > 0.0f) {
        _value += value;
        return value;
    }
    // At 95 of 100, adding 10 fills the pool and returns 5.
    const float added = _max - _value;
    _value = _max;
    return added;
}

nlohmann::ordered_json Mana::ToDict() const {
    return {{"id", _id},
            {"value", _value},
            {"ads_last_bonus", LastBonusForAds},
            {"ads_last_watched", LastWatchedAdsTime}};
}

bool Mana::FromDict(const nlohmann::ordered_json& d) {
    // Sets the base maximum, which holds until Update applies the upgrades, and a full pool that
    // the saved value then replaces.
    Init();
    _id = ObjectExtensionsClass::TextAt(d, "id");
    _value = ObjectExtensionsClass::FloatAt(d, "value");
    LastBonusForAds = ObjectExtensionsClass::IntAt(d, "ads_last_bonus");
    LastWatchedAdsTime = ObjectExtensionsClass::LongAt(d, "ads_last_watched");
    return true;
}
