#pragma once

#include "city/buy_panel_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

#include <cstdint>
#include <string>

class Adventure;
class Business;

namespace ui {

class PressedLook;
class UISliderBase;

/// Text colours that tell an action's state at a glance.
struct TextColours {
    static constexpr engine::Colour Green{0.09f, 0.478f, 0.266f, 1};
    static constexpr engine::Colour Gray{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Colour Blue{0.004f, 0.392f, 0.7607844f, 1};
    static constexpr engine::Colour Orange{0.5921569f, 0.2039216f, 0.1215686f, 1};
};

/// The price of a short amount: its digits and the short magnitude name ("12.5M").
std::string PriceText(double price);

/// The multiplier switch of the buy panel: one level at a time in blue, or as many as the balance pays in
/// red.
class MultiplierMono final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("txtLabel", txtLabel_)("txtBuy", txtBuy_)("imgButton", imgButton_)("btn", btn_);
    }

    void ActivateWithAnimation(int multiplier, int count);
    void SetButtonState(int state);
    engine::Button* GetButton() const { return btn_.Get(); }

protected:
    void Start() override { SetButtonState(0); }

private:
    engine::Ref<engine::Label> txtLabel_;
    engine::Ref<engine::Label> txtBuy_;
    engine::Ref<engine::Image> imgButton_;
    engine::Ref<engine::Button> btn_;
};

/// The panel under the city view for a business that has levels: its icon, level and progress, the price
/// of the next purchase, the buy button and the multiplier.
class UIBuyBusinessPanel final : public engine::Component, public city::BuyPanelView {
public:
    void Describe(engine::Fields& fields) override;

    void SetBuyButton(bool interactable) override;
    void SetMultiplier(int multiplier, double price, int count) override;
    void SetButtonHolder(bool shown) override;
    void SetNameButton(const std::string& name) override;
    void AnimateBusinessIcon() override;
    void UpdateButtons(Business& business) override;
    void SetBusinessIcon(const std::string& businessId) override;
    void SetCurrencyIcon(const std::string& currency) override;
    void SetProgress(int level, int reached, int needed, float fraction) override;

protected:
    void Wake() override;
    void Start() override;

private:
    engine::Ref<engine::Label> txtBusinessLevel_;
    engine::Ref<engine::Label> txtLevelUp_;
    engine::Ref<engine::Image> imgBusiness_;
    engine::Ref<engine::Button> btnUpgrade_;
    engine::Ref<engine::Label> txtUpgradeCost_;
    engine::Ref<engine::Image> imgCurrency_;
    engine::Ref<engine::Object> commonBuyButtonHolder_;
    engine::Ref<engine::Object> maxBuyButtonHolder_;
    engine::Ref<engine::Object> mulButton_;
    engine::Ref<engine::Object> holder_;
    engine::Ref<UISliderBase> progress_;
    engine::Ref<engine::Label> txtProgress_;
    engine::Ref<MultiplierMono> multiplier_;
};

/// The panel over a business with no level yet: buying it, waiting for its managers (and hurrying them
/// for diamonds), and opening it.
class LockMessageMono final : public engine::Component, public city::LockPanelView {
public:
    enum class eState { ReadyToBuy = 0, WaitingManagers = 1, ReadyToOpen = 2, Opened = 3 };

    void Describe(engine::Fields& fields) override;

    void SetActivateCost(double cost) override;
    void OnClickButton();
    eState State() const { return state_; }
    int HurryCost() const { return hurryCost_; }

    /// The diamonds that hurrying an activation with this much time left costs.
    static int HurryCostFor(int64_t leftMilliseconds);

protected:
    void OnEnable() override;
    void OnDisable() override { clicks_.Clear(); }
    void Step() override;

private:
    void Show(Business& business);
    void ShowWaiting(Business& business);
    void BuyBusiness();
    void Hurry();
    void Open();
    void SetShown(const engine::Ref<engine::Object>& object, bool shown) const;
    template <typename T>
    void SetShown(const engine::Ref<T>& component, bool shown) const {
        if (component)
            component->GetObject().SetActive(shown);
    }

    engine::Ref<engine::Button> btnActivateBusiness_;
    engine::Ref<engine::Image> imgIconBusinessRight_;
    engine::Ref<engine::Image> imgIconBusinessLeft_;
    engine::Ref<engine::Image> imgHurryCurrency_;
    engine::Ref<engine::Label> txtHurryCost_;
    engine::Ref<engine::Label> txtButtonMain_;
    engine::Ref<engine::Label> txtTimer_;
    engine::Ref<engine::Label> txtTop_;
    engine::Ref<engine::Object> groupCurrency_;
    engine::Ref<engine::Image> imgCurrency_;
    engine::Ref<engine::Label> txtCurrency_;
    engine::Ref<engine::Label> txtBuy_;

    eState state_ = eState::ReadyToBuy;
    int hurryCost_ = 0;
    double activateCost_ = 0;
    core::Subscriptions clicks_;
};

} // namespace ui
