/*
 * Joins the loader's view interface to the scene parts. Messages and progress that arrive through
 * the interface end in the same setters that other code can call directly, and both text fades are
 * one Pulse with different timing.
 */
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/graphic.h"
#include "services/bundles/assets_loader.h"
#include "ui/widgets/progress_bars.h"

namespace ui {

/// The progress view of the loading screen and of a bundle download: a bar, a message and a darkening.
class UIAssetsPreloader final : public engine::Component, public services::AssetsPreloaderView {
public:
    void Describe(engine::Fields& fields) override {
        fields("progressBar", progressBar_)("txtDescr", txtDescr_)("Darkness", darkness_);
    }

    void Show(bool withDarkness) override;
    void Hide() override;
    void ShowMessage(const std::string& message) override { SetTextMessage(message); }
    void SetProgress(float value) override { SetValue(value); }
    void HideProgressBar() override;
    // A full cycle lasts one second here and two seconds, eased, in the ready fade.
    void SetTextFadeWaiting() override { Pulse(0.5f, false); }
    void SetTextFadeReady() override { Pulse(1.0f, true); }

    void ShowProgressBar();
    void SetValue(float value);
    void SetTextMessage(const std::string& text);
    void SetTextVisible(bool visible);

protected:
    // The bar, message and darkening start switched off, whatever the scene had switched on.
    void Wake() override { Hide(); }

private:
    void Pulse(float halfCycleSeconds, bool eased);

    engine::Ref<UISliderImageSliced> progressBar_;
    engine::Ref<engine::Label> txtDescr_;
    engine::Ref<engine::Object> darkness_;
};

} // namespace ui
