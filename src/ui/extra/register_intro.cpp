#include "ui/extra/register_intro.h"

#include "engine/scene/registry.h"
#include "ui/extra/intro.h"

namespace ui {

void RegisterIntroComponents(engine::ComponentRegistry& registry) {
    registry.Add<ScreenFader>("ScreenFader");
    registry.Add<IntroAnimation>("IntroAnimation");
}

} // namespace ui
