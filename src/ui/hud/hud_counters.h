#pragma once

#include "city/scene_load.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "ui/hud/animatable_number.h"

#include <string>

namespace city {
class CameraBrainEvents;
} // namespace city

namespace ui {

class LargeNumberLabel;
class UISliderBase;

/// The money bar at the top of the HUD: the current location's balance, with the location's icon and bar.
class UIMoneyProfit final : public engine::Component, public city::SceneLoadListener {
public:
    void Describe(engine::Fields& fields) override;

    /// Picks the icon and bar of the location that the scene holds.
    void OnLoadScene(const std::string& scene) override;
    void OnBeforeUnloadScene() override {}
    void OnUnloadScene() override {}
    void ShowSkillProfitupIcon();
    void HideSkillProfitupIcon();

protected:
    void Wake() override;
    void Start() override;
    void Step() override;

private:
    void OnSkillActivate(const std::string& business, const std::string& skill);
    void OnSkillDeactivate(const std::string& business, const std::string& skill);
    void OnCameraLoaded(city::CameraBrainEvents* brain);
    void OnCameraReachTarget();

    engine::Ref<engine::Image> imgIconCurrency_;
    engine::Ref<engine::Image> imgFiller_;
    engine::Ref<engine::Image> imgSkillProfitup_;
    engine::Ref<LargeNumberLabel> largeNumberLabel_;
    core::Subscriptions brain_;
};

/// The mana bar: value and maximum as text and a bar, showing what is still flying towards it as not yet
/// there. Mana regenerates while, and only while, this bar runs.
class ManaMono final : public engine::Component, public AnimatableNumber {
public:
    void Describe(engine::Fields& fields) override;

    void AnimationStarted(double amount) override { animatedValue_ += static_cast<float>(amount); }
    void AnimationEnded(double amount) override { animatedValue_ -= static_cast<float>(amount); }
    void OnClickPanel();
    void OnClickOpenShop();
    /// The no-energy window borrows the bar: it moves under `newParent`, keeping its place on screen, and
    /// gives a nudge.
    void DoPlayAnimation(engine::Object& newParent);
    /// Back under its own parent, where it woke.
    void ReturnToInitialState();
    bool IsBorrowed() const;

protected:
    void Wake() override;
    void Step() override;

private:
    engine::Ref<engine::Object> initialParent_;
    engine::Ref<engine::Button> btnOpenShop_;
    engine::Ref<engine::Button> clickPanel_;
    engine::Ref<engine::Label> manaText_;
    engine::Ref<UISliderBase> manaBar_;
    float animatedValue_ = 0;
};

/// The diamond counter: whole diamonds held, less those still flying towards it.
class UIDiamondMono final : public engine::Component, public AnimatableNumber {
public:
    static constexpr double kWholeDiamondsShown = 1e6;

    void Describe(engine::Fields& fields) override;

    void AnimationStarted(double amount) override;
    void AnimationEnded(double amount) override;
    void OnClickOpenShop();

protected:
    void Wake() override;
    void Step() override;

private:
    engine::Ref<engine::Button> btnOpenShop_;
    engine::Ref<engine::Label> text_;
    int animateCount_ = 0;
};

} // namespace ui
