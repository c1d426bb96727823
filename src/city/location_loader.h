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
    enum class State { Idle, Loading, Ready };

    LocationLoader(engine::World& world, Adventure& adventure);
    ~LocationLoader();
    LocationLoader(const LocationLoader&) = delete;
    LocationLoader& operator=(const LocationLoader&) = delete;

    /// The main scene's name; each time it loads, its listeners are taken in hierarchy order.
    static constexpr const char* kMainScene = "Main";

    void CollectListeners(engine::Scene& mainScene);
    /// Unloads the current location, if any, and loads `scene`; an empty name is refused.
    void LoadScene(const std::string& scene);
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
    /// The loaded location scene's name, empty while there is none.
    const std::string& SceneName() const { return sceneName_; }

    core::Signal<const std::string&> OnLocationLoaded;

private:
    struct Listeners;
    void Arrived(engine::Scene& scene);

    engine::World& world_;
    Adventure& adventure_;
    std::unique_ptr<Listeners> listeners_;
    State state_ = State::Idle;
    std::string sceneName_;
    std::string sceneForLoad_;
    core::Subscriptions subscriptions_;
};

/// Makes the city's components known to scene files under their class names.
void RegisterCityComponents(engine::World& world);

} // namespace city
