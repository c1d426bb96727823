#include "ui/hud/city_tap_area.h"

#include "city/effects/particle_manager.h"
#include "city/swipe_controller.h"
#include "core/numeric.h"
#include "core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "state/adventure.h"
#include "state/click.h"
#include "state/mana.h"
#include "state/statistics.h"
#include "ui/ui_host.h"

#include <cmath>

namespace ui {

void ClickMono::Start() {
    Follow(Click::OnClickCurrencyGeneratedEvent,
           [](Cost::Currency currency, bool nosound) { DoClick(currency.id, currency.value, nosound); });
    if (auto* swipe = GetComponent<city::SwipeController>()) {
        Follow(swipe->OnClickPointer, [this] { OnClicked(); });
        Follow(swipe->OnDragHandler, [this] { OnDrag(); });
    }
}

void ClickMono::DoClick(const std::string& currency, double amount, bool nosound) {
    Host().Playthrough().AddCurrency(amount, currency);
    if (!nosound)
        Host().PlaySound("collect");
}

std::optional<glm::vec3> ClickMono::GroundHit(glm::vec3 origin, glm::vec3 direction, float reach) {
    if (direction.y >= 0)
        return std::nullopt;
    const float distance = -origin.y / direction.y * glm::length(direction);
    if (distance > reach)
        return std::nullopt;
    return origin + direction * (-origin.y / direction.y);
}

bool ClickMono::CheckFinger(bool) {
    // The city's figures, diamonds and gifts take taps through their colliders on the layer "Clickable";
    // until the street has any, every tap is a tap on the business.
    return false;
}

void ClickMono::OnClicked() {
    Adventure& game = Host().Playthrough();
    const glm::vec2 pointer = engine::Input::PointerPosition();
    const int mana = core::SaturatingCast<int>(game.GetClick().GetManaClickValue());
    if (mana >= 1) {
        game.GetMana().Add(static_cast<float>(mana), false);
        if (auto* effects = city::ParticleManager::Instance())
            effects->EnergyMove(glm::vec3(pointer, 0.0f), mana, core::Random::Range(1.5f, 3.0f));
    }
    if (CheckFinger(false))
        return;
    if (engine::Camera* camera = engine::Camera::Main(GetWorld())) {
        const engine::Ray ray = camera->ScreenPointToRay(pointer);
        if (auto hit = GroundHit(ray.origin, ray.direction, kEmptyClickReach))
            if (auto* effects = city::ParticleManager::Instance())
                effects->EmitEmptyClick(*hit, glm::vec3(0, 1, 0));
    }
    Statistics::EVENT_ACC("acc_click", 1, true);
    game.Collect("click", "", 1);
    game.DoClick(game.GetCurrentLocation(), false);
}

} // namespace ui
