/*
 * Carries boxes through transforms and tests them against segments, working from the two corners
 * alone.
 */
#include "engine/geometry/bounds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    Bounds out;
    // The inverted corners of an empty box would otherwise be added as points and make a huge box.
    if (IsEmpty())
        return out;
    // The bits of i pick the corner: 5 takes max.x, min.y and max.z.
    for (int i = 0; i < 8; ++i)
        out.Add(glm::vec3(
            m * glm::vec4((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z, 1.0f)));
    return out;
}

// Narrows the stretch of the segment that lies inside all three pairs of faces. For x from 2 to 4,
// origin 0 and direction +x, it runs from 2 to 4; with length 1 it is empty and the test fails.
bool Bounds::MeetsSegment(const glm::vec3& origin, const glm::vec3& direction, float length) const {
    float enter = 0.0f;
    float leave = length;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis])
                return false;
            continue;
        }
        float t1 = (min[axis] - origin[axis]) / direction[axis];
        float t2 = (max[axis] - origin[axis]) / direction[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave)
            return false;
    }
    return true;
}

} // namespace engine
