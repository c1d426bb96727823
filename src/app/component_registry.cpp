#include "app/game_app.h"

#include "engine/scene/world.h"
#include "ui/register_components.h"

namespace app {

void RegisterComponents(engine::World& world) { ui::RegisterComponents(world.Registry()); }

} // namespace app
