/*
 * Moves a scroll offset in response to drags, wheel steps and the passing of time. Drag sets the
 * position while Advance, called once a frame, measures the speed; after EndDrag the same Advance
 * uses that speed to glide, or springs the content back into range. Overshoot is the shared test
 * for being out of range: subtracting its signed result from a position gives the nearest end.
 */
#include "engine/widgets/scroll_motion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this speed, in units a second, a glide stops.
constexpr float kRestSpeed = 1.0f;

// Moves `current` towards `target` like a critically damped spring that settles in about
// `smoothTime` seconds; `velocity` carries the spring's speed from step to step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e to the power -x with a fraction that stays between 0 and 1 for long frames.
    // From 10 towards 0 at rest, with a smoothTime of 0.1 and a dt of 0.02, x is 0.4, this is
    // about 0.67 and the result about 9.4.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

} // namespace

float ScrollMotion::MaxPosition() const { return std::max(0.0f, contentSize - viewSize); }

float ScrollMotion::Overshoot(float position) const {
    if (position < 0)
        return position;
    if (position > MaxPosition())
        return position - MaxPosition();
    return 0;
}

// The stretch nears viewSize but never reaches it. In a view of 200, a pull of 100 past the end
// shows as about 43.
float ScrollMotion::RubberBand(float overStretch) const {
    if (viewSize <= 0)
        return 0;
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

void ScrollMotion::SetPosition(float position) {
    position_ =
        movement == ScrollMovement::Unrestricted ? position : std::clamp(position, 0.0f, MaxPosition());
    velocity_ = 0;
}

float ScrollMotion::Normalised() const {
    const float max = MaxPosition();
    return max > 0 ? position_ / max : 0.0f;
}

void ScrollMotion::SetNormalised(float value) { SetPosition(value * MaxPosition()); }

void ScrollMotion::BeginDrag() {
    dragging_ = true;
    velocity_ = 0;
    dragStartPosition_ = position_;
    dragOffset_ = 0;
    // Makes the first Advance of the drag measure movement from here, not from an older frame.
    lastFramePosition_ = position_;
}

void ScrollMotion::Drag(float delta) {
    if (!dragging_)
        return;
    dragOffset_ += delta;
    // Works from the whole raw travel, not the last position, so the band is applied once to the
    // total and dragging back retraces the same path.
    float wanted = dragStartPosition_ + dragOffset_;
    const float over = Overshoot(wanted);
    if (movement == ScrollMovement::Elastic && over != 0)
        wanted = wanted - over + RubberBand(over);
    else if (movement == ScrollMovement::Clamped)
        wanted -= over;
    position_ = wanted;
}

void ScrollMotion::EndDrag() {
    dragging_ = false;
    if (!inertia)
        velocity_ = 0;
}

void ScrollMotion::Scroll(float delta) {
    velocity_ = 0;
    float wanted = position_ + delta;
    if (movement != ScrollMovement::Unrestricted)
        wanted -= Overshoot(wanted);
    position_ = wanted;
}

void ScrollMotion::Advance(float dt) {
    // The drag branch divides by dt.
    if (dt <= 0)
        return;
    if (dragging_) {
        // The release speed follows the last few frames rather than the very last one.
        const float frameVelocity = (position_ - lastFramePosition_) / dt;
        // A frame of 0.02 seconds moves the speed a fifth of the way to the latest reading; from
        // 0.1 seconds on it takes the reading whole.
        velocity_ = inertia ? velocity_ + (frameVelocity - velocity_) * std::min(1.0f, dt * 10.0f) : 0.0f;
        lastFramePosition_ = position_;
        return;
    }
    const float over = Overshoot(position_);
    // Comes before the inertia check, so content springs back even with inertia off. The glide's
    // speed carries into the spring.
    if (movement == ScrollMovement::Elastic && over != 0) {
        const float target = position_ - over;
        position_ = SmoothDamp(position_, target, velocity_, elasticity, dt);
        // The spring only creeps up on its target, so the last hundredth is skipped to end the
        // motion.
        if (std::abs(position_ - target) < 0.01f) {
            position_ = target;
            velocity_ = 0;
        }
        return;
    }
    if (movement == ScrollMovement::Clamped && over != 0) {
        position_ -= over;
        velocity_ = 0;
        return;
    }
    if (!inertia) {
        velocity_ = 0;
        return;
    }
    // The power makes the decay independent of frame rate: two steps of half a second slow it as
    // much as one of a second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < kRestSpeed)
        velocity_ = 0;
    position_ += velocity_ * dt;
    // Elastic content may glide past the end here; the next call springs it back.
    if (movement == ScrollMovement::Clamped) {
        const float past = Overshoot(position_);
        if (past != 0) {
            position_ -= past;
            velocity_ = 0;
        }
    }
}

} // namespace engine
