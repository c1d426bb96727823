#pragma once

#include "state/upgradable.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

class Adventure;

/// The mana pool that pays for spells and manager skills and regenerates over time.
class Mana final : public Upgradable {
public:
    explicit Mana(Adventure* adventure = nullptr) : _adventure(adventure) {}

    void Init();
    /// One regeneration step over the global time accounting's last frame.
    void Update();
    float CalcMax() const;
    float CalcRegen() const;

    /// Adds `value`; only with `trunc` does the maximum stop it, and the result is what was added.
    float Add(float value, bool trunc);
    void Dec(float value) { _value -= value; }
    void Set(float value) { _value = value; }
    void AddAnimated(float value, float /*time*/) { _value += value; }
    bool CanCast(float value) const { return value <= _value; }
    float GetValue() const { return _value; }
    float GetMax() const { return _max; }
    float GetProgress() const { return _value / _max; }

    int LastBonusForAds = 0;
    int64_t LastWatchedAdsTime = 0;

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& d);

private:
    Adventure* _adventure;
    std::string _id = "mana";
    float _value = 0.0f;
    float _max = 100.0f;
};
