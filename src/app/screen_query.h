#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace app {

/// A rectangle on screen in pixels, y up.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 Centre() const { return {x + width / 2, y + height / 2}; }
};

/// Where an object shows on screen: an interface element's rectangle clipped by the masks above it, or a
/// world object's drawn bounds as the main camera sees them. Nothing when it is hidden or has no shape.
std::optional<ScreenRect> ScreenRectOf(const engine::Object& object);
/// True when something that takes the pointer lies above the object at that point, so a press there
/// would reach something else.
bool IsCoveredAt(const engine::Object& object, glm::vec2 point);
/// The texts of the labels on the object and below it, in hierarchy order.
std::vector<std::string> TextsOf(const engine::Object& object);
/// The texts of the labels on the object itself.
std::vector<std::string> OwnTextsOf(const engine::Object& object);

} // namespace app
