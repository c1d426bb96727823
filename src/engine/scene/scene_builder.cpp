#include "engine/scene/scene_builder.h"

#include "core/log.h"

namespace engine {

bool SceneBuilder::BuildScene(const std::string& name, Scene&) {
    core::Log::Error("scenes/{}.xml: scene files are not read yet", name);
    return false;
}

std::unique_ptr<Object> SceneBuilder::BuildPrefab(const std::string& name,
                                                  const std::map<std::string, std::string>&) {
    core::Log::Error("prefabs/{}.xml: prefab files are not read yet", name);
    return nullptr;
}

} // namespace engine
