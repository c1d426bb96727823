#include "app/game_app.h"

#include "engine/scene/world.h"

namespace app {

void RegisterComponents(engine::World& world) {
    auto& registry = world.Registry();
    (void)registry;
}

} // namespace app
