#include "tables/scene_names.h"

namespace GameUtils {

std::string LocationToScene(std::string_view align) {
    if (align == "trader")
        return "Level_Fantasy";
    if (align == "apocalypse")
        return "Level_Apo";
    return "Level_MegaMall";
}

std::string SceneToLocation(std::string_view scene) {
    if (scene == "Level_Apo")
        return "apocalypse";
    if (scene == "Level_Fantasy")
        return "trader";
    return "neutral";
}

std::string GetVersionBuild(std::string_view version, std::string_view buildCode) {
    return std::string(version) + "-" + std::string(buildCode);
}

} // namespace GameUtils
