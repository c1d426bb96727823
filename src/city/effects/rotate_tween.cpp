/*
 * Turns an object by issuing a local rotation tween on every step, towards either a fixed angle or
 * one that swings between limits. The swing is computed from world time by PingPong, so it holds
 * no phase of its own.
 */
#include "city/effects/rotate_tween.h"

#include "engine/motion/tween.h"
#include "engine/scene/frame_time.h"

#include <glm/glm.hpp>

#include <cmath>

namespace city {

// With length 1, t = 1.3 lies in the second half of the cycle of 2 and gives 2 - 1.3 = 0.7.
// Negative t mirrors positive t.
float PingPong(float t, float length) {
    if (length <= 0)
        return 0;
    const float cycle = std::fmod(std::fabs(t), length * 2);
    return cycle <= length ? cycle : length * 2 - cycle;
}

void RotateTween::Describe(engine::Fields& fields) {
    fields("Object", Object)("Vector3TO", Vector3TO)("duration", duration)("mode", mode,
                                                                           engine::RotateModeNames());
    fields("yoyloop", _yoyloop)("speed", speed);
    fields("xRotationMin", _xRotationMin)("xRotationMax", _xRotationMax);
    fields("yRotationMin", _yRotationMin)("yRotationMax", _yRotationMax);
    fields("zRotationMin", _zRotationMin)("zRotationMax", _zRotationMax);
}

void RotateTween::Start() {
    // With no object assigned, the component turns its own.
    if (!Object)
        Object = engine::Ref<engine::Object>(&GetObject());
}

void RotateTween::Step() {
    engine::Object* target = Object.Get();
    if (!target)
        return;
    glm::vec3 to = Vector3TO;
    if (_yoyloop) {
        const float s = PingPong(static_cast<float>(Time().time) * speed, 1);
        _xRotation = glm::mix(_xRotationMin, _xRotationMax, s);
        _yRotation = glm::mix(_yRotationMin, _yRotationMax, s);
        _zRotation = glm::mix(_zRotationMin, _zRotationMax, s);
        // The x angle takes the sweep of the y limits and the other way round, as scenes were set up for.
        to = {_yRotation, _xRotation, _zRotation};
    }
    engine::Tweens::LocalRotate(target->GetTransform(), to, duration, mode);
}

} // namespace city
