/*
 * Runs the daily reward as a time stamp in milliseconds, a zero-based day index and a claimable
 * flag. Updating raises the flag once the stamp has passed, and it stays up until a claim restarts
 * the timer. That restart also moves to the next day. Only the stamp and the day are saved with
 * the id; loading works the flag out again from the clock.
 */
#include "state/daily_bonus.h"

#include "core/clock.h"
#include "state/extensions.h"
#include "tables/data_tables.h"
#include "tables/time_text.h"

#include <nlohmann/json.hpp>

namespace {
constexpr int64_t secondsPerDay = 86400;
double Now() { return static_cast<double>(core::Clock::Current().NowMs()); }
} // namespace

// A stamp of 0 lies in the past, so the next update makes the first reward claimable.
void DailyBonus::Init() {
    _neededTimeStamp = 0.0;
    _currentDay = 0;
    _canGetReward = false;
}

void DailyBonus::Update() {
    if (!_canGetReward)
        _canGetReward = _neededTimeStamp <= Now();
}

double DailyBonus::GetTimer() const { return (_neededTimeStamp - Now()) / 1000.0; }

void DailyBonus::RestartTimer() {
    int64_t seconds = GameUtils::GetLeftSecondsFor(claimHour, 0);
    // A claim made at 06:00:00 sharp waits for tomorrow's 06:00, not for the present second.
    if (seconds <= 0)
        seconds = secondsPerDay;
    _neededTimeStamp = Now() + static_cast<double>(seconds) * 1000.0;
    _currentDay = DayByNumber(_currentDay + 1);
    _canGetReward = false;
}

int DailyBonus::DayByNumber(int day) {
    const int count = static_cast<int>(data::daily_reward::items.size());
    if (count == 0)
        return day;
    const int folded = day % count;
    // The remainder of a negative day is negative in C++: with 7 rewards, -1 becomes 6. Without
    // reward rows the day passes through unfolded.
    return folded < 0 ? folded + count : folded;
}

// With 7 rewards, day 8 gives 1 and day 0 gives 7.
int DailyBonus::GetDay(int day) { return DayByNumber(day - 1) + 1; }

void DailyBonus::SetupReward() { _canGetReward = _neededTimeStamp <= Now(); }

void DailyBonus::GiveDailyReward() {
    _neededTimeStamp = 0.0;
    if (!_canGetReward)
        _canGetReward = true;
}

nlohmann::ordered_json DailyBonus::ToDict() const {
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    dict["id"] = _id;
    dict["currentDay"] = _currentDay;
    dict["timeNeed"] = _neededTimeStamp;
    return dict;
}

bool DailyBonus::FromDict(const nlohmann::ordered_json& dict) {
    Init();
    _id = ObjectExtensionsClass::TextAt(dict, "id");
    _currentDay = ObjectExtensionsClass::IntAt(dict, "currentDay");
    _neededTimeStamp = ObjectExtensionsClass::DoubleAt(dict, "timeNeed");
    _canGetReward = _neededTimeStamp <= Now();
    return true;
}
