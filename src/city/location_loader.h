#pragma once

#include "core/signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Adventure;

namespace engine {
class Scene;
class World;
} // namespace engine

namespace city {

class DataCollector;
class SceneLoadListener;

/// Switches the city between location scenes: tells the main scene's components before a location goes,
/// loads the next one beside the main scene, sets it as the playthrough's location and tells them again.
class LocationLoader {
public:
    /// Only Ready means a location is loaded and its components have started.
    enum class State { None, Unloading, Unloaded, Loading, Loaded, Ready };

    LocationLoader(engine::World& world, Adventure& adventure);
    ~LocationLoader();
    LocationLoader(const LocationLoader&) = delete;
    LocationLoader& operator=(const LocationLoader&) = delete;

    /// The main scene's name; each time it loads, its listeners are taken in hierarchy order.
    static constexpr const char* kMainScene = "Main";

    void CollectListeners(engine::Scene& mainScene);
    /// Behind the black fader: tells the listeners, waits for the pooled figures, unloads the current
    /// location if any, loads `scene`, starts it and fades back in. An empty name is refused, and so is a
    /// second change while one runs.
    void LoadScene(const std::string& scene);
    /// The same for a location id; nothing when that location is the one loaded.
    void LoadSceneByAlign(const std::string& align);
    /// Gives up the current location and its listeners, as when the main scene is loaded again.
    void Forget();

    /// The loading screen loads the first location itself and tells the loader with these three steps.
    void SetStateLoading(const std::string& scene);
    void SetStateLoaded(const std::string& scene);
    /// Starts the location named by SetStateLoaded: sets it in the playthrough and tells the listeners.
    void InitGameClasses();

    /// Loaded in place of a location scene that cannot be loaded.
    static constexpr const char* kFallbackScene = "Level_MegaMall";

    State GetState() const { return state_; }
    /// The scene being loaded, empty while no change runs.
    const std::string& SceneForLoad() const { return sceneForLoad_; }
    /// The loaded location scene's name, empty while there is none.
    const std::string& SceneName() const { return sceneName_; }

    core::Signal<const std::string&> OnLocationLoaded;

private:
    struct Listeners;
    void Arrived(engine::Scene& scene);
    void FadeIn(bool smooth, std::function<void()> then);
    void StartUnloadCurrentScene();
    void WaitUntilPrefabsDespawned();
    void UnloadCurrentScene();
    void LoadNewScene();
    void OnSceneLoaded(const std::string& scene);
    /// Runs `work` at the end of the current frame, after its destruction and scene changes.
    void AtEndOfFrame(std::function<void()> work);
    /// Wraps a callback so that it does nothing once the loader has forgotten the change it belongs to.
    std::function<void()> Guarded(std::function<void()> work);

    engine::World& world_;
    Adventure& adventure_;
    std::unique_ptr<Listeners> listeners_;
    State state_ = State::None;
    std::string sceneName_;
    std::string sceneForLoad_;
    std::vector<std::function<void()>> endOfFrame_;
    std::shared_ptr<int> change_ = std::make_shared<int>(0);
    core::Subscription endOfFrameHook_;
    core::Subscriptions subscriptions_;
};

/// Makes the city's components known to scene files under their class names.
void RegisterCityComponents(engine::World& world);

} // namespace city
