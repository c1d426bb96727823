#pragma once

#include "core/signal.h"
#include "ui/windows/dialog_window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace data {
struct shop;
}
namespace engine {
class ScrollView;
}

namespace ui {

/// One item of the shop: a design row shown with its icon, amount or description, price and badges.
class ShopItemMono final : public engine::Component {
public:
    static inline core::Signal<const data::shop&> OnShopItemClickedEvent;

    void Describe(engine::Fields& fields) override;

    void Setup();
    void UpdateCost();
    void UpdateDiscount();
    void OnClick();
    const data::shop* Item() const { return item_; }
    int64_t Timer() const { return timer_; }

protected:
    void OnEnable() override;
    void OnDisable() override { bound_.Clear(); }
    void Step() override;

private:
    void Fill();

    std::string productID_;
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Label> amount_;
    engine::Ref<engine::Button> diamondButton_;
    engine::Ref<engine::Label> diamondsCost_;
    engine::Ref<engine::Object> timerHolder_;
    engine::Ref<engine::Label> timerLabel_;
    engine::Ref<engine::Object> discountHolder_;
    engine::Ref<engine::Label> discountLabel_;
    engine::Ref<engine::Label> desc_;
    engine::Ref<engine::Label> boosterDuration_;
    const data::shop* item_ = nullptr;
    int64_t timer_ = 0;
    core::Subscriptions bound_;
};

/// The pop-up that shows what a purchase granted; its claim ends the purchase.
class UIPopupShopReward final : public engine::Component {
public:
    static constexpr float kShowTime = 0.35f;

    void Describe(engine::Fields& fields) override;

    void Show(const std::string& icon, const std::string& amount, std::function<void()> callback);
    /// The end of the showing: the claim may be pressed from now on.
    void OnEndAnimation();
    bool IsShowing() const;

private:
    void SetContentShown(bool shown);

    engine::Ref<engine::Button> btnClaim_;
    engine::Ref<engine::Label> txtReward_;
    engine::Ref<engine::Image> imgReward_;
    engine::Ref<engine::Object> content_;
    core::Subscriptions claim_;
};

/// The pop-up that says the diamonds do not cover a price, with a way to the shop.
class UIPopupNoMoney final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Show(bool inShop, const std::string& sprite);
    void SetVisibility(bool visible);
    void OnClickOkay();
    void OnClickClose();
    void OnClickToShop();
    bool IsVisible() const;

protected:
    void Wake() override;
    void Start() override;
    void OnDisable() override { toShop_.Clear(); }

private:
    engine::Ref<engine::Button> btnCloseDarkness_;
    engine::Ref<engine::Button> btnClose_;
    engine::Ref<engine::Button> btnOk_;
    engine::Ref<engine::Button> btnToShop_;
    engine::Ref<engine::Label> txtTitle_;
    engine::Ref<engine::Label> txtDescription_;
    engine::Ref<engine::Image> imgIcon_;
    bool inShop_ = false;
    core::Subscriptions toShop_;
};

/// The shop window: the player's balances and the items sold for diamonds, each granted through the
/// playthrough and shown in the reward pop-up.
class ShopWindow final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    void Setup();
    void OnShopItemClicked(const data::shop& item);
    void OnItemPurchased(const data::shop& item);
    void OnClaimReward();
    void RollToDiamondPanel();
    bool IsRewardProcessing() const { return isRewardProcessing_; }

    /// Whether the playthrough knows how to grant a row of this type.
    static bool IsGrantable(const std::string& type);

protected:
    void Wake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Object> panelCoins_;
    engine::Ref<engine::Object> panelCaps_;
    engine::Ref<engine::Label> txtDiamonds_;
    engine::Ref<engine::Label> txtCash_;
    engine::Ref<engine::Label> txtCoins_;
    engine::Ref<engine::Label> txtCaps_;
    engine::Ref<engine::Object> coinsCurrencyPanel_;
    engine::Ref<engine::Object> capsCurrencyPanel_;
    std::vector<engine::Ref<ShopItemMono>> items_;
    engine::Ref<UIPopupShopReward> popupReward_;
    engine::Ref<UIPopupNoMoney> popupNoMoney_;
    engine::Ref<engine::ScrollView> scrollRect_;
    bool isRewardProcessing_ = false;
};

} // namespace ui
