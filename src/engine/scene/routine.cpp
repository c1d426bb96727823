/*
 * Destroys coroutine frames still owned by a Routine and reports whether a started routine is
 * running.
 */
#include "engine/scene/routine.h"

#include "engine/scene/routine_state.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

bool RoutineHandle::Running() const {
    auto state = state_.lock();
    return state && !state->ended;
}

Wait Finished(const RoutineHandle& handle) {
    // An empty handle is not running, so waiting on it ends at the first test.
    return Until([handle] { return !handle.Running(); });
}

} // namespace engine
