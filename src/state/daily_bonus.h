#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

/// The daily login reward: a cycle of day rewards, each claimable from the next 06:00 local time on.
class DailyBonus {
public:
    /// The local hour from which the next reward may be claimed.
    static constexpr int claimHour = 6;

    void Init();
    /// Makes the reward claimable once its time has come.
    void Update();
    bool CanGetReward() const { return _canGetReward; }
    /// The 1-based day of the next claim.
    int GetCurrentDay() const { return _currentDay + 1; }
    /// Seconds until the next reward; negative once it is due.
    double GetTimer() const;
    /// Closes a claim: the next day becomes claimable at the next 06:00.
    void RestartTimer();
    /// `day` folded into the cycle of day rewards, never negative.
    static int DayByNumber(int day);
    /// A 1-based day number folded into 1 ... number of days.
    static int GetDay(int day);
    void SetupReward();
    void GiveDailyReward();

    double GetNeededTimeStamp() const { return _neededTimeStamp; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    std::string _id = "dailyBonus";
    double _neededTimeStamp = 0.0;
    int _currentDay = 0;
    bool _canGetReward = false;
};
