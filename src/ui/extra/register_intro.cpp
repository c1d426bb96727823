/*
 * Enters four components in the registry it is given, each under a text equal to its class name.
 */
#include "ui/extra/register_intro.h"

#include "engine/scene/registry.h"
#include "ui/extra/cost_animation.h"
#include "ui/extra/intro.h"
#include "ui/extra/lock_ui.h"

namespace ui {

void RegisterIntroComponents(engine::ComponentRegistry& registry) {
    registry.Add<ScreenFader>("ScreenFader");
    registry.Add<IntroAnimation>("IntroAnimation");
    registry.Add<LockUI>("LockUI");
    registry.Add<CostAnimation>("CostAnimation");
}

} // namespace ui
