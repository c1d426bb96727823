#pragma once

namespace engine {

/// The curve a tween follows from 0 to 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    /// Blinks between start and end a few times before it settles on the end.
    Flash,
};

/// The eased fraction for a linear fraction t in [0, 1]; the ends map to 0 and 1 exactly.
float EaseValue(Ease ease, float t);

/// An ease by its name in data files ("OutCubic", "InOutExpo", ...); false for an unknown name.
bool ParseEase(const char* name, Ease& ease);

} // namespace engine
