/*
 * Runs the diamond shop: items fill themselves from design rows, and a click on one travels
 * through a static signal to the window, which takes the diamonds, grants the reward and saves.
 * The reward pop-up then holds the purchase open until the player claims, and its callback
 * refreshes the balances and items and lets the next purchase start. When the diamonds fall short,
 * a second pop-up opens instead and nothing is charged. A single processing flag, set before the
 * charge and dropped at the claim, keeps two purchases from overlapping.
 */
#include "ui/windows/window_shop.h"

#include "core/log.h"
#include "core/number_format.h"
#include "core/numeric.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "state/booster.h"
#include "state/delta_time.h"
#include "state/statistics.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "tables/time_text.h"
#include "ui/ui_host.h"
#include "ui/widgets/view_parts.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

#include <exception>

namespace ui {
namespace {

constexpr const char* kNoMoneyTitle = "No Money";
constexpr const char* kNoMoneyText = "You don't have enough money.";

// Durations are texts in the design rows. A text that cannot be parsed counts as 0 seconds rather
// than throwing into a purchase, and a number too large for 64 bits is clamped; "3600" gives 3600.
int64_t WholeSeconds(const std::string& text) {
    try {
        return core::SaturatingCast<int64_t>(GameUtils::str2double(text));
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

void ShopItemMono::Describe(engine::Fields& fields) {
    fields("productID", productID_)("icon", icon_)("amount", amount_)("diamondButton", diamondButton_);
    fields("diamondsCost", diamondsCost_)("timerHolder", timerHolder_)("timerLabel", timerLabel_);
    fields("discountHolder", discountHolder_)("discountLabel", discountLabel_)("desc", desc_);
    fields("boosterDuration", boosterDuration_);
}

// The old connection is dropped before the new one is made, so one press raises the click event
// once however many times the item has been enabled.
void ShopItemMono::OnEnable() {
    bound_.Clear();
    if (diamondButton_)
        diamondButton_->OnClick.Connect(bound_, [this] { OnClick(); });
    Setup();
}

// Exceptions end here so that one bad row leaves only its own item unfilled; the window calls this
// in a loop over its items, and the rest must still be set up.
void ShopItemMono::Setup() {
    try {
        Fill();
    } catch (const std::exception& error) {
        core::Log::Error("EXCEMPTION IN SHOP ITEM: {}", productID_);
        core::Log::Error("{}", error.what());
    }
}

// Looks the row up again on each call, so the window can call it after a claim to show new booster
// times and profits. Without a row it throws before touching the widgets, and item_ stays null,
// which makes clicks on the item do nothing.
void ShopItemMono::Fill() {
    item_ = data::shop::get(productID_, true);
    if (!item_)
        throw std::runtime_error("no shop row " + productID_);
    SetSprite(icon_, UIManager::GetIcon(item_->icon));
    Adventure& adventure = Host().Playthrough();
    // Only a booster runs for a time, so only a booster shows one.
    if (boosterDuration_)
        SetShown(boosterDuration_->GetObject().Parent(), item_->type == "booster");
    if (item_->type == "currency") {
        SetText(amount_, core::FormatGeneral(item_->amount));
    } else if (item_->type == "booster") {
        // The timer holds the end of the booster as a moment in milliseconds, not a remaining
        // time: started at 1,000,000 and lasting 60,000, it ends at 1,060,000. Step subtracts the
        // current time from it.
        if (Booster* booster = adventure.GetBooster(item_->id); booster && booster->IsActive())
            timer_ = booster->GetStartedAtTime() + booster->GetDurationMS();
        // The lookup with true may return null, so a missing text gives an empty description; the
        // second lookup runs only once the row is known to exist.
        std::string text = local::shop::get(item_->value, true) ? local::shop::get(item_->value)->text : "";
        ReplaceAll(text, "{value}", core::FormatGeneral(item_->amount));
        ReplaceAll(text, "{min}", item_->duration);
        SetText(desc_, text);
        SetText(boosterDuration_, GameUtils::SecondsToTimeString(item_->duration, false));
    } else if (item_->type == "cash") {
        const auto* row = local::shop::get(item_->value + "cash", true);
        std::string text = row ? row->text : "";
        ReplaceAll(text, "{hour}", GameUtils::SecondsToTimeString(item_->duration, true));
        SetText(desc_, text);
        // The amount is not a fixed figure of the row but what the location would earn over the
        // row's duration, so it is worked out anew on each fill and written only for an unlocked
        // location.
        if (adventure.IsLocationUnlocked(item_->value))
            SetText(amount_, "+" + GameUtils::GetFormattedNumber(
                                       adventure.GetProfitFor(WholeSeconds(item_->duration), item_->value)));
    } else {
        core::Log::Error("UNKNOWN SHOP ITEM TYPE: {}", item_->type);
    }
    UpdateCost();
    UpdateDiscount();
}

void ShopItemMono::UpdateCost() {
    SetShown(diamondButton_, true);
    SetText(diamondsCost_, fmt::format("{}", item_ ? item_->diamond_cost : 0));
}

// A discount of 0 means no badge. The holder is optional, and its absence is logged only when the
// row does have a discount to show; a discount of 20 reads "+20%FREE".
void ShopItemMono::UpdateDiscount() {
    if (!item_)
        return;
    if (!discountHolder_) {
        if (item_->discount != 0)
            core::Log::Error("No discount gameobject for item: {}", item_->id);
        return;
    }
    SetShown(discountHolder_, item_->discount != 0);
    if (item_->discount != 0)
        SetText(discountLabel_, fmt::format("+{}%FREE", item_->discount));
}

// Compares the end moment with the clock on each step, so the label hides by itself when the
// booster runs out. With an end of 1,060,000 and a clock at 1,020,000, 40,000 milliseconds are
// left; a timer of 0 means no booster was found running.
void ShopItemMono::Step() {
    if (!timerHolder_)
        return;
    const int64_t remaining = timer_ - DeltaTime::TimeStampMS();
    const bool running = timer_ != 0 && remaining > 0;
    SetShown(timerHolder_, running);
    if (running)
        SetText(timerLabel_, GameUtils::MilisecondsToTimerFormat(remaining, 2));
}

void ShopItemMono::OnClick() {
    if (item_)
        OnShopItemClickedEvent.Raise(*item_);
}

void UIPopupShopReward::Describe(engine::Fields& fields) {
    fields("btnClaim", btnClaim_)("txtReward", txtReward_)("imgReward", imgReward_)("content", content_);
}

void UIPopupShopReward::SetContentShown(bool shown) {
    SetShown(content_ ? content_.Get() : &GetObject(), shown);
}

bool UIPopupShopReward::IsShowing() const {
    const engine::Object* content = content_ ? content_.Get() : &GetObject();
    return content->ActiveInHierarchy();
}

// Subscriptions from an earlier showing are cleared first, otherwise one press would also run the
// callback of a previous purchase. The button is locked before the content appears and unlocked by
// OnEndAnimation when the growth ends.
void UIPopupShopReward::Show(const std::string& icon, const std::string& amount,
                             std::function<void()> callback) {
    SetSprite(imgReward_, UIManager::GetIcon(icon + "_big"));
    SetText(txtReward_, amount);
    claim_.Clear();
    if (btnClaim_) {
        btnClaim_->OnClick.Connect(claim_, [this, callback = std::move(callback)] {
            if (!btnClaim_ || !btnClaim_->IsInteractable())
                return;
            // Locked before the callback runs, so a second press on the same showing stops at the
            // check above and cannot claim twice.
            btnClaim_->SetInteractable(false);
            SetContentShown(false);
            if (callback)
                callback();
        });
        btnClaim_->SetInteractable(false);
    }
    // The pop-up grows out of the item; only once it stands may the reward be claimed.
    SetContentShown(true);
    engine::Transform& shown = content_ ? content_->GetTransform() : GetTransform();
    // A tween still running from an earlier showing would fight over the scale and could unlock
    // the button early, so it is stopped before the scale is reset to 0.2.
    engine::Tweens::Kill(shown);
    shown.SetLocalScale(glm::vec3(0.2f));
    // The tween outlives this call, so it holds a reference that is tested on completion instead
    // of a bare this.
    engine::Ref<UIPopupShopReward> self(this);
    engine::Tweens::Scale(shown, 1.0f, kShowTime).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (self)
            self->OnEndAnimation();
    });
}

void UIPopupShopReward::OnEndAnimation() {
    if (btnClaim_)
        btnClaim_->SetInteractable(true);
}

void UIPopupNoMoney::Describe(engine::Fields& fields) {
    fields("btnCloseDarkness", btnCloseDarkness_)("btnClose", btnClose_)("btnOk", btnOk_)("btnToShop",
                                                                                          btnToShop_);
    fields("txtTitle", txtTitle_)("txtDescription", txtDescription_)("imgIcon", imgIcon_);
}

void UIPopupNoMoney::Wake() {
    if (btnOk_)
        Follow(btnOk_->OnClick, [this] { OnClickOkay(); });
    if (btnClose_)
        Follow(btnClose_->OnClick, [this] { OnClickClose(); });
    if (btnCloseDarkness_)
        Follow(btnCloseDarkness_->OnClick, [this] { OnClickClose(); });
}

void UIPopupNoMoney::Start() {
    if (auto* caption = CaptionOf(btnOk_ ? &btnOk_->GetObject() : nullptr))
        caption->SetText(GameUtils::GetLocalString("ok"));
}

// inShop tells where the pop-up was opened. In the shop the button leading there is hidden and OK
// scrolls to the diamonds instead; elsewhere the button is shown and OK just closes.
void UIPopupNoMoney::Show(bool inShop, const std::string& sprite) {
    inShop_ = inShop;
    SetText(txtTitle_, kNoMoneyTitle);
    SetText(txtDescription_, kNoMoneyText);
    SetSprite(imgIcon_, sprite);
    SetShown(btnToShop_, !inShop);
    if (!inShop && btnToShop_)
        btnToShop_->OnClick.Connect(toShop_, [this] { OnClickToShop(); });
    SetVisibility(true);
}

// Switches the children and leaves the pop-up's own object alone, so closing it this way does not
// disable this component. IsVisible can read the first child alone because they are switched
// together.
void UIPopupNoMoney::SetVisibility(bool visible) {
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i)
        GetObject().Child(i).SetActive(visible);
}

bool UIPopupNoMoney::IsVisible() const {
    return GetObject().ChildCount() > 0 && GetObject().Child(0).IsActive();
}

void UIPopupNoMoney::OnClickClose() {
    Host().PlaySound("window_action");
    SetVisibility(false);
}

void UIPopupNoMoney::OnClickOkay() {
    OnClickClose();
    if (!inShop_)
        return;
    if (UIManager* manager = UIManager::Instance())
        if (auto* shop = manager->GetWindow<ShopWindow>())
            shop->RollToDiamondPanel();
}

void UIPopupNoMoney::OnClickToShop() {
    if (UIManager* manager = UIManager::Instance())
        manager->ShowWindow(UIManager::WINDOW_SHOP);
}

void ShopWindow::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("panelCoins", panelCoins_)("panelCaps", panelCaps_)("txtDiamonds", txtDiamonds_)("txtCash",
                                                                                            txtCash_);
    fields("txtCoins", txtCoins_)("txtCaps", txtCaps_)("coinsCurrencyPanel", coinsCurrencyPanel_);
    fields("capsCurrencyPanel", capsCurrencyPanel_)("popupReward", popupReward_)("popupNoMoney",
                                                                                 popupNoMoney_);
}

