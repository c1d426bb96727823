#pragma once

#include <cstdint>

namespace engine {

/// The times of the current frame, in seconds; game time is scaled, real time is not.
struct FrameTime {
    /// Game time since the last frame, clamped to MaxDelta and scaled.
    double delta = 0;
    /// Real time since the last frame, clamped to MaxDelta.
    double unscaledDelta = 0;
    /// Game time since the world started.
    double time = 0;
    /// Real time since the world started, clamped per frame like unscaledDelta.
    double unscaledTime = 0;
    /// Wall-clock seconds since the world started, never clamped (a pause counts in full).
    double realtimeSinceStart = 0;
    double timeScale = 1;
    /// The span of one fixed step, and the game time the fixed steps have reached.
    double fixedDelta = 0.02;
    double fixedTime = 0;
    int64_t frameCount = 0;

    /// A frame longer than this (a pause, a stall) counts as this long.
    static constexpr double MaxDelta = 1.0 / 3.0;
};

} // namespace engine
