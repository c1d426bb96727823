/*
 * Turns a linear fraction into an eased one and finds eases by name. EaseValue settles both ends
 * first, so the formulas only see fractions strictly between 0 and 1. InOut builds a two-sided
 * curve out of a one-sided one, and the bounce eases share OutBounce.
 */
#include "engine/motion/ease.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot; (Back + 1) - Back is 1, so they meet the end value
// whatever it is.
constexpr float Back = 1.70158f;

// Four parabolas of equal steepness that meet at height 1, the later ones with their lowest points
// at 0.75, 0.9375 and 0.984375. At t = 0.5 the second applies and gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plays `in` at double speed and half height, then the same curve mirrored about the middle. With
// x * x, 0.25 gives 0.125 and 0.75 gives 0.875.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2; }

float PowIn(float t, float p) { return std::pow(t, p); }

} // namespace

float EaseValue(Ease ease, float t) {
    // Without these checks InExpo would start at 2^-10 instead of 0, and fractions above 1 would
    // give the Circ curves a negative square root.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad:
        return PowIn(t, 2);
    case Ease::OutQuad:
        return 1 - PowIn(1 - t, 2);
    case Ease::InOutQuad:
        return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic:
        return PowIn(t, 3);
    case Ease::OutCubic:
        return 1 - PowIn(1 - t, 3);
    case Ease::InOutCubic:
        return InOut(t, [](float x) { return x * x * x; });
    case Ease::InQuart:
        return PowIn(t, 4);
    case Ease::OutQuart:
        return 1 - PowIn(1 - t, 4);
    case Ease::InOutQuart:
        return InOut(t, [](float x) { return x * x * x * x; });
    case Ease::InQuint:
        return PowIn(t, 5);
    case Ease::OutQuint:
        return 1 - PowIn(1 - t, 5);
    case Ease::InOutQuint:
        return InOut(t, [](float x) { return x * x * x * x * x; });
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return InOut(t, [](float x) { return std::pow(2.0f, 10 * x - 10); });
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    case Ease::InBack:
        // Dips below 0 first, about -0.088 at t = 0.5, so users of the result must cope with
        // values outside 0 to 1.
        return (Back + 1) * t * t * t - Back * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (Back + 1) * u * u * u + Back * u * u;
    }
    case Ease::InOutBack:
        return InOut(t, [](float x) { return (Back + 1) * x * x * x - Back * x * x; });
    case Ease::InElastic:
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * Pi / 3));
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * Pi / 3)) + 1;
    case Ease::InOutElastic:
        return InOut(t, [](float x) {
            return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * Pi / 3));
        });
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    case Ease::Flash: {
        // Three blinks whose depth fades out, ending on the end value.
        float blink = std::abs(std::sin(t * Pi * 3));
        // The peaks touch 1 and the troughs rise with t: 1/6 gives 1, 1/3 gives 1/3.
        return t + (1 - t) * blink;
    }
    }
    return t;
}

bool ParseEase(const char* name, Ease& ease) {
    // In the same order as the enum, because the index is cast to Ease; a new ease needs the same
    // position in both.
    static constexpr const char* names[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce", "Flash"};
    // The match is exact, case included, and `ease` stays unchanged when nothing matches.
    for (size_t i = 0; i < std::size(names); ++i)
        if (std::strcmp(names[i], name) == 0) {
            ease = static_cast<Ease>(i);
            return true;
        }
    return false;
}

} // namespace engine
