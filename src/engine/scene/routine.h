#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
class World;

/// What a suspended routine waits for before it runs on.
struct Wait {
    enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        handle.promise().Suspend(std::move(*this));
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame's routine step.
inline Wait NextFrame() { return Wait{Wait::Kind::NextFrame, 0, {}}; }
/// Waits for a span of game time (scaled by the time scale).
inline Wait Seconds(double seconds) { return Wait{Wait::Kind::Seconds, seconds, {}}; }
/// Waits for a span of real time, unaffected by the time scale.
inline Wait RealSeconds(double seconds) { return Wait{Wait::Kind::RealSeconds, seconds, {}}; }
/// Waits until the end of the current frame, after the frame's steps and before destruction and drawing.
inline Wait EndOfFrame() { return Wait{Wait::Kind::EndOfFrame, 0, {}}; }
/// Waits until the condition holds; it is tested once a frame at the routine step.
inline Wait Until(std::function<bool()> condition) {
    return Wait{Wait::Kind::Until, 0, std::move(condition)};
}
/// Waits while the condition holds.
inline Wait While(std::function<bool()> condition) {
    return Until([c = std::move(condition)] { return !c(); });
}

namespace detail {
struct RoutineState;
}

/// A C++20 coroutine that a component runs with Component::Run; it lives no longer than that component's
/// enabled time.
class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        Wait pending;
        bool suspendedOnWait = false;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
        void Suspend(Wait wait) {
            pending = std::move(wait);
            suspendedOnWait = true;
        }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to its runner.
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

/// Names one started routine so that it can be stopped or waited on; empty when the start failed.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    /// True until the routine finished, failed or was stopped.
    bool Running() const;

private:
    friend class Component;
    friend class World;
    std::weak_ptr<detail::RoutineState> state_;
};

/// Waits until another routine has ended.
Wait Finished(const RoutineHandle& handle);

} // namespace engine
