#include "ui/hud/spell_buttons.h"

#include "city/charging_animation.h"
#include "engine/render/drawn_components.h"
#include "engine/scene/object.h"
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
    if (!button_)
        button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (button_)
        Follow(button_->OnClick, [this] { Activate(); });
    SetSprite(icon_, UIManager::GetIcon(id_));
    spell_ = Host().Playthrough().GetSpell(id_);
    if (spell_ && !spell_->IsUnlocked()) {
        Spell::OnSpellUnlockedEvent.Connect(unlock_, [this](Spell& spell) {
            if (&spell == spell_)
                OnUnlocked();
        });
        GetObject().SetActive(false);
        return;
    }
    Refresh();
}

void SpellMono::OnUnlocked() {
    unlock_.Clear();
    GetObject().SetActive(true);
    if (auto* charging = city::ChargingAnimation::Instance())
        charging->PlayTweenAnimation(city::ChargingAnimation::DotAnimations::PunchScale, GetTransform(),
                                     1.0f);
    Refresh();
}

void SpellMono::Refresh() {
    if (!spell_)
        return;
    if (button_)
        button_->SetInteractable(spell_->CanCast());
    const bool running = spell_->GetLeftTime() > 0;
    if (cooldown_) {
        cooldown_->SetEnabled(running);
        if (running)
            cooldown_->SetFillAmount(spell_->GetProgress());
    }
    if (time_) {
        time_->SetEnabled(running);
        if (running)
            time_->SetText(GameUtils::MilisecondsToTimerFormat(spell_->GetLeftTime(), 2));
    }
}

void SpellMono::Activate() {
    if (!spell_)
        return;
    Host().PlaySound("spell");
    Host().Playthrough().Activate(*spell_);
    Refresh();
}

void SpellEffects::Start() {
    Follow(Host().Playthrough().OnSpellActivatedEvent, [this](Spell&, bool) {
        if (moneyShot_)
            moneyShot_->System().Emit(kMoneyShot);
    });
}

} // namespace ui
