/*
 * Moves cars along a graph of road points. SetTarget fixes a leg's start, end and duration, and
 * each Step places the car on that line by elapsed time. Near the point, the leg ends and a random
 * successor begins the next one.
 */
#include "city/street/cars.h"

#include "core/random.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace city {

CarWaypoint* CarWaypoint::GetNextWaypoint() const {
    std::vector<CarWaypoint*> next;
    for (const auto& ref : _availableWaypoints)
        if (CarWaypoint* point = ref.Get())
            next.push_back(point);
    if (next.empty())
        return nullptr;
    return next[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(next.size())))];
}

glm::vec3 CarController::Position() const { return GetTransform().Position(); }

void CarController::SetPosition(const glm::vec3& position) { GetTransform().SetPosition(position); }

void CarController::SetTarget(const glm::vec3& targetPoint) {
    m_moveTime = 0;
    startPosition = Position();
    targetPosition = targetPoint;
    // At speed 5 a leg of 20 units takes 4 seconds, so after 1 second Step has t = 0.25 and the
    // car is 5 units along. A speed of zero or less gives duration 0, which Step treats as a
    // finished leg.
    m_neededTime = _speed > 0 ? glm::distance(startPosition, targetPosition) / _speed : 0.0f;
}

void CarController::Start() {
    if (CarWaypoint* point = _currentWaypoint.Get())
        SetTarget(point->GetTransform().Position());
}

void CarController::Step() {
    CarWaypoint* point = _currentWaypoint.Get();
    if (!canMove || !point)
        return;
    const glm::vec3 goal = point->GetTransform().Position();
    if (glm::distance(goal, Position()) < kArrival) {
        // A dead end keeps the car standing at its last point.
        if (CarWaypoint* next = point->GetNextWaypoint()) {
            _currentWaypoint = engine::Ref<CarWaypoint>(next);
            SetTarget(next->GetTransform().Position());
        }
        return;
    }
    m_moveTime += static_cast<float>(Time().delta);
    // Height is dropped so the car stays level on slopes. A nearly vertical offset keeps the old
    // heading, since normalizing a zero vector is undefined.
    glm::vec3 flat = goal - Position();
    flat.y = 0;
    if (glm::length(flat) > 1e-4f)
        GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0)));
    const float t = m_neededTime > 0 ? std::clamp(m_moveTime / m_neededTime, 0.0f, 1.0f) : 1.0f;
    SetPosition(startPosition + (targetPosition - startPosition) * t);
}

} // namespace city
