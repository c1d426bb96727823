#pragma once

#include "core/signal.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {
struct RoutineState;
}

/// The points of a frame where the layers above plug in their work.
enum class Phase {
    /// Before anything else: pointer and key events.
    Input,
    /// After the components' fixed steps, once per fixed step: physics.
    Fixed,
    /// After routines: tweens and animators.
    Motion,
    /// After late steps: navigation agents.
    Navigation,
    /// After the agents have moved: trigger volumes, so that they see this frame's moves.
    Triggers,
    /// Last, after destruction and scene changes.
    Draw,
};

/// How a scene load treats the scenes already loaded.
enum class LoadMode { Additive, Single };

/// The running game world: its scenes, the frame loop in the promised order, searches, the pool and time.
/// Frame times come from core::Clock, so a virtual clock drives it in tests.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Runs one frame: input, fixed steps, starts and frame steps, routines, motion, late steps, navigation
    /// and triggers, end-of-frame routines, destruction, scene changes, drawing.
    void Frame();
    const FrameTime& Time() const { return time_; }
    void SetTimeScale(double scale);
    void SetFixedDelta(double seconds);
    /// Tells every woken component on an active object that the app pauses or resumes.
    void SetAppPaused(bool paused);
    bool IsAppPaused() const { return paused_; }

    /// Plugs work into a frame phase for as long as the subscription lives; a throwing hook is logged.
    [[nodiscard]] core::Subscription Hook(Phase phase, std::function<void()> work);

    ComponentRegistry& Registry() { return registry_; }
    ObjectPool& Pool() { return *pool_; }

    /// The folder holding scenes/NAME.xml and prefabs/NAME.xml.
    void SetContentDir(std::string dir) { contentDir_ = std::move(dir); }
    const std::string& ContentDir() const { return contentDir_; }
    /// Serves a content file ("scenes/x.xml") from memory in place of the folder.
    void AddContentText(std::string relativePath, std::string text);
    std::optional<std::string> ReadContent(const std::string& relativePath) const;

    /// Layer names that data files may use; index 0 is "Default".
    int DefineLayer(std::string name);
    /// The layer's index, or -1 for an unknown name.
    int LayerIndex(std::string_view name) const;

    /// Loads scenes/NAME.xml at the end of this frame. Its objects wake when activation is allowed.
    SceneOperation LoadScene(const std::string& name, LoadMode mode = LoadMode::Additive);
    /// Unloads a scene at the end of this frame, destroying its objects.
    SceneOperation UnloadScene(Scene& scene);
    /// Makes an empty scene at once.
    Scene& CreateScene(std::string name);
    Scene* ActiveScene() const { return activeScene_.Get(); }
    void SetActiveScene(Scene& scene) { activeScene_ = Ref<Scene>(scene); }
    /// A loaded scene by name (activated or held), or nullptr.
    Scene* SceneByName(std::string_view name) const;
    std::vector<Scene*> Scenes() const;
    /// Moves a root object into the scene that lives across scene changes.
    void KeepAcrossScenes(Object& object);
    Scene& KeptScene() { return *kept_; }

    core::Signal<Scene&> OnSceneLoaded;
    core::Signal<Scene&> OnSceneUnloaded;

    /// Makes an object from prefabs/NAME.xml under the parent (or as a root of the active scene); fields are
    /// set before it wakes. Extra parameters fill the prefab's. Returns an empty ref, logged, on a failure.
    Ref<Object> Instantiate(const Prefab& prefab, Object* parent = nullptr,
                            const std::map<std::string, std::string>& parameters = {});
    /// Makes an empty object as a root of the active scene.
    Object& CreateObject(std::string name);

    Object* FindObject(std::string_view nameOrPathTail, Include include = Include::ActiveOnly) const;
    Object* FindWithTag(std::string_view tag, Include include = Include::ActiveOnly) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag, Include include = Include::ActiveOnly) const;
    /// Components of a type or interface on objects of every loaded scene, in hierarchy order.
    template <typename T>
    T* FindComponent(Include include = Include::ActiveOnly) const {
        T* found = nullptr;
        VisitObjects(include, [&](const Object& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindComponents(Include include = Include::ActiveOnly) const {
        std::vector<T*> found;
        std::vector<Component*> few;
        if (GatherFew(
                include, [](Component* c) { return detail::CastComponent<T>(c) != nullptr; }, few)) {
            found.reserve(few.size());
            for (Component* c : few)
                found.push_back(detail::CastComponent<T>(c));
            return found;
        }
        VisitObjects(include, [&](const Object& o) {
            o.AddComponentsTo(found);
            return true;
        });
        return found;
    }
    /// Visits objects of every loaded scene in hierarchy order while `visit` returns true.
    void VisitObjects(Include include, const std::function<bool(const Object&)>& visit) const;

private:
    friend class Object;
    friend class Scene;
    friend class Component;
    friend class SceneBuilder;
    friend class ObjectPool;

    struct PendingLoad;
    struct HookEntry;

    /// The components that pass `isA`, in hierarchy order, when they are few; false (and a walk of the
    /// whole hierarchy needed) when they are many.
    bool GatherFew(Include include, bool (*isA)(Component*), std::vector<Component*>& out) const;
    void Index(Component& component);
    void Unindex(const Component& component);

    void AdvanceTime();
    void RunStarts();
    void RunFixedSteps();
    template <typename F>
    void ForEachLive(const char* step, F&& call);
    void RunRoutines(bool endOfFrame);
    void RunHooks(Phase phase);
    void DestroyPending();
    void ProcessSceneChanges();
    void DestroyObjectNow(Object& object);
    void DestroySceneNow(Scene& scene);

    void Activate(Object& root);
    void Deactivate(Object& root);
    void WakeAndEnable(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void Resume(detail::RoutineState& state);
    void StopRoutines(const Component& owner);
    void StopRoutine(detail::RoutineState& state);

    FrameTime time_;
    int64_t lastClockMs_ = 0;
    int64_t startClockMs_ = 0;
    double fixedAccumulator_ = 0;
    bool paused_ = false;
    bool inEndOfFrame_ = false;

    /// Every component attached to an object of this world, by its class: a search for a class that few
    /// components have looks at those alone rather than at every object of every scene. Declared before the
    /// scenes and the pool, so that it outlives the components they destroy.
    std::unordered_map<const std::type_info*, std::vector<Component*>> byClass_;

    ComponentRegistry registry_;
    std::unique_ptr<ObjectPool> pool_;
    std::string contentDir_;
    std::map<std::string, std::string, std::less<>> contentTexts_;
    std::vector<std::string> layers_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* kept_ = nullptr;
    Ref<Scene> activeScene_;
    std::vector<std::shared_ptr<PendingLoad>> loads_;
    std::vector<std::pair<Ref<Scene>, std::shared_ptr<SceneOperation::State>>> unloads_;

    std::vector<Component*> live_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<std::shared_ptr<HookEntry>> hooks_;
};

} // namespace engine