// Checked before any diamonds are taken. A new reward type has to be added here as well as to the
// playthrough's granting, or its items are refused with a log entry.
bool ShopWindow::IsGrantable(const std::string& type) {
    return type == "currency" || type == "booster" || type == "cash" || type == "mana";
}

void ShopWindow::Wake() {
    Follow(ShopItemMono::OnShopItemClickedEvent, [this](const data::shop& item) { OnShopItemClicked(item); });
    items_.clear();
    for (ShopItemMono* item : GetObject().GetComponentsInChildren<ShopItemMono>())
        items_.emplace_back(item);
    // A reference set through the described fields wins; the search among the children only fills
    // an empty one.
    if (!popupReward_)
        popupReward_ =
            engine::Ref<UIPopupShopReward>(GetObject().GetComponentInChildren<UIPopupShopReward>());
    if (!popupNoMoney_)
        popupNoMoney_ = engine::Ref<UIPopupNoMoney>(GetObject().GetComponentInChildren<UIPopupNoMoney>());
    scrollRect_ = engine::Ref<engine::ScrollView>(
        GetObject().GetComponentInChildren<engine::ScrollView>(engine::Include::Inactive));
}

void ShopWindow::OnEnable() {
    DialogWindow::OnEnable();
    Setup();
}

// Hides the location panels first and then reveals those that apply, so the result does not depend
// on the earlier state. An unlocked location shows its balance at once, but its item panel needs a
// profit above 0: with the trader unlocked and earning nothing, only the coin balance appears.
void ShopWindow::Setup() {
    Adventure& adventure = Host().Playthrough();
    SetShown(panelCoins_, false);
    SetShown(panelCaps_, false);
    SetShown(coinsCurrencyPanel_, false);
    SetShown(capsCurrencyPanel_, false);
    if (adventure.IsLocationUnlocked("trader")) {
        SetShown(panelCoins_, adventure.CalculateProfitForLocation("trader") > 0);
        SetShown(coinsCurrencyPanel_, true);
    }
    if (adventure.IsLocationUnlocked("apocalypse")) {
        SetShown(panelCaps_, adventure.CalculateProfitForLocation("apocalypse") > 0);
        SetShown(capsCurrencyPanel_, true);
    }
    SetText(txtDiamonds_, GameUtils::GetFormattedNumber(adventure.GetCurrency("diamond")));
    SetText(txtCash_, GameUtils::GetFormattedNumber(adventure.GetCurrency("usd")));
    SetText(txtCoins_, GameUtils::GetFormattedNumber(adventure.GetCurrency("coin")));
    SetText(txtCaps_, GameUtils::GetFormattedNumber(adventure.GetCurrency("cap")));
    for (auto& item : items_)
        if (item)
            item->Setup();
}

