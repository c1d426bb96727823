/*
 * Passes a component's requests on to the world of its object. The world is reached through
 * object_, so the accessors and Destroy need an attached component, while SetEnabled and
 * StopAllRoutines also work on a detached one.
 */
#include "engine/scene/component.h"

#include "core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/routine_state.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() {
    if (object_ && indexedAs_)
        object_->GetWorld().Unindex(*this);
}

Transform& Component::GetTransform() const { return object_->GetTransform(); }

World& Component::GetWorld() const { return object_->GetWorld(); }

const FrameTime& Component::Time() const { return object_->GetWorld().Time(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Under an inactive object only the flag changes.
    if (enabled && object_ && object_->ActiveInHierarchy())
        GetWorld().WakeAndEnable(*this);
    else if (!enabled && live_)
        GetWorld().Disable(*this);
}

RoutineHandle Component::Run(Routine routine) {
    if (!live_) {
        core::Log::Warning("a routine was not started: \"{}\" is inactive or disabled",
                           object_ ? object_->Path() : std::string("?"));
        return {};
    }
    return GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::Stop(RoutineHandle& handle) {
    // The owner check keeps one component from stopping another's routine; the handle is emptied
    // either way.
    if (auto state = handle.state_.lock(); state && state->owner == this)
        GetWorld().StopRoutine(*state);
    handle = {};
}

void Component::StopAllRoutines() {
    if (object_)
        GetWorld().StopRoutines(*this);
}

void Component::Destroy() {
    // Keeps a second call from queueing the component twice.
    if (destroyPending_)
        return;
    destroyPending_ = true;
    GetWorld().destroyComponents_.emplace_back(this);
}

} // namespace engine
