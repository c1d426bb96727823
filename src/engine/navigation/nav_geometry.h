#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class Navigation;

/// Ground that figures may walk on: a box whose top is the floor, or a flat convex polygon of `points`
/// (in the object's own space) when they are given.
class NavGround final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetBox(const glm::vec3& centre, const glm::vec3& size);
    void SetPoints(std::vector<glm::vec3> points);
    /// The ground as world-space triangles, three corners each.
    std::vector<glm::vec3> Triangles() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 centre_{0.0f};
    glm::vec3 size_{1.0f};
    std::vector<glm::vec3> points_;
    std::shared_ptr<Navigation> navigation_;
};

/// A box that nobody walks through (a wall, a shop's volume): it cuts the ground under it out of the mesh.
class NavObstacle final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetBox(const glm::vec3& centre, const glm::vec3& size);
    /// The box's corners in world space.
    std::vector<glm::vec3> Corners() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 centre_{0.0f};
    glm::vec3 size_{1.0f};
    std::shared_ptr<Navigation> navigation_;
};

} // namespace engine
