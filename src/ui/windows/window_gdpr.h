#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/pointer_events.h"
#include "services/boot/game_classes.h"

#include <functional>
#include <string>

namespace ui {

/// The privacy window of the splash screen: the terms, and one button whose press is the player's consent.
/// It lives outside the window manager and scales itself in and out.
class WindowGDPR final : public engine::Component, public services::PrivacyWindow {
public:
    static constexpr float kScaleSeconds = 0.3f;

    void Describe(engine::Fields& fields) override {
        fields("btnGDPR", btnGDPR_)("txtTitle", txtTitle_)("txtDescr", txtDescr_)("panel", panel_);
    }

    void Show(const std::string& title, const std::string& text, std::function<void()> onClose) override;
    void Hide() override;
    /// The accept button's press.
    void CloseWindow();
    bool IsOpen() const;

protected:
    void Wake() override;

private:
    engine::Object* Container();
    /// What grows and shrinks: the panel, so that the darkening behind it stays still; the window itself
    /// without one.
    engine::Transform& Scaled();

    engine::Ref<engine::Button> btnGDPR_;
    engine::Ref<engine::Label> txtTitle_;
    engine::Ref<engine::Label> txtDescr_;
    engine::Ref<engine::Object> container_;
    engine::Ref<engine::Object> panel_;
    std::function<void()> onCloseWindow_;
    bool closing_ = false;
};

/// Opens the link under the pointer in the rich-text label beside it; only web addresses are opened.
class OpenHyperlinks final : public engine::Component, public engine::PointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEvent& event) override;
};

} // namespace ui
