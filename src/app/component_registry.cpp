#include "app/game_app.h"

#include "city/location_loader.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/widgets/widget_registry.h"

namespace app {

void RegisterComponents(engine::World& world) {
    engine::RegisterRenderComponents(world.Registry());
    engine::RegisterWidgets(world.Registry());
    city::RegisterCityComponents(world);
}

} // namespace app
