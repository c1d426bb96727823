#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Enough halvings of a unit interval to reach float precision on any distance the game uses.
constexpr int SearchSteps = 64;
// A sweep that ends this close to the solid counts as touching it.
constexpr float TouchTolerance = 1e-4f;
// How far from the touching distance a quick bound must lie to settle an overlap without a search.
constexpr float SettledMargin = 1e-3f;

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared <= 0.0f)
        return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

// The smallest value of a convex function of a point on the segment from a to b, and where it is; distances
// to convex solids are convex along any line, so a ternary search finds it.
template <typename F>
std::pair<float, float> MinimiseAlong(F&& f, float lo, float hi) {
    for (int i = 0; i < SearchSteps && hi - lo > 0.0f; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        if (f(m1) <= f(m2))
            hi = m2;
        else
            lo = m1;
    }
    const float at = 0.5f * (lo + hi);
    return {f(at), at};
}

float MinimumOverSegment(const glm::vec3& a, const glm::vec3& b, const Shape& shape) {
    if (a == b)
        return shape.Distance(a);
    return MinimiseAlong([&](float s) { return shape.Distance(a + (b - a) * s); }, 0.0f, 1.0f).first;
}

bool BoxesOverlap(const Shape& x, const Shape& y) {
    // Separating axes: the three faces of each box and the nine cross products of their edges.
    glm::mat3 r;
    glm::mat3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(x.axes[i], y.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    const glm::vec3 d = y.centre - x.centre;
    const glm::vec3 t{glm::dot(d, x.axes[0]), glm::dot(d, x.axes[1]), glm::dot(d, x.axes[2])};
    const glm::vec3& ea = x.half;
    const glm::vec3& eb = y.half;
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2])
            return false;
    for (int j = 0; j < 3; ++j) {
        const float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(along) > ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j])
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb)
                return false;
        }
    }
    return true;
}

} // namespace

Shape Shape::Box(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& half) {
    Shape s;
    s.kind = Kind::Box;
    s.centre = centre;
    s.axes = axes;
    s.half = glm::abs(half);
    return s;
}

Shape Shape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.centre = 0.5f * (a + b);
    s.radius = std::max(0.0f, radius);
    return s;
}

Bounds Shape::GetBounds() const {
    if (kind == Kind::Capsule)
        return Bounds{glm::min(a, b), glm::max(a, b)}.Grown(radius);
    glm::vec3 extent{0.0f};
    for (int i = 0; i < 3; ++i)
        extent += glm::abs(axes[i]) * half[i];
    return {centre - extent, centre + extent};
}

glm::vec3 Shape::Closest(const glm::vec3& p) const {
    if (kind == Kind::Box) {
        const glm::vec3 d = p - centre;
        glm::vec3 result = centre;
        for (int i = 0; i < 3; ++i)
            result += axes[i] * std::clamp(glm::dot(d, axes[i]), -half[i], half[i]);
        return result;
    }
    const glm::vec3 core = ClosestOnSegment(a, b, p);
    const glm::vec3 d = p - core;
    const float length = glm::length(d);
    return length <= radius ? p : core + d * (radius / length);
}

float Shape::Distance(const glm::vec3& p) const { return glm::length(p - Closest(p)); }

bool Overlap(const Shape& x, const Shape& y) {
    if (x.kind == Shape::Kind::Box && y.kind == Shape::Kind::Box)
        return BoxesOverlap(x, y);
    const Shape& capsule = x.kind == Shape::Kind::Capsule ? x : y;
    const Shape& other = x.kind == Shape::Kind::Capsule ? y : x;
    // A distance changes no faster than the point moves, so the middle of the core settles most pairs
    // without the search: a clear miss by more than half the core's length, or a clear touch. Only pairs
    // within the margin of either answer are searched.
    const float middle = other.Distance(capsule.centre);
    const float halfCore = 0.5f * glm::length(capsule.b - capsule.a);
    if (middle - halfCore > capsule.radius + SettledMargin)
        return false;
    if (middle < capsule.radius - SettledMargin)
        return true;
    return MinimumOverSegment(capsule.a, capsule.b, other) <= capsule.radius;
}

std::optional<float> Sweep(const Shape& shape, const glm::vec3& origin, const glm::vec3& direction,
                           float radius, float length) {
    auto gap = [&](float t) { return shape.Distance(origin + direction * t) - radius; };
    if (gap(0.0f) <= 0.0f)
        return 0.0f;
    const auto [closest, at] = MinimiseAlong(gap, 0.0f, length);
    if (closest > TouchTolerance)
        return std::nullopt;
    // The gap only shrinks on the way to its minimum, so the first touch lies between the start and there.
    float lo = 0.0f;
    float hi = at;
    for (int i = 0; i < SearchSteps; ++i) {
        const float mid = 0.5f * (lo + hi);
        (gap(mid) <= TouchTolerance ? hi : lo) = mid;
    }
    return hi;
}

} // namespace engine
