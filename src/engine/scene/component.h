#pragma once

#include "core/signal.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Fields;
class Object;
class Transform;
class World;
struct FrameTime;

/// The base of every behaviour hung on an object: the engine calls its life-cycle steps and owns its routines
/// and subscriptions, so a component needs no lifetime bookkeeping of its own.
class Component : public Handled {
public:
    ~Component() override;

    /// Lists the fields a scene or prefab file may set, by name (see Fields).
    virtual void Describe(Fields&) {}

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const FrameTime& Time() const;

    /// The component's own switch; it runs only while enabled and its object active in the hierarchy.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }

    /// Starts a routine now: it runs at once up to its first wait. It ends when this component is disabled or
    /// destroyed. Starting on an inactive component only logs a warning.
    RoutineHandle Run(Routine routine);
    /// Ends one routine; a routine that stops itself ends at its next wait.
    void Stop(RoutineHandle& handle);
    void StopAllRoutines();

    /// Connects a handler for as long as this component lives.
    template <typename... Args, typename Handler>
    void Follow(core::Signal<Args...>& signal, Handler&& handler) {
        signal.Connect(subscriptions_, std::forward<Handler>(handler));
    }

    /// Destroys this component at the end of the frame.
    void Destroy();

    template <typename T>
    T* GetComponent() const;

    /// The registry name the component was made under, empty when made in code.
    const std::string& TypeName() const { return typeName_; }

protected:
    Component() = default;

    virtual void Wake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedStep() {}
    virtual void Step() {}
    virtual void LateStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    /// Called when the pool hands the object out again; animators go back to their first state here.
    virtual void OnPoolReset() {}

private:
    friend class Object;
    friend class World;
    friend class ObjectPool;
    friend class SceneBuilder;

    Object* object_ = nullptr;
    /// The class the world files the component under, set when it is attached.
    const std::type_info* indexedAs_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool woken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    core::Subscriptions subscriptions_;
};

} // namespace engine
