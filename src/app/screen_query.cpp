#include "app/screen_query.h"

#include "engine/scene/object.h"

namespace app {

std::optional<ScreenRect> ScreenRectOf(const engine::Object&) { return std::nullopt; }

bool IsCoveredAt(const engine::Object&, glm::vec2) { return false; }

std::vector<std::string> TextsOf(const engine::Object&) { return {}; }

} // namespace app
