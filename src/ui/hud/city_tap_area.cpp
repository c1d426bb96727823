/*
 * Turns taps and drags on the city into game effects, starting from the swipe events joined in
 * Start. A tap first grants its mana, then goes through CheckFinger to whatever the finger
 * touches, and only when nothing was hit does it count as a business tap. A drag runs CheckFinger
 * alone. Money is credited apart from this path, in DoClick, which answers the currency event.
 */
#include "ui/hud/city_tap_area.h"

#include "city/boss/boss_controller.h"
#include "city/boss/boss_human.h"
#include "city/effects/money_label.h"
#include "city/effects/particle_manager.h"
#include "city/people/customer_human.h"
#include "city/street/gifts.h"
#include "city/swipe_controller.h"
#include "core/numeric.h"
#include "core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/click.h"
#include "state/mana.h"
#include "state/statistics.h"
#include "ui/people/people_views.h"
#include "ui/ui_host.h"

#include <cmath>

namespace ui {

void ClickMono::Start() {
    holyLight_ = Host().Playthrough().GetSpell("holy_light");
    Follow(Click::OnClickCurrencyGeneratedEvent, [](const Cost::Currency& currency, bool nosound) {
        DoClick(currency.id, currency.value, nosound);
    });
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

void ClickMono::ClickAnimation(int count, double amount) {
    for (int i = 0; i < count; ++i) {
        if (spawnedClick_ && spawnedClick_->IsSpawned) {
            spawnedClick_->AddCurency(amount);
            continue;
        }
        engine::Object* parent = posToSpawn_.Get();
        // While a boss is active the label hangs under the boss panel's lower target; if the panel
        // or the target is missing, the usual parent stays.
        if (city::BossController::IsBossActive())
            if (auto* panel = GetWorld().FindComponent<UIBossViewer>())
                if (engine::Object* below = panel->BottomTarget())
                    parent = below;
        if (!parent)
            return;
        auto* label = city::MoneyAnimationMono::Create(GetWorld(), *parent, amount / count);
        spawnedClick_ = engine::Ref<city::MoneyAnimationMono>(label);
        if (label)
            label->StartClickAnimation();
    }
}

std::optional<glm::vec3> ClickMono::GroundHit(glm::vec3 origin, glm::vec3 direction, float reach) {
    // A level or climbing ray counts as a miss, which also keeps the divisions below from a zero
    // divisor.
    if (direction.y >= 0)
        return std::nullopt;
    // The factor -origin.y / direction.y brings y to zero, and the direction's length turns it
    // into a distance, so the direction need not be a unit vector. From (0, 10, 0) along (0, -1,
    // 1) the factor is 10, the distance about 14.1 and the hit (0, 0, 10).
    const float distance = -origin.y / direction.y * glm::length(direction);
    if (distance > reach)
        return std::nullopt;
    return origin + direction * (-origin.y / direction.y);
}

bool ClickMono::CheckFinger(bool isDrag) {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera)
        return false;
    auto physics = engine::Physics::Of(GetWorld());
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
    const auto hits = physics->SphereCastAll(ray, kFingerRadius, kFingerReach, physics->Mask({"Clickable"}));
    if (hits.empty())
        return false;
    // A boss that can be hurt comes before the shoppers crowding the counter around it: a tap that touches
    // it serves none of them.
    bool bossTouched = false;
    // Needs a pass of its own: a shopper may come earlier in the hits than the boss, and would be
    // served before the boss was found.
    for (const engine::Hit& hit : hits)
        if (auto* touched = hit.GetObject().GetComponentInParent<city::BossHuman>();
            touched && touched->IsReadyToBuy() && hit.GetObject().CompareTag("TriggerClickPeople"))
            bossTouched = true;
    for (const engine::Hit& hit : hits) {
        engine::Object& touched = hit.GetObject();
        if (bossTouched && touched.GetComponentInParent<city::CustomerHuman>())
            continue;
        // Dragging taps people whatever the tag of the part touched, and leaves diamonds and gifts
        // alone.
        if (isDrag) {
            if (auto* customer = touched.GetComponentInParent<city::CustomerHuman>())
                customer->Tap();
            else if (auto* boss = touched.GetComponentInParent<city::BossHuman>())
                boss->Tap();
        } else if (touched.CompareTag("TriggerClickPeople")) {
            if (auto* person = touched.GetComponentInParent<city::BasicHuman>())
                person->Tap();
        } else if (touched.CompareTag("diamond")) {
            if (auto* diamond = touched.GetComponent<city::DiamondMono>())
                diamond->Tap();
        } else if (touched.CompareTag("gift")) {
            if (auto* gifts = city::GiftSpawnerManager::Instance())
                gifts->Found(touched.GetTransform());
        }
    }
    // True even when no hit was acted on, so touching anything on the Clickable layer keeps
    // OnClicked from going on to a business tap.
    return true;
}

void ClickMono::OnClicked() {
    Adventure& game = Host().Playthrough();
    const glm::vec2 pointer = engine::Input::PointerPosition();
    // Mana comes before the finger check, so a tap that serves a shopper earns it too.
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
    // Reached even when there is no camera or the ray misses the ground; only the effect depends
    // on them.
    Statistics::EVENT_ACC("acc_click", 1, true);
    game.Collect("click", "", 1);
    game.DoClick(game.GetCurrentLocation(), false);
}

} // namespace ui
