#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace core {

/// Ends one connection to a signal when destroyed or reset; safe after the signal itself is gone.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<bool> alive) : alive_(std::move(alive)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            alive_ = std::move(other.alive_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto alive = alive_.lock())
            *alive = false;
        alive_.reset();
    }
    bool Connected() const {
        auto alive = alive_.lock();
        return alive && *alive;
    }

private:
    std::weak_ptr<bool> alive_;
};

/// A bag of subscriptions that all end together, typically with the object that holds it.
class Subscriptions {
public:
    void Add(Subscription s) { items_.push_back(std::move(s)); }
    void Clear() { items_.clear(); }
    std::size_t Size() const { return items_.size(); }

private:
    std::vector<Subscription> items_;
};

/// An event: a raise calls, in order, the handlers connected when it began and still connected.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Connects a handler; it stays connected while the returned subscription lives.
    [[nodiscard]] Subscription Connect(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), std::make_shared<bool>(true)});
        Prune();
        slots_.push_back(slot);
        return Subscription(slot->alive);
    }

    /// Connects a handler for as long as `subscriptions` lives.
    void Connect(Subscriptions& subscriptions, Handler handler) {
        subscriptions.Add(Connect(std::move(handler)));
    }

    void operator()(Args... args) const { Raise(args...); }

    void Raise(Args... args) const {
        auto snapshot = slots_;
        for (auto& slot : snapshot)
            if (*slot->alive)
                slot->handler(args...);
    }

    std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (auto& slot : slots_)
            n += *slot->alive ? 1 : 0;
        return n;
    }

    /// Disconnects every handler (static events are reset between tests with this).
    void Clear() {
        for (auto& slot : slots_)
            *slot->alive = false;
        slots_.clear();
    }

private:
    struct Slot {
        Handler handler;
        std::shared_ptr<bool> alive;
    };

    void Prune() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !*s->alive; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

} // namespace core
