#include "tables/time_text.h"

#include "core/clock.h"
#include "core/number_format.h"
#include "core/numeric.h"

#include <fmt/format.h>

#include <cstdlib>

namespace GameUtils {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

/// A whole number with at least `digits` digits after its sign: -5 with two digits is "-05".
std::string Padded(int64_t value, int digits) {
    return fmt::format("{}{:0{}}", value < 0 ? "-" : "", value < 0 ? -value : value, digits);
}

/// Seconds since local midnight, from the game's clock.
int64_t LocalSecondOfDay() {
    const core::Clock& clock = core::Clock::Current();
    const int64_t nowMs = clock.NowMs();
    const int64_t localMs = nowMs + static_cast<int64_t>(clock.LocalOffsetMinutes(nowMs)) * 60000;
    const int64_t seconds = localMs >= 0 ? localMs / 1000 : (localMs - 999) / 1000;
    return ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
}

} // namespace

std::string SecondsToTimeString(std::string_view duration, bool showSeconds) {
    const int32_t total = core::ToInt32OrThrow(duration);
    const int32_t days = total / 86400;
    const int32_t hours = total / 3600 % 24;
    const int32_t minutes = total / 60 % 60;
    const int32_t seconds = total % 60;
    // The unit texts show the magnitude of each part only, so a negative duration loses its sign.
    std::string text;
    if (days > 0)
        text = fmt::format("{}d", days);
    else if (hours > 0)
        text = fmt::format(" {}h", hours);
    else
        text = fmt::format("{}m", std::abs(minutes));
    if (showSeconds && seconds > 0)
        text += fmt::format(" {}s", seconds);
    return text;
}

std::string SecondsToTimerFormat(int32_t seconds) {
    return Padded(seconds / 60 % 60, 2) + ":" + Padded(seconds % 60, 2);
}

std::string MilisecondsToTimerFormat(int64_t milliseconds, int minDigits) {
    const auto s = core::SaturatingCast<int32_t>(milliseconds / 1000);
    const int32_t hours = s / 3600;
    const int32_t minutes = s / 60 - hours * 60;
    const int32_t seconds = s % 60;
    if (hours == 0)
        return Padded(minutes, minDigits) + ":" + Padded(seconds, minDigits);
    return Padded(hours, minDigits) + ":" + Padded(minutes, minDigits) + ":" + Padded(seconds, minDigits);
}

int GetCurrentHour() { return static_cast<int>(LocalSecondOfDay() / 3600); }
int GetCurrentMin() { return static_cast<int>(LocalSecondOfDay() / 60 % 60); }
int GetCurrentSec() { return static_cast<int>(LocalSecondOfDay() % 60); }

int32_t GetLeftSecondsFor(int hourOfDay, int daysDelay) {
    const int64_t now = LocalSecondOfDay();
    const int64_t target = static_cast<int64_t>(hourOfDay) * 3600;
    int64_t days = daysDelay;
    if (daysDelay > 0 && now > target)
        --days;
    const int64_t left = days * kSecondsPerDay + ((target - now + kSecondsPerDay) % kSecondsPerDay);
    return static_cast<int32_t>(left);
}

int32_t GetLeftHoursInSecondsFor(int hourOfDay, int daysDelay) {
    const int64_t hour = GetCurrentHour();
    int64_t days = daysDelay;
    if (daysDelay > 0 && hour > hourOfDay)
        --days;
    return static_cast<int32_t>(days * kSecondsPerDay + ((hourOfDay - hour + 24) % 24) * 3600);
}

} // namespace GameUtils
