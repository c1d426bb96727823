/*
 * Measures the wall-clock gap between two calls of Update and splits it into frame time and
 * offline time. Update compares the clock with the stored stamp and then moves the stamp on; a gap
 * over the limit also sets the capped offline seconds and spends bonus seconds. The stamp and the
 * remaining bonus are what the record keeps.
 */
#include "state/delta_time.h"

#include "core/clock.h"
#include "core/numeric.h"
#include "state/extensions.h"
#include "state/state_host.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

using nlohmann::ordered_json;

int64_t DeltaTime::TimeStampMS() { return core::Clock::Current().NowMs(); }

int64_t DeltaTime::TimeStampSEC() { return TimeStampMS() / 1000; }

int64_t DeltaTime::DTMS() {
    return core::SaturatingCast<int64_t>(StateHost::Current().FrameSeconds() * 1000.0f);
}

void DeltaTime::Update() {
    const int64_t now = TimeStampMS();
    // A zero stamp means there is no earlier frame to measure from, so this call only sets it.
    if (_lastTimeStamp == 0) {
        _lastTimeStamp = now;
        return;
    }
    int64_t dt = 0;
    // A stored time stamp is only as sound as the file it came from.
    if (__builtin_sub_overflow(now, _lastTimeStamp, &dt))
        dt = now > _lastTimeStamp ? INT64_MAX : INT64_MIN;
    _currentDtMS = dt;
    _isOffline = dt > TIME_OFFLINE_MS;
    if (!_isOfflineTimeEnabled) {
        _isOffline = false;
    } else if (dt > TIME_OFFLINE_MS) {
        // With a cap of 9000 s and 600 bonus seconds, a gap of 10,000,000 ms counts as 9000 s,
        // uses all 600 and leaves none.
        _offlineTime = std::min(dt / 1000, GetMaxAwaySec());
        if (_offlineBonusTime >= 1) {
            const int64_t used = std::min(_offlineTime, _offlineBonusTime);
            _offlineBonusTime -= used;
            _offlineUsedTime = used;
        } else {
            _offlineUsedTime = 0;
        }
    }
    // A clock that was set back gives an empty frame, and the stamp still follows it.
    if (_currentDtMS < 0) {
        _currentDtMS = 0;
        _isOffline = false;
    }
    _lastTimeStamp = now;
}

int64_t DeltaTime::GetMaxAwaySec() const {
    const double seconds = CalcBonus("max", "*") * 60.0 * 60.0 + data::general::time::awayMin * 60.0;
    return core::SaturatingCast<int64_t>(seconds);
}

void DeltaTime::AddOfflineBonus(int64_t sec) {
    const int64_t max = GetMaxAwaySec();
    int64_t sum = 0;
    if (__builtin_add_overflow(_offlineBonusTime, sec, &sum))
        sum = sec > 0 ? INT64_MAX : INT64_MIN;
    _offlineBonusTime = sum > max ? max : sum;
}

void DeltaTime::ResetOfflineTime() {
    _offlineTime = 0;
    _offlineBonusTime = 0;
}

ordered_json DeltaTime::ToDict() const {
    return ordered_json{{"timestamp", _lastTimeStamp}, {"offlinebonustime", _offlineBonusTime}};
}

// Missing keys read as 0, which makes the next Update start afresh.
bool DeltaTime::FromDict(const ordered_json& dict) {
    _lastTimeStamp = ObjectExtensionsClass::LongAt(dict, "timestamp");
    _offlineBonusTime = ObjectExtensionsClass::LongAt(dict, "offlinebonustime");
    return true;
}
