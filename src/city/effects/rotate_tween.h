#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <glm/vec3.hpp>

namespace city {

/// The engine's ping-pong: `t` runs from 0 up to `length` and back again.
float PingPong(float t, float length);

/// Keeps turning an object towards an angle, or swings it between limits.
class RotateTween final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void Start() override;
    void Step() override;

    engine::Ref<engine::Object> Object;
    glm::vec3 Vector3TO{0};
    float duration = 1;
    engine::RotateMode mode = engine::RotateMode::Fast;
    bool _yoyloop = false;
    float speed = 1;
    float _xRotationMin = 0, _xRotationMax = 0;
    float _yRotationMin = 0, _yRotationMax = 0;
    float _zRotationMin = 0, _zRotationMax = 0;
    float _xRotation = 0, _yRotation = 0, _zRotation = 0;
};

} // namespace city
