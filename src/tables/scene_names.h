#pragma once

#include <string>
#include <string_view>

namespace GameUtils {

/// The scene of a location: "trader" is "Level_Fantasy", "apocalypse" "Level_Apo", any other
/// "Level_MegaMall".
std::string LocationToScene(std::string_view align);
/// The location of a scene: "Level_Apo" is "apocalypse", "Level_Fantasy" "trader", any other "neutral".
std::string SceneToLocation(std::string_view scene);

/// The version text "<version>-<build code>".
std::string GetVersionBuild(std::string_view version, std::string_view buildCode);

} // namespace GameUtils
