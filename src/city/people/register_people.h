#pragma once

namespace engine {
class ComponentRegistry;
} // namespace engine

namespace city {

/// Names the components of the city's figures, cars and gifts for scene files.
void RegisterPeopleComponents(engine::ComponentRegistry& registry);

} // namespace city
