/*
 * Chooses the live virtual camera and eases the shown pose towards it; each update depends on the
 * pose, elapsed time and active id left by the one before.
 */
#include "engine/render/camera_brain.h"

#include <algorithm>

namespace engine {

namespace {

float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

float CameraBlender::Progress() const {
    if (!blending_ || blendSeconds <= 0.0f)
        return 1.0f;
    return std::clamp(elapsed_ / blendSeconds, 0.0f, 1.0f);
}

CameraPose CameraBlender::Update(std::span<const Candidate> candidates, float seconds) {
    const Candidate* best = nullptr;
    for (const auto& c : candidates)
        if (!best || c.priority > best->priority || (c.priority == best->priority && c.id == active_))
            best = &c;
    if (!best)
        return pose_;

    if (best->id != active_) {
        const void* previous = active_;
        active_ = best->id;
        elapsed_ = 0.0f;
        // Starting from the shown pose, not the old camera's, avoids a jump when a blend is
        // interrupted.
        from_ = pose_;
        blending_ = previous != nullptr && blendSeconds > 0.0f;
        if (!blending_)
            pose_ = best->pose;
        CameraActivated(active_, previous);
        if (!blending_)
            return pose_;
    }

    if (blending_) {
        elapsed_ += std::max(seconds, 0.0f);
        const float t = elapsed_ / blendSeconds;
        // The target's current pose is used, so it may move meanwhile. A quarter of the way
        // through, the eased weight is 0.15625.
        pose_ = CameraPose::Lerp(from_, best->pose, EaseInOut(t));
        if (t >= 1.0f)
            blending_ = false;
    } else {
        pose_ = best->pose;
    }
    return pose_;
}

} // namespace engine
