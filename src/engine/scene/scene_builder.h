#pragma once

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class World;

/// Builds objects from scene and prefab files; every failure is logged with file and line.
class SceneBuilder {
public:
    explicit SceneBuilder(World& world) : world_(world) {}

    /// Fills the scene with the roots of scenes/NAME.xml; false when the file fails, leaving the scene empty.
    bool BuildScene(const std::string& name, Scene& scene);
    /// A detached instance of prefabs/NAME.xml, not yet woken; nullptr when the file fails.
    std::unique_ptr<Object> BuildPrefab(const std::string& name,
                                        const std::map<std::string, std::string>& parameters);

private:
    class Build;
    World& world_;
};

} // namespace engine
