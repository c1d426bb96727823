#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

#include <glm/glm.hpp>

#include <vector>

namespace city {

/// A point of the road network; a car that reaches it drives on to one of its successors.
class CarWaypoint final : public engine::Component {
public:
    static constexpr float _arrowLength = 2.0f;

    void Describe(engine::Fields& fields) override { fields("next", _availableWaypoints); }
    /// One of the successors at random, or nullptr for a dead end.
    CarWaypoint* GetNextWaypoint() const;

private:
    std::vector<engine::Ref<CarWaypoint>> _availableWaypoints;
};

/// A car of the street's scenery: drives in straight legs at a constant speed from one road point to the
/// next, choosing a random successor at each.
class CarController final : public engine::Component {
public:
    static constexpr float kArrival = 1.0f;

    void Describe(engine::Fields& fields) override {
        fields("waypoint", _currentWaypoint)("speed", _speed)("canMove", canMove);
    }
    void SetTarget(const glm::vec3& targetPoint);
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    CarWaypoint* CurrentWaypoint() const { return _currentWaypoint.Get(); }
    const glm::vec3& StartPosition() const { return startPosition; }
    const glm::vec3& TargetPosition() const { return targetPosition; }

private:
    void Start() override;
    void Step() override;

    engine::Ref<CarWaypoint> _currentWaypoint;
    float _speed = 5.0f;
    glm::vec3 startPosition{0.0f};
    glm::vec3 targetPosition{0.0f};
    float m_moveTime = 0;
    float m_neededTime = 0;
    bool canMove = true;
};

} // namespace city