void ShopWindow::OnShopItemClicked(const data::shop& item) {
    if (isRewardProcessing_ || !TakesClicks())
        return;
    // A row the playthrough cannot grant would take the diamonds for nothing.
    if (!IsGrantable(item.type)) {
        core::Log::Error("Shop item cannot be granted: {} of type {}", item.id, item.type);
        return;
    }
    Adventure& adventure = Host().Playthrough();
    if (adventure.CanRemoveCurrency(item.diamond_cost, "diamond")) {
        // Set before the charge and cleared in OnClaimReward, so clicks arriving while the reward
        // is on show are ignored.
        isRewardProcessing_ = true;
        adventure.RemoveCurrency(item.diamond_cost, "diamond");
        OnItemPurchased(item);
        return;
    }
    if (popupNoMoney_)
        popupNoMoney_->Show(true, UIManager::GetIconCurrency("diamond"));
}

void ShopWindow::OnItemPurchased(const data::shop& item) {
    Adventure& adventure = Host().Playthrough();
    Statistics::EVENT("buy_", item.id, false);
    // The pop-up shows the amount returned here, which is what was granted, not the amount written
    // in the row.
    const auto reward =
        adventure.ProcessReward(item.id, item.type, item.value, item.amount, WholeSeconds(item.duration));
    // Saved before the pop-up opens, so the charge and the reward are stored together even if the
    // player never presses claim.
    adventure.Save();
    engine::Ref<ShopWindow> self(this);
    // Without a pop-up there is nobody to call back, so the claim is made directly; otherwise the
    // processing flag would stay set and block further purchases.
    if (popupReward_)
        popupReward_->Show(item.icon, GameUtils::GetFormattedNumber(reward.amount), [self] {
            if (self)
                self->OnClaimReward();
        });
    else
        OnClaimReward();
}

void ShopWindow::OnClaimReward() {
    Setup();
    isRewardProcessing_ = false;
}

void ShopWindow::RollToDiamondPanel() {
    if (scrollRect_)
        scrollRect_->SetNormalizedPosition({0.0f, 1.0f});
}

} // namespace ui
