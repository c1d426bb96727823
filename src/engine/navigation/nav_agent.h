#pragma once

#include "core/signal.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Navigation;

/// Steers its object over the navigation mesh to a destination, round obstacles and other agents.
class NavAgent final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Walks to the mesh point nearest `point`; the path is searched in the next navigation phase.
    void SetDestination(const glm::vec3& point);
    const glm::vec3& Destination() const { return destination_; }
    bool HasDestination() const { return hasDestination_; }
    /// Forgets the destination; the agent slows to a halt.
    void ClearDestination();

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration) { acceleration_ = acceleration; }
    /// A stopped agent keeps its destination but does not move towards it.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    /// When set, the agent turns before it speeds up: its speed falls with the angle between where it faces
    /// and where its path goes.
    bool SlowsWhenNotFacing() const { return slowWhenNotFacing_; }
    void SetSlowWhenNotFacing(bool slow) { slowWhenNotFacing_ = slow; }
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }

    /// Puts the agent on the mesh point nearest `point` at once, dropping its path and destination; false
    /// when there is no mesh near it.
    bool Teleport(const glm::vec3& point);
    /// Whether the agent stands on the mesh, so that it can walk.
    bool IsOnMesh() const { return slot_ >= 0; }
    /// The path's end is within the stopping distance and no search is waiting.
    bool ReachedDestination() const;
    /// The straight-line distance to the end of the current path; 0 without one.
    float RemainingDistance() const;
    /// Within the stopping distance the agent brakes and stays until it is sent elsewhere.
    bool IsHalted() const { return halted_; }
    glm::vec3 Velocity() const;

    /// Raised before each path search; a handler may still change the destination.
    core::Signal<> OnSearchPath;

private:
    friend class Navigation;

    void OnEnable() override;
    void OnDisable() override;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float radius_ = 0.4f;
    float height_ = 1.8f;
    /// Degrees a second the object turns towards where it walks; 0 leaves its rotation alone.
    float turnSpeed_ = 360.0f;
    float stoppingDistance_ = 0.0f;
    /// Seconds between path searches while walking, so that a destination that moves is followed.
    float repathInterval_ = 0.5f;
    bool slowWhenNotFacing_ = false;
    bool stopped_ = false;

    glm::vec3 destination_{0.0f};
    glm::vec3 requested_{0.0f};
    bool hasDestination_ = false;
    bool searchPending_ = false;
    bool requestValid_ = false;
    bool halted_ = false;
    /// Where the path ended when the agent halted; the crowd forgets it.
    glm::vec3 haltedAt_{0.0f};
    float repathTimer_ = 0.0f;
    int slot_ = -1;
    glm::vec3 written_{0.0f};
    std::shared_ptr<Navigation> navigation_;
};

} // namespace engine
