#pragma once

#include "ui/windows/dialog_window.h"

#include <functional>
#include <string>
#include <vector>

namespace data {
struct offer;
}

namespace ui {

class WindowOffer;

/// One panel of the offer window: a deal with its icon, description and price in diamonds.
class OfferMono final : public engine::Component {
public:
    using OnOfferMonoBuyClicked = std::function<void(OfferMono&)>;

    void Describe(engine::Fields& fields) override;

    void Setup(const data::offer& offer, OnOfferMonoBuyClicked clickCallback);
    /// Shows no deal: the panel is hidden and cannot be bought from.
    void Clear();
    bool CanBuy() const;
    void SetTextColor(bool canbuy);
    const data::offer* GetOffer() const { return offer_; }
    engine::Object* GetIconTransform() const;
    void OnButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override { bound_.Clear(); }
    void Step() override;

private:
    engine::Ref<engine::Label> priceLabel_;
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Label> txtDescription_;
    engine::Ref<engine::Button> btnBuy_;
    const data::offer* offer_ = nullptr;
    OnOfferMonoBuyClicked callback_;
    std::string descrInit_;
    core::Subscriptions bound_;
};

/// The instant-offer window: the current pair of deals, one purchase per opening.
class WindowOffer final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    void UpdateOffers();
    void OnOfferMonoBuyClicked(OfferMono& panel);
    void OnClickClose() override;
    bool CanBuySomething() const { return canBuySomething_; }

protected:
    void OnEnable() override;

private:
    std::vector<engine::Ref<OfferMono>> offerPanels_;
    engine::Ref<engine::Object> btnRenewOffers_;
    bool offerUsed_ = false;
    bool canBuySomething_ = false;
};

/// The HUD button of the instant offer, drawn for the current location.
class UIOfferWindowButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void OnClickButton();

protected:
    void Wake() override;
    void OnEnable() override;

private:
    std::vector<std::string> locations_;
    std::vector<std::string> icons_;
    /// Shown while the button is held; an entry without one keeps the button's plain press.
    std::vector<std::string> iconsPressed_;
    engine::Ref<engine::Image> image_;
};

/// Shows the offer button while deals are available, and sends a run-out offer back to waiting once its
/// window is not open.
class InstantOfferController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("offerButton", offerButton_); }

protected:
    void Wake() override;
    void Step() override;

private:
    void OnInstantOfferStateChanged(int state);
    bool IsWindowOpen() const;

    engine::Ref<engine::Object> offerButton_;
};

/// A day of the starter pack; its content is the scene's.
class UIStarterPackElement final : public engine::Component {
public:
    void Setup() {}
};

/// The starter-pack window: fixed content whose claim button closes it.
class WindowStarterPack final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;
    void UpdateElements();
    void OnClickClaim();

protected:
    void Wake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Button> btnClaim_;
    std::vector<engine::Ref<UIStarterPackElement>> elements_;
};

} // namespace ui
