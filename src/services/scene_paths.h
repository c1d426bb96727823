#pragma once

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {
class Component;
class Object;
class RectTransform;
class World;
} // namespace engine

namespace GameUtils {

/// The object that a path of names joined by "/" leads to. Leading names that no active object has are
/// passed over; from the first one found, each name must be a child of the one before, else the missing
/// part is logged and nothing is found.
engine::Object* FindTarget(const engine::World& world, std::string_view sig);

/// Logs an error that names the object by its path from the root ("/Root/Panel/Button").
void PrintError(const engine::Object& object, std::string_view errorText);
void PrintError(const engine::Component& component, std::string_view errorText);

/// Moves the rectangle's pivot and shifts the rectangle back, so that it stays where it was on screen.
void SetPivot(engine::RectTransform* rectangle, glm::vec2 pivot);

} // namespace GameUtils
