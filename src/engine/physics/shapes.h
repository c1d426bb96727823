#pragma once

#include "engine/geometry/bounds.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

/// A collider's solid in world space: an oriented box, or a capsule (a sphere when both ends coincide).
struct Shape {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Capsule;
    /// Box: the centre, its unit axes as columns and its half sizes along them.
    glm::vec3 centre{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 half{0.0f};
    /// Capsule: the ends of its core segment and its radius.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0;

    static Shape Box(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& half);
    static Shape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static Shape Sphere(const glm::vec3& centre, float radius) { return Capsule(centre, centre, radius); }

    Bounds GetBounds() const;
    /// The point of the solid nearest to `p` (`p` itself when inside).
    glm::vec3 Closest(const glm::vec3& p) const;
    /// The distance from `p` to the solid, 0 inside.
    float Distance(const glm::vec3& p) const;
};

/// Whether two solids share any point.
bool Overlap(const Shape& x, const Shape& y);

/// How far a sphere of `radius` travels from `origin` along the unit `direction`, up to `length`, before it
/// touches the solid; 0 when it touches at the start, nothing when it never does.
std::optional<float> Sweep(const Shape& shape, const glm::vec3& origin, const glm::vec3& direction,
                           float radius, float length);

} // namespace engine
