#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Durations as the short texts of timers, and seconds until a time of the local day (from core::Clock).
namespace GameUtils {

/// Only the largest unit: "1d", " 2h" (with its leading blank), "5m"; with `showSeconds` a non-zero
/// seconds part follows (" 5s"). Raises core::NumberFormatError when the text is no whole number.
std::string SecondsToTimeString(std::string_view duration, bool showSeconds);
/// Minutes and seconds of the hour, two digits each: 3725 is "02:05".
std::string SecondsToTimerFormat(int32_t seconds);
/// "mm:ss", or "hh:mm:ss" from one hour on; each part with at least `minDigits` digits.
std::string MilisecondsToTimerFormat(int64_t milliseconds, int minDigits = 2);

int GetCurrentHour();
int GetCurrentMin();
int GetCurrentSec();

/// Seconds until hourOfDay:00:00, on the daysDelay-th day after today when daysDelay is above 0.
int32_t GetLeftSecondsFor(int hourOfDay, int daysDelay);
/// Seconds until hourOfDay at the current minute, counted in whole hours.
int32_t GetLeftHoursInSecondsFor(int hourOfDay, int daysDelay);

} // namespace GameUtils
