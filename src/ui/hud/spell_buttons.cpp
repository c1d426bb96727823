/*
 * Shows a spell as a button with a countdown, and answers spell activations with a burst of coins.
 * The button's object stays off until its spell is unlocked; after that Refresh copies the spell's
 * state into the widgets. A press goes to the playthrough, and the coin effect listens to the
 * playthrough's event, so the two components never call each other.
 */
#include "ui/hud/spell_buttons.h"

#include "city/business_mono.h"
#include "city/charging_animation.h"
#include "city/main_controller.h"
#include "engine/render/drawn_components.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "state/adventure.h"
#include "state/spell.h"
#include "tables/time_text.h"
#include "ui/ui_host.h"
#include "ui/widgets/view_parts.h"
#include "ui/windows/window_manager.h"

namespace ui {

void SpellMono::Describe(engine::Fields& fields) {
    fields("id", id_)("icon", icon_)("button", button_)("cooldown", cooldown_)("time", time_);
}

void SpellMono::Start() {
    // A button assigned through the fields wins; otherwise the one on this object is used.
    if (!button_)
        button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (button_)
        Follow(button_->OnClick, [this] { Activate(); });
    SetSprite(icon_, UIManager::GetIcon(id_));
    Spell* spell = GetSpell();
    if (spell && !spell->IsUnlocked()) {
        // Connected before the object is switched off, because this handler is what switches it on
        // again. The event reports any spell, hence the comparison of ids.
        Spell::OnSpellUnlockedEvent.Connect(unlock_, [this](Spell& unlocked) {
            if (unlocked.GetID() == id_)
                OnUnlocked();
        });
        GetObject().SetActive(false);
        return;
    }
    Refresh();
}

void SpellMono::OnUnlocked() {
    // The unlock is needed only once, so the subscription ends here.
    unlock_.Clear();
    GetObject().SetActive(true);
    if (auto* charging = city::ChargingAnimation::Instance())
        charging->PlayTweenAnimation(city::ChargingAnimation::DotAnimations::PunchScale, GetTransform(),
                                     1.0f);
    Refresh();
}

Spell* SpellMono::GetSpell() const { return HasHost() ? Host().Playthrough().GetSpell(id_) : nullptr; }

void SpellMono::Refresh() {
    Spell* spell = GetSpell();
    if (!spell)
        return;
    // Follows CanCast and not the countdown, so the two can differ.
    if (button_)
        button_->SetInteractable(spell->CanCast());
    const bool running = spell->GetLeftTime() > 0;
    // The countdown shows only while the spell runs.
    SetShown(cooldown_, running);
    SetShown(time_, running);
    if (running && cooldown_)
        cooldown_->SetFillAmount(spell->GetProgress());
    if (running && time_)
        time_->SetText(GameUtils::MilisecondsToTimerFormat(spell->GetLeftTime(), 2));
}

void SpellMono::Activate() {
    Spell* spell = GetSpell();
    if (!spell)
        return;
    Host().PlaySound("spell");
    Host().Playthrough().Activate(*spell);
    // Redraws at once, so the button and countdown reflect the activation.
    Refresh();
}

void SpellEffects::Start() {
    Follow(Host().Playthrough().OnSpellActivatedEvent, [this](Spell&, bool) {
        if (!moneyShot_)
            return;
        // The coins burst over the shop on screen.
        if (auto* main = city::MainController::Instance())
            if (city::BusinessMono* shop = main->GetCurrentBusines())
                moneyShot_->GetTransform().SetPosition(shop->GetTransform().Position() + kAboveShop);
        // Emits even when there is no current shop; the burst then comes from wherever the effect
        // was last placed.
        moneyShot_->System().Emit(kMoneyShot);
    });
}

} // namespace ui
