/*
 * Fills the world's component registry one group at a time: the engine's groups first, then the
 * city, the interface and the services.
 */
#include "app/game_app.h"
#include "app/services_wiring.h"

#include "city/extra/register_extra.h"
#include "city/location_loader.h"
#include "engine/motion/animator.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/widgets/widget_registry.h"
#include "services/debug/debug_panels.h"
#include "ui/extra/register_intro.h"
#include "ui/register_components.h"

namespace app {

// GameApp::Start calls this right after building the world, before any extra components are added
// and before GameStart::Begin asks for the first scene.
void RegisterComponents(engine::World& world) {
    auto& registry = world.Registry();
    engine::RegisterRenderComponents(registry);
    engine::RegisterWidgets(registry);
    engine::RegisterMotionComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterNavigationComponents(registry);
    // Takes the whole world, where the other groups need only its registry.
    city::RegisterCityComponents(world);
    city::RegisterExtraComponents(registry);
    ui::RegisterComponents(registry);
    ui::RegisterIntroComponents(registry);
    RegisterServiceComponents(registry);
    services::RegisterDebugComponents(registry);
}

} // namespace app
