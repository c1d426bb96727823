/*
 * Shows, fills and hides the loading view by switching its parts on and off. A part whose
 * reference is empty is skipped, so a scene may leave some out. Show resets the bar and the
 * message, so progress and text have to be set after it.
 */
#include "ui/widgets/assets_preloader.h"

#include "core/log.h"
#include "engine/motion/ease.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"

namespace ui {

void UIAssetsPreloader::Show(bool withDarkness) {
    if (auto* darkness = darkness_.Get())
        darkness->SetActive(withDarkness);
    ShowProgressBar();
    SetValue(0);
    SetTextMessage("");
    SetTextVisible(true);
}

void UIAssetsPreloader::Hide() {
    core::Log::Info("Assets Preloader: Hide!");
    SetTextVisible(false);
    HideProgressBar();
    if (auto* darkness = darkness_.Get())
        darkness->SetActive(false);
}

void UIAssetsPreloader::ShowProgressBar() {
    if (auto* bar = progressBar_.Get())
        bar->GetObject().SetActive(true);
}

void UIAssetsPreloader::HideProgressBar() {
    if (auto* bar = progressBar_.Get())
        bar->GetObject().SetActive(false);
}

void UIAssetsPreloader::SetValue(float value) {
    if (auto* bar = progressBar_.Get())
        bar->SetValue(value);
}

void UIAssetsPreloader::SetTextMessage(const std::string& text) {
    if (auto* label = txtDescr_.Get())
        label->SetText(text);
}

void UIAssetsPreloader::SetTextVisible(bool visible) {
    if (auto* label = txtDescr_.Get())
        label->GetObject().SetActive(visible);
}

void UIAssetsPreloader::Pulse(float halfCycleSeconds, bool eased) {
    engine::Label* label = txtDescr_.Get();
    if (!label)
        return;
    // Ends the fade already running; otherwise two endless loops would both write the label's
    // alpha.
    engine::Tweens::Kill(*label);
    engine::Colour colour = label->GetColour();
    colour.a = 1;
    label->SetColour(colour);
    auto tween = engine::Tweens::To(
        *label, [label] { return label->GetColour().a; },
        [label](float a) {
            engine::Colour c = label->GetColour();
            c.a = a;
            label->SetColour(c);
        },
        0.5f, halfCycleSeconds);
    // With -1 the loop has no end, and Yoyo plays every second run backwards: Pulse(0.5f, false)
    // takes the alpha from 1 to 0.5 in half a second and back in the next.
    tween.SetLoops(-1, engine::LoopType::Yoyo);
    if (eased)
        tween.SetEase(engine::Ease::InQuad);
}

} // namespace ui
