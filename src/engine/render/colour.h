#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace engine {

/// Reads #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a common colour name into 0..1 channels as written (no gamma).
std::optional<glm::vec4> ParseColour(std::string_view text);

} // namespace engine
