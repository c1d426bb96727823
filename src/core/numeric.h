#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace core {

/// Turns a floating value into an integer type, saturating at its limits; not-a-number gives 0.
template <typename Int, typename Float>
requires std::is_integral_v<Int> && std::is_floating_point_v<Float>
constexpr Int SaturatingCast(Float value) {
    if (std::isnan(value))
        return 0;
    constexpr auto lo = static_cast<long double>(std::numeric_limits<Int>::min());
    constexpr auto hi = static_cast<long double>(std::numeric_limits<Int>::max());
    const auto v = static_cast<long double>(value);
    if (v <= lo)
        return std::numeric_limits<Int>::min();
    if (v >= hi)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

/// Narrows an integer into a smaller integer type, saturating at its limits.
template <typename Int, typename Whole>
requires std::is_integral_v<Int> && std::is_integral_v<Whole>
constexpr Int SaturatingCast(Whole value) {
    if (std::cmp_less(value, std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (std::cmp_greater(value, std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

/// Keeps a stored amount finite: not-a-number becomes 0, infinities the largest finite value.
constexpr double Finite(double value) {
    if (std::isnan(value))
        return 0.0;
    if (value > std::numeric_limits<double>::max())
        return std::numeric_limits<double>::max();
    if (value < -std::numeric_limits<double>::max())
        return -std::numeric_limits<double>::max();
    return value;
}

} // namespace core
