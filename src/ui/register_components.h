#pragma once

namespace engine {
class ComponentRegistry;
}

namespace ui {

/// Makes the interface's components known to scene and prefab files.
void RegisterComponents(engine::ComponentRegistry& registry);

} // namespace ui
