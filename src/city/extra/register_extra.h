#pragma once

namespace engine {
class ComponentRegistry;
}

namespace city {

/// Registers the city's older figures and its camera-fitting and cosmetic components.
void RegisterExtraComponents(engine::ComponentRegistry& registry);

} // namespace city
