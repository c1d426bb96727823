/*
 * Turns grounds and obstacles into world-space shapes for the navigation mesh. A ground gives
 * triangles, from its points or else from its box, while an obstacle gives the eight corners of
 * its box. Both sit in the shared navigation's lists while enabled, and their setters, enabling
 * and disabling tell it of the change.
 */
#include "engine/navigation/nav_geometry.h"

#include "engine/navigation/navigation.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace engine {

namespace {

// Bits 0, 1 and 2 of a corner's index choose the positive half of x, y and z, so corner 5 (binary
// 101) lies at +x, -y, +z. Triangles() picks its faces by these bits and depends on the order.
std::vector<glm::vec3> BoxCorners(const Transform& transform, const glm::vec3& centre,
                                  const glm::vec3& size) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        corners.push_back(transform.TransformPoint(centre + sign * size));
    }
    return corners;
}

// Recast reads a triangle as walkable from its winding, so every face is wound to face outwards.
void AddFacing(std::vector<glm::vec3>& triangles, glm::vec3 a, glm::vec3 b, glm::vec3 c,
               const glm::vec3& out) {
    // A negative dot product means the normal points away from `out`; swapping two corners turns
    // it round.
    if (glm::dot(glm::cross(b - a, c - a), out) < 0.0f)
        std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
}

} // namespace

void NavGround::Describe(Fields& fields) { fields("centre", centre_)("size", size_)("points", points_); }

void NavGround::SetBox(const glm::vec3& centre, const glm::vec3& size) {
    centre_ = centre;
    size_ = size;
    // Triangles() prefers points to the box, so old ones would hide the new box.
    points_.clear();
    if (navigation_)
        navigation_->Changed();
}

// An empty list brings the box back into use.
void NavGround::SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    if (navigation_)
        navigation_->Changed();
}

std::vector<glm::vec3> NavGround::Triangles() const {
    std::vector<glm::vec3> triangles;
    const Transform& transform = GetTransform();
    if (!points_.empty()) {
        // Fans out from point 0: four points give 0-1-2 and 0-2-3, fewer than three give nothing.
        for (std::size_t i = 1; i + 1 < points_.size(); ++i)
            AddFacing(triangles, transform.TransformPoint(points_[0]), transform.TransformPoint(points_[i]),
                      transform.TransformPoint(points_[i + 1]), {0, 1, 0});
        return triangles;
    }
    const auto corners = BoxCorners(transform, centre_, size_);
    const glm::vec3 middle = transform.TransformPoint(centre_);
    // Each face of the box: the corners whose bit `axis` is `side`.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            // Filled in rising index order: axis 0, side 1 gives corners 1, 3, 5, 7, split into
            // triangles 1-3-7 and 1-7-5.
            std::vector<glm::vec3> face;
            for (int i = 0; i < 8; ++i)
                if ((i >> axis & 1) == side)
                    face.push_back(corners[i]);
            const glm::vec3 faceCentre = 0.25f * (face[0] + face[1] + face[2] + face[3]);
            const glm::vec3 out = faceCentre - middle;
            // Corners 0 and 3 of a face lie across from each other.
            AddFacing(triangles, face[0], face[1], face[3], out);
            AddFacing(triangles, face[0], face[3], face[2], out);
        }
    return triangles;
}

void NavGround::OnEnable() {
    if (!navigation_)
        navigation_ = Navigation::Of(GetWorld());
    // The list holds a plain pointer, which OnDisable takes out again.
    navigation_->grounds_.push_back(this);
    navigation_->Changed();
}

void NavGround::OnDisable() {
    std::erase(navigation_->grounds_, this);
    navigation_->Changed();
}

void NavObstacle::Describe(Fields& fields) { fields("centre", centre_)("size", size_); }

void NavObstacle::SetBox(const glm::vec3& centre, const glm::vec3& size) {
    centre_ = centre;
    size_ = size;
    if (navigation_)
        navigation_->Changed();
}

std::vector<glm::vec3> NavObstacle::Corners() const { return BoxCorners(GetTransform(), centre_, size_); }

void NavObstacle::OnEnable() {
    if (!navigation_)
        navigation_ = Navigation::Of(GetWorld());
    navigation_->obstacles_.push_back(this);
    navigation_->Changed();
}

void NavObstacle::OnDisable() {
    std::erase(navigation_->obstacles_, this);
    navigation_->Changed();
}

} // namespace engine
