#pragma once

namespace engine {
class ComponentRegistry;
}

namespace ui {

/// Registers the interface components that no shipped scene places: the screen fader, the intro's camera
/// tour, the element that follows a world object and the price button's affordable animation.
void RegisterIntroComponents(engine::ComponentRegistry& registry);

} // namespace ui
