/*
 * Logs pointer presses and registers a group of mostly idle debug components by name. CheckClicks
 * does the one piece of running work: it finds its canvas on waking and then checks the pointer
 * events at each step. The rest of the code describes settings, picks up a label or adds types to
 * the registry.
 */
#include "services/debug/extra/debug_leftovers.h"

#include "core/log.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"

namespace services {

void CheckClicks::Wake() {
    if (auto* canvas = GetObject().GetComponentInParent<engine::Canvas>())
        raycaster_ = engine::Ref<engine::Canvas>(canvas);
}

// Handles only the moment of pressing, so moves and releases log nothing. Without a canvas above
// it, a press is still logged but no hit objects are listed.
void CheckClicks::Step() {
    engine::Canvas* canvas = raycaster_.Get();
    for (const auto& event : engine::Input::PointerEvents()) {
        if (event.action != engine::Input::PointerAction::Down)
            continue;
        core::Log::Info("CheckClicks: new click");
        if (!canvas)
            continue;
        for (engine::Object* hit : canvas->RaycastAll(event.position))
            core::Log::Info("CheckClicks: Click {}", hit->Name());
    }
}

void HUDFPS::Describe(engine::Fields& fields) {
    fields("startRect", startRect)("updateColor", updateColor)("allowDrag", allowDrag);
    fields("frequency", frequency)("nbDecimal", nbDecimal);
}

void FPSMono::Start() {
    if (auto* label = GetComponent<engine::Label>())
        label_ = engine::Ref<engine::Label>(label);
}

// The strings are the names the registry knows these types by, so they must stay the same even if
// a class is renamed.
void RegisterDebugLeftovers(engine::ComponentRegistry& registry) {
    registry.Add<DebugButton>("DebugButton");
    registry.Add<DebugFastBuy>("DebugFastBuy");
    registry.Add<DebugFastKillBoss>("DebugFastKillBoss");
    registry.Add<DebugGiftSpawn>("DebugGiftSpawn");
    registry.Add<CheckClicks>("CheckClicks");
    registry.Add<DebugGenerateGift>("DebugGenerateGift");
    registry.Add<DebugObject>("DebugObject");
    registry.Add<HUDFPS>("HUDFPS");
    registry.Add<FPSMono>("FPSMono");
}

} // namespace services
