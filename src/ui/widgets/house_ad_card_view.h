#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "services/ads/house_ad_plugin.h"
#include "ui/widgets/progress_bars.h"

namespace ui {

/// The house advert as the player sees it: a card over everything with a countdown, a filling bar, a
/// bobbing picture and a close button that gives the reward up.
class HouseAdCardView final : public engine::Component, public HouseAdCard {
public:
    void Describe(engine::Fields& fields) override {
        fields("panel", panel_)("txtCountdown", txtCountdown_)("bar", bar_)("picture", picture_)(
            "glow", glow_)("btnClose", btnClose_);
    }

    void Open(int seconds) override;
    void Countdown(int secondsLeft, float fraction) override;
    void Close() override;

protected:
    void Wake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Object> panel_;
    engine::Ref<engine::Label> txtCountdown_;
    engine::Ref<UISliderBase> bar_;
    engine::Ref<engine::Object> picture_;
    engine::Ref<engine::Object> glow_;
    engine::Ref<engine::Button> btnClose_;
};

} // namespace ui
