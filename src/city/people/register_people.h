#pragma once

namespace engine {
class World;
} // namespace engine

namespace city {

/// Names the components of the city's figures, cars and gifts for scene files, and the layers their
/// colliders use: "Clickable" for what a finger taps, "People" for the bodies.
void RegisterPeopleComponents(engine::World& world);

} // namespace city
