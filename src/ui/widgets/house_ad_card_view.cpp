/*
 * Presents the house advert. On waking the card hands itself to the plug-in, and it then shows
 * what arrives through Open, Countdown and Close. The close button reports to the plug-in instead
 * of hiding the panel itself.
 */
#include "ui/widgets/house_ad_card_view.h"

#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "tables/local_tables.h"
#include "ui/widgets/view_parts.h"

#include <cmath>
#include <string>

namespace ui {

void HouseAdCardView::Wake() {
    HouseAdPlugin::Instance().SetCard(this);
    if (auto* button = btnClose_.Get())
        Follow(button->OnClick, [] { HouseAdPlugin::Instance().CloseCard(); });
    if (auto* panel = panel_.Get())
        panel->SetActive(false);
}

void HouseAdCardView::OnDestroy() {
    // The plug-in outlives the card's scene; without a card its advert runs unseen on its timer.
    HouseAdPlugin::Instance().SetCard(nullptr);
}

void HouseAdCardView::Open(int seconds) {
    if (auto* panel = panel_.Get()) {
        panel->SetActive(true);
        engine::Transform& t = panel->GetTransform();
        // The panel pops up from 0.6 of its size to full size in a quarter of a second.
        t.SetLocalScale(glm::vec3(0.6f));
        engine::Tweens::Scale(t, 1.0f, 0.25f);
    }
    // Sets the text and bar at once, so the card doesn't open with the values of an earlier
    // advert.
    Countdown(seconds, 0);
}

void HouseAdCardView::Countdown(int secondsLeft, float fraction) {
    if (auto* label = txtCountdown_.Get()) {
        std::string text = GameUtils::GetLocalString("house_ad_countdown");
        ReplaceAll(text, "{left}", std::to_string(secondsLeft));
        label->SetText(std::move(text));
    }
    if (auto* bar = bar_.Get())
        bar->SetValue(fraction);
    // The picture bobs and sways as the seconds run, so the card is plainly alive.
    if (auto* picture = picture_.Get()) {
        // A fraction going from 0 to 1 makes five full swings of the size, between 0.92 and 1.08,
        // and two and a half of the tilt, which runs at half the phase. At 0.05 the phase is a
        // quarter turn and the size 1.08.
        const float phase = fraction * 5.0f * 2.0f * 3.14159265f;
        engine::Transform& t = picture->GetTransform();
        t.SetLocalScale(glm::vec3(1.0f + 0.08f * std::sin(phase)));
        t.SetLocalEuler({0, 0, 8.0f * std::sin(phase * 0.5f)});
    }
    if (auto* glow = glow_.Get())
        glow->GetTransform().SetLocalEuler({0, 0, -fraction * 180.0f});
}

void HouseAdCardView::Close() {
    if (auto* panel = panel_.Get())
        panel->SetActive(false);
}

} // namespace ui
