#pragma once

#include "core/signal.h"
#include "engine/render/camera_view.h"

#include <span>

namespace engine {

/// Picks the virtual camera with the highest priority and blends the live camera over to it.
///
/// A tie keeps the camera already live (or else the first candidate), so equal priorities never flicker.
/// The first camera ever chosen is cut to; every later change blends for `blendSeconds` with an ease in
/// and out, from wherever the live camera stands (also mid-blend) to the target as it moves meanwhile.
class CameraBlender {
public:
    struct Candidate {
        /// Identity of the virtual camera; only compared.
        const void* id = nullptr;
        int priority = 0;
        CameraPose pose;
    };

    float blendSeconds = 1.0f;

    /// Moves time on by `seconds` and returns the pose the live camera shows.
    CameraPose Update(std::span<const Candidate> candidates, float seconds);

    bool IsBlending() const { return blending_; }
    const void* Active() const { return active_; }
    const CameraPose& Pose() const { return pose_; }
    /// Fraction of the current blend done, 1 when not blending.
    float Progress() const;

    /// Raised with the new and the previous camera (null at the first) when the live camera changes.
    core::Signal<const void*, const void*> CameraActivated;

private:
    const void* active_ = nullptr;
    bool blending_ = false;
    float elapsed_ = 0.0f;
    CameraPose from_, pose_;
};

} // namespace engine
