#pragma once

#include "engine/geometry/ray.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>

namespace engine {

struct Bounds;

enum class Projection { Perspective, Orthographic };

/// What a camera sees from where it stands; cameras look along their +z, with +y up.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 40.0f;
    /// Half the visible height in world units (orthographic).
    float orthographicSize = 10.0f;

    /// The pose `t` of the way from `a` to `b` (t is clamped to 0..1).
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

/// The six planes of a view volume, for dropping what cannot be seen.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& box) const;
    bool Contains(const glm::vec3& point) const;

private:
    std::array<glm::vec4, 6> planes_{};
};

/// The camera's projection and placement on screen, with conversions between world, viewport and pixels.
///
/// Viewport points are fractions of the camera's own rectangle (0,0 bottom left, 1,1 top right) with z the
/// distance in front of the camera; screen points are pixels with y up.
class CameraView {
public:
    CameraPose pose;
    Projection projection = Projection::Perspective;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// The part of the screen the camera draws into, as fractions: x, y, width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Width over height; 0 takes it from the screen and the rectangle.
    float aspect = 0.0f;

    glm::vec3 Forward() const { return pose.rotation * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return pose.rotation * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return pose.rotation * glm::vec3(-1, 0, 0); }

    float AspectFor(const glm::vec2& screen) const;
    glm::mat4 View() const;
    glm::mat4 ProjectionMatrix(const glm::vec2& screen) const;
    Frustum FrustumFor(const glm::vec2& screen) const { return Frustum(ProjectionMatrix(screen) * View()); }

    glm::vec3 WorldToViewport(const glm::vec3& world, const glm::vec2& screen) const;
    glm::vec3 WorldToScreen(const glm::vec3& world, const glm::vec2& screen) const;
    glm::vec3 ScreenToViewport(const glm::vec3& pixels, const glm::vec2& screen) const;
    glm::vec3 ViewportToScreen(const glm::vec3& viewport, const glm::vec2& screen) const;
    /// The world point at a viewport point whose z is its distance in front of the camera.
    glm::vec3 ViewportToWorld(const glm::vec3& viewport, const glm::vec2& screen) const;
    /// The ray from the camera through a screen pixel.
    Ray ScreenPointToRay(const glm::vec2& pixels, const glm::vec2& screen) const;
};

} // namespace engine
