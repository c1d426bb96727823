/*
 * Ties one coroutine frame to its owner, wait and progress flags; destroying the record destroys
 * the frame, so a handle must belong to one record.
 */
#pragma once

#include "engine/scene/routine.h"

#include <coroutine>
#include <cstdint>

namespace engine::detail {

/// The runner's record of one started routine.
struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Component* owner = nullptr;
    Wait wait;
    double resumeAt = 0;
    int64_t suspendFrame = 0;
    bool suspendedAtEnd = false;
    bool running = false;
    bool ended = false;

    ~RoutineState() {
        if (handle)
            handle.destroy();
    }
};

} // namespace engine::detail
