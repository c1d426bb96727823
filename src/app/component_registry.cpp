#include "app/game_app.h"

#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace app {

void RegisterComponents(engine::World& world) {
    auto& registry = world.Registry();
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterNavigationComponents(registry);
}

} // namespace app
