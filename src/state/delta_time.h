#pragma once

#include "state/upgradable.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

/// Wall-clock time accounting of one location (or the whole game): the length of each frame, and the
/// offline time counted when a gap between two frames is longer than a minute.
class DeltaTime : public Upgradable {
public:
    static constexpr int32_t TIME_OFFLINE_MS = 60000;

    /// The wall clock, Unix milliseconds; every timer of the rules reads this.
    static int64_t TimeStampMS();
    static int64_t TimeStampSEC();
    /// The engine's last frame in whole milliseconds.
    static int64_t DTMS();

    void Update();
    bool IsOffline() const { return _isOffline; }
    int64_t GetDeltaMS() const { return _currentDtMS; }
    float GetSec() const { return static_cast<float>(_currentDtMS) / 1000.0f; }
    int64_t GetOfflineSec() const { return _offlineTime; }
    /// The bonus seconds that the last offline frame used.
    int64_t GetOfflineBonusSec() const { return _offlineUsedTime; }
    /// The bonus seconds still available.
    int64_t GetOfflineBonusAvailable() const { return _offlineBonusTime; }
    bool HasOfflineTime() const { return _offlineTime != 0; }
    /// The away time that counts at most: "max" bonus hours plus the design minutes.
    int64_t GetMaxAwaySec() const;
    void AddOfflineBonus(int64_t sec);
    /// Taking the offline profit also drops the bonus seconds left.
    void ResetOfflineTime();
    void SetOfflineTimeEnabled(bool value) { _isOfflineTimeEnabled = value; }
    int64_t GetLastTimeStamp() const { return _lastTimeStamp; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    int64_t _offlineBonusTime = 0;
    int64_t _offlineUsedTime = 0;
    int64_t _currentDtMS = 0;
    int64_t _offlineTime = 0;
    int64_t _lastTimeStamp = 0;
    bool _isOffline = false;
    bool _isOfflineTimeEnabled = true;
};
