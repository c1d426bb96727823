/*
 * Keeps what an agent has been told to do and its membership in the world's navigation. The
 * setters search for nothing themselves: they raise searchPending_ for the navigation to act on.
 * Enabling registers the agent; disabling removes it and drops its destination.
 */
#include "engine/navigation/nav_agent.h"

#include "engine/navigation/navigation.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace engine {

void NavAgent::Describe(Fields& fields) {
    fields("speed", speed_)("acceleration", acceleration_)("radius", radius_)("height", height_)(
        "turnSpeed", turnSpeed_)("stoppingDistance", stoppingDistance_)("repathInterval", repathInterval_)(
        "slowWhenNotFacing", slowWhenNotFacing_)("stopped", stopped_);
}

void NavAgent::SetDestination(const glm::vec3& point) {
    destination_ = point;
    hasDestination_ = true;
    searchPending_ = true;
}

void NavAgent::ClearDestination() {
    hasDestination_ = false;
    searchPending_ = false;
    requestValid_ = false;
    halted_ = false;
}

void NavAgent::SetStopped(bool stopped) {
    // A repeated call ends here, so only a real change from stopped to moving asks for a new
    // search.
    if (stopped == stopped_)
        return;
    stopped_ = stopped;
    if (!stopped && hasDestination_)
        searchPending_ = true;
}

bool NavAgent::Teleport(const glm::vec3& point) {
    if (!navigation_ || !IsActiveAndEnabled())
        return false;
    // Looked up before anything is dropped, so a miss leaves the agent's place and destination as
    // they were.
    const auto onMesh = navigation_->NearestPoint(point);
    if (!onMesh)
        return false;
    ClearDestination();
    navigation_->Unplace(*this);
    return navigation_->Place(*this, *onMesh);
}

void NavAgent::OnEnable() {
    if (!navigation_)
        navigation_ = Navigation::Of(GetWorld());
    navigation_->AddAgent(*this);
}

void NavAgent::OnDisable() {
    navigation_->RemoveAgent(*this);
    ClearDestination();
}

} // namespace engine
