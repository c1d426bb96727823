#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned box, for culling and the physics broad phase; an empty one has min above max.
struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    bool IsEmpty() const { return min.x > max.x; }
    glm::vec3 Centre() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return IsEmpty() ? glm::vec3(0.0f) : max - min; }
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Bounds& b) {
        if (!b.IsEmpty()) {
            Add(b.min);
            Add(b.max);
        }
    }
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
    Bounds Grown(float by) const { return {min - glm::vec3(by), max + glm::vec3(by)}; }
    /// The box around this box after a transform.
    Bounds Transformed(const glm::mat4& m) const;
    /// Whether the segment from `origin` along `direction` (unit) for `length` touches the box.
    bool MeetsSegment(const glm::vec3& origin, const glm::vec3& direction, float length) const;
};

} // namespace engine
