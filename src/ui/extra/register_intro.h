#pragma once

namespace engine {
class ComponentRegistry;
}

namespace ui {

/// Registers the screen fader and the intro's camera tour.
void RegisterIntroComponents(engine::ComponentRegistry& registry);

} // namespace ui
