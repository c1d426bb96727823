#pragma once

#include "engine/scene/object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

/// A loaded set of root objects; it owns them and everything below them.
class Scene final : public Handled {
public:
    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
    ~Scene() override;

    World& GetWorld() const { return world_; }
    const std::string& Name() const { return name_; }
    /// False while a load holds its activation: its objects exist but are not yet active.
    bool IsActivated() const { return activated_; }
    bool IsUnloading() const { return unloading_; }

    std::size_t RootCount() const { return roots_.size(); }
    Object& Root(std::size_t index) const { return *roots_.at(index); }
    /// An object by path from the roots ("Main/Camera"); inactive ones included.
    Object* Find(std::string_view path) const;

    /// Makes an empty root object in this scene; it is active at once.
    Object& CreateObject(std::string name);

private:
    friend class World;
    friend class Object;
    friend class SceneBuilder;

    World& world_;
    std::string name_;
    bool activated_ = true;
    bool unloading_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
};

/// The progress of a scene load or unload; loads can hold their activation until allowed.
class SceneOperation {
public:
    struct State {
        float progress = 0;
        bool done = false;
        bool failed = false;
        bool allowActivation = true;
        Ref<Scene> scene;
        core::Signal<> completed;
    };

    SceneOperation() = default;
    explicit SceneOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

    /// 0 to 0.9 while loading, held at 0.9 while activation is not allowed, 1 when done.
    float Progress() const { return state_ ? state_->progress : 0.0f; }
    bool IsDone() const { return state_ && state_->done; }
    bool Failed() const { return state_ && state_->failed; }
    bool AllowActivation() const { return state_ && state_->allowActivation; }
    void SetAllowActivation(bool allow) {
        if (state_)
            state_->allowActivation = allow;
    }
    Scene* GetScene() const { return state_ ? state_->scene.Get() : nullptr; }
    /// Raised once when the operation ends, also when it failed.
    core::Signal<>& Completed() { return state_->completed; }

private:
    std::shared_ptr<State> state_;
};

} // namespace engine
