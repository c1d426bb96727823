#pragma once

#include <string>

namespace city {

/// A component of the main scene that the location loader tells about every location it loads and unloads.
class SceneLoadListener {
public:
    virtual ~SceneLoadListener() = default;
    virtual void OnLoadScene(const std::string& scene) = 0;
    virtual void OnBeforeUnloadScene() = 0;
    virtual void OnUnloadScene() = 0;
    bool SceneIsLoaded = false;
};

/// A component of the main scene that gathers what it needs from a location scene once it has arrived,
/// before any listener hears of the load.
class DataCollector {
public:
    virtual ~DataCollector() = default;
    virtual void CollectData() = 0;
};

/// A component whose pooled figures must be back in the pool before a location scene may go.
class PrefabsDespawnable {
public:
    virtual ~PrefabsDespawnable() = default;
    bool IsPrefabsDespawned = true;
};

} // namespace city
