#include "app/game_app.h"
#include "app/services_wiring.h"

#include "city/location_loader.h"
#include "engine/motion/animator.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/widgets/widget_registry.h"
#include "ui/register_components.h"

namespace app {

void RegisterComponents(engine::World& world) {
    auto& registry = world.Registry();
    engine::RegisterRenderComponents(registry);
    engine::RegisterWidgets(registry);
    engine::RegisterMotionComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterNavigationComponents(registry);
    city::RegisterCityComponents(world);
    ui::RegisterComponents(registry);
    RegisterServiceComponents(registry);
}

} // namespace app
