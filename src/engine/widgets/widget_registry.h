#pragma once

namespace engine {

class ComponentRegistry;

/// Makes the interface components known to data files under their class names.
void RegisterWidgets(ComponentRegistry& registry);

} // namespace engine
