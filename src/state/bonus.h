#pragma once

#include <cstdint>

class Adventure;

/// The timer of the periodic timed bonus and of the flag that lets it be doubled.
class Bonus {
public:
    explicit Bonus(Adventure* adventure = nullptr) : _adventure(adventure) {}

    void Init() { RestartTimer(); }
    void RestartTimer();
    void Update();
    int64_t GetActivationTimeStamp() const { return _timeNeeded; }
    bool CanDoubleBonus() const { return _canDoubleBonus; }
    void RestartDoubleBonusTimer() { _canDoubleBonus = false; }

private:
    Adventure* _adventure;
    bool _canDoubleBonus = false;
    int _timer_min = 20;
    int _timer_max = 30;
    int _timer_ad = 0;
    int64_t _timeNeeded = 0;
    float _timeLeftDoubleBonus = 0.0f;
};
