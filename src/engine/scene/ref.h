#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

/// Thrown when an empty or dead handle is used.
class EmptyRef : public std::logic_error {
public:
    explicit EmptyRef(const std::string& what) : std::logic_error(what) {}
};

namespace detail {
struct Life {
    bool alive = true;
};
} // namespace detail

/// The base of everything a Ref can point at: objects and components share one liveness token with their
/// refs.
class Handled {
public:
    Handled() : life_(std::make_shared<detail::Life>()) {}
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    virtual ~Handled() { life_->alive = false; }

    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<detail::Life> life_;
};

/// A handle to an object or component that reads as empty once its target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->LifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr once it is destroyed.
    T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target)
            throw EmptyRef(target_ ? "use of a destroyed object" : "use of an empty reference");
        return *target;
    }

    T* target_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

} // namespace engine
