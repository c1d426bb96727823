#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace engine {

/// Reads "#rgb", "#rrggbb" or "#rrggbbaa" into linear 0..1 channels as written (no gamma).
std::optional<glm::vec4> ParseColour(std::string_view text);

} // namespace engine
