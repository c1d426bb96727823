/*
 * Draws the time of the next bonus and gathers frame time until the bonus may be doubled. Init
 * must come before Update, since the doubling wait is 0 until RestartTimer loads it.
 */
#include "state/bonus.h"

#include "core/clock.h"
#include "core/random.h"
#include "state/adventure.h"
#include "state/delta_time.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

void Bonus::RestartTimer() {
    _timer_min = data::general::bonus::timer_min;
    _timer_max = data::general::bonus::timer_max;
    _timer_ad = data::general::ad::timer;
    const int64_t seconds = core::Random::Range(_timer_min, _timer_max);
    // The draw is in seconds and the clock in milliseconds: 25 lands 25000 ahead.
    _timeNeeded = core::Clock::Current().NowMs() + seconds * 1000;
}

void Bonus::Update() {
    if (!_adventure)
        return;
    DeltaTime* deltaTime = _adventure->GetCurrentDeltaTime();
    if (!deltaTime || _canDoubleBonus)
        return;
    _timeLeftDoubleBonus += deltaTime->GetSec();
    if (_timeLeftDoubleBonus >= static_cast<float>(_timer_ad)) {
        _timeLeftDoubleBonus = 0.0f;
        _canDoubleBonus = true;
    }
}
