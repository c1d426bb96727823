/*
 * Shows the purchase side of the current business: the upgrade panel with its multiplier button,
 * and the message over a business that is not open yet. UIBuyBusinessPanel is passive: others push
 * values through its setters, and its clicks go to the main controller. LockMessageMono polls
 * instead: Step derives a state from the current business, Show lays out the widgets for it, and
 * OnClickButton acts on the state last derived. Widgets may be left unset, so they are tested
 * before use.
 */
#include "ui/hud/buy_panel.h"

#include "city/business_mono.h"
#include "city/charging_animation.h"
#include "city/main_controller.h"
#include "city/sound_player.h"
#include "core/numeric.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/tutorial.h"
#include "tables/data_settings.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "tables/time_text.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/ui_host.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/widgets/pressed_look.h"
#include "ui/widgets/progress_bars.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

namespace ui {

// The number comes back in two parts, digits and a name for its size, which are joined without a
// blank.
std::string PriceText(double price) {
    std::string digits, name;
    GameUtils::ConvertNumber(price, digits, name);
    return digits + name;
}

// The multiplier is only compared with 1. For other values the label shows the count instead: a
// count of 25 reads "x 25" with "(max)" on a second line.
void MultiplierMono::ActivateWithAnimation(int multiplier, int count) {
    if (multiplier == 1) {
        if (txtLabel_)
            txtLabel_->SetText("x 1");
        SetButtonState(0);
    } else {
        if (txtLabel_)
            txtLabel_->SetText(fmt::format("x {}\n(max)", count));
        SetButtonState(1);
    }
}

void MultiplierMono::SetButtonState(int state) {
    const bool max = state == 1;
    const std::string normal = max ? "buttonred_unpressed" : "buttonblue_unpressed";
    const std::string pressed = max ? "buttonred_pressed" : "buttonblue_pressed";
    // PressedLook gets both sprites so that it can swap them; setting the image directly is the
    // fallback and has no pressed picture.
    if (auto* look = GetComponent<PressedLook>())
        look->SetSprites(normal, pressed);
    else if (imgButton_)
        imgButton_->SetSprite(normal);
    if (txtBuy_)
        txtBuy_->SetColour(max ? TextColours::Orange : TextColours::Blue);
}

void UIBuyBusinessPanel::Describe(engine::Fields& fields) {
    fields("txtBusinessLevel", txtBusinessLevel_)("txtLevelUp", txtLevelUp_)("imgBusiness", imgBusiness_);
    fields("btnUpgrade", btnUpgrade_)("txtUpgradeCost", txtUpgradeCost_)("imgCurrency", imgCurrency_);
    fields("commonBuyButtonHolder", commonBuyButtonHolder_)("maxBuyButtonHolder", maxBuyButtonHolder_);
    fields("mulButton", mulButton_)("holder", holder_)("progress", progress_)("txtProgress", txtProgress_);
}

void UIBuyBusinessPanel::Wake() {
    // Inactive children are searched too, so the multiplier is found even while its button is
    // hidden. This must come before Start, which connects to its click.
    if (mulButton_)
        multiplier_ = engine::Ref<MultiplierMono>(
            mulButton_->GetComponentInChildren<MultiplierMono>(engine::Include::Inactive));
}

void UIBuyBusinessPanel::Start() {
    // The handlers capture nothing and look the controller up at the click, so they do not depend
    // on it existing yet when this panel starts.
    if (btnUpgrade_)
        Follow(btnUpgrade_->OnClick, [] {
            if (auto* main = city::MainController::Instance())
                main->BuyBusiness();
        });
    if (multiplier_ && multiplier_->GetButton())
        Follow(multiplier_->GetButton()->OnClick, [] {
            if (auto* main = city::MainController::Instance())
                main->ToggleNextBuyMultiplier();
        });
}

// Sets the look along with the function: the label is green while a purchase is possible and gray
// otherwise.
void UIBuyBusinessPanel::SetBuyButton(bool interactable) {
    if (btnUpgrade_)
        btnUpgrade_->SetInteractable(interactable);
    if (txtLevelUp_)
        txtLevelUp_->SetColour(interactable ? TextColours::Green : TextColours::Gray);
}

void UIBuyBusinessPanel::SetMultiplier(int multiplier, double price, int count) {
    if (txtUpgradeCost_)
        txtUpgradeCost_->SetText(PriceText(price));
    if (multiplier_)
        multiplier_->ActivateWithAnimation(multiplier, count);
}

void UIBuyBusinessPanel::SetButtonHolder(bool shown) {
    // Without a holder the panel's own object is switched, and this component with it.
    engine::Object& panel = holder_ ? *holder_.Get() : GetObject();
    panel.SetActive(shown);
}

void UIBuyBusinessPanel::SetNameButton(const std::string& name) {
    if (btnUpgrade_)
        btnUpgrade_->GetObject().SetName(name);
}

void UIBuyBusinessPanel::AnimateBusinessIcon() {
    auto* pulse = city::ChargingAnimation::Instance();
    if (!pulse || !imgBusiness_)
        return;
    // A pulse still running is stopped first, so quick repeated calls do not stack one punch on
    // another.
    pulse->StopTweenAnimation(imgBusiness_->GetTransform());
    pulse->PlayTweenAnimation(city::ChargingAnimation::DotAnimations::PunchScale,
                              imgBusiness_->GetTransform(), 0.3f);
}

void UIBuyBusinessPanel::UpdateButtons(Business& business) {
    // The two holders are exact opposites, and the multiplier button goes with the common one: at
    // the top level there is nothing left to multiply.
    const bool max = business.IsMaxLevel();
    if (maxBuyButtonHolder_)
        maxBuyButtonHolder_->SetActive(max);
    if (commonBuyButtonHolder_)
        commonBuyButtonHolder_->SetActive(!max);
    if (mulButton_)
        mulButton_->SetActive(!max);
}

void UIBuyBusinessPanel::SetBusinessIcon(const std::string& businessId) {
    if (imgBusiness_)
        imgBusiness_->SetSprite(UIManager::GetIconBusiness(businessId));
}

void UIBuyBusinessPanel::SetCurrencyIcon(const std::string& currency) {
    if (imgCurrency_)
        imgCurrency_->SetSprite(UIManager::GetIconCurrency(currency));
}

// With 30 reached of 50 needed the text is "30/50" and the bar takes the caller's fraction as it
// is; with 0 needed the fraction is ignored.
void UIBuyBusinessPanel::SetProgress(int level, int reached, int needed, float fraction) {
    if (txtBusinessLevel_)
        txtBusinessLevel_->SetText(fmt::format("{}", level));
    // Past the last milestone there is no next star: the bar stays full.
    const bool allReached = needed <= 0;
    if (progress_)
        progress_->SetValue(allReached ? 1.0f : fraction);
    if (txtProgress_)
        txtProgress_->SetText(allReached ? GameUtils::GetLocalString("all_stars")
                                         : fmt::format("{}/{}", reached, needed));
}

void LockMessageMono::Describe(engine::Fields& fields) {
    fields("btnActivateBusiness", btnActivateBusiness_)("imgIconBusinessRight", imgIconBusinessRight_);
    fields("imgIconBusinessLeft", imgIconBusinessLeft_)("imgHurryCurrency", imgHurryCurrency_);
    fields("txtHurryCost", txtHurryCost_)("txtButtonMain", txtButtonMain_)("txtTimer", txtTimer_);
    fields("txtTop", txtTop_)("groupCurrency", groupCurrency_)("imgCurrency", imgCurrency_);
    fields("txtCurrency", txtCurrency_)("txtBuy", txtBuy_);
}

void LockMessageMono::OnEnable() {
    SetShown(groupCurrency_, false);
    // The object can be enabled many times. Without dropping the earlier connection, one click
    // would run OnClickButton once for each time it was enabled.
    clicks_.Clear();
    if (btnActivateBusiness_)
        btnActivateBusiness_->OnClick.Connect(clicks_, [this] { OnClickButton(); });
}

void LockMessageMono::SetActivateCost(double cost) {
    // Kept beyond the label: while the business is for sale, Show tests the balance against this
    // cost, so it has to be set for the current business first.
    activateCost_ = cost;
    SetShown(txtButtonMain_, false);
    SetShown(groupCurrency_, true);
    if (imgCurrency_)
        imgCurrency_->SetSprite(UIManager::GetIconCurrencySmall());
    if (txtCurrency_)
        txtCurrency_->SetText(PriceText(cost));
    if (txtBuy_)
        txtBuy_->SetText(GameUtils::GetLocalString("buy"));
}

// The minimum cost plus one for each full step of seconds left. With a step of 60, 150000 ms are
// 150 seconds, or 2 full steps, so the cost is the minimum plus 2; 59 seconds add nothing.
int LockMessageMono::HurryCostFor(int64_t leftMilliseconds) {
    int cost = data::general::business::hurry_cost_min;
    const int64_t step = data::general::business::hurry_cost_del;
    // A step of 0 in the settings means the minimum alone, and avoids a division by zero.
    if (step != 0) {
        const int64_t extra = (leftMilliseconds / 1000) / step;
        if (extra >= 1)
            cost += core::SaturatingCast<int>(static_cast<double>(extra));
    }
    return cost;
}

// The state is worked out afresh on each step, so changes made elsewhere show up without a
// notification. With no current business the last state and look remain.
void LockMessageMono::Step() {
    auto* main = city::MainController::Instance();
    city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
    Business* business = shop ? shop->Get() : nullptr;
    if (!business)
        return;
    // Activated at level 0 is tested first, because the plain IsActivated test further down would
    // take it for an opened business.
    if (business->IsActivated() && business->GetLevel() == 0)
        state_ = eState::ReadyToOpen;
    else if (business->IsActivating())
        state_ = eState::WaitingManagers;
    else if (business->IsActivated())
        state_ = eState::Opened;
    else
        state_ = eState::ReadyToBuy;
    Show(*business);
}

void LockMessageMono::Show(Business& business) {
    const std::string icon = UIManager::GetIconBusiness(business.GetID());
    if (imgIconBusinessRight_)
        imgIconBusinessRight_->SetSprite(icon);
    if (imgIconBusinessLeft_)
        imgIconBusinessLeft_->SetSprite(icon);
    Adventure& game = Host().Playthrough();
    switch (state_) {
    // Each case sets the visibility of the widgets it shares with the others, since they still
    // stand as the previous state left them.
    case eState::ReadyToOpen:
        SetShown(btnActivateBusiness_, true);
        if (btnActivateBusiness_)
            btnActivateBusiness_->SetInteractable(true);
        SetShown(imgHurryCurrency_, false);
        SetShown(imgIconBusinessLeft_, true);
        SetShown(imgIconBusinessRight_, true);
        SetShown(txtTop_, true);
        if (txtTop_)
            txtTop_->SetText("Managers are ready to start!");
        SetShown(txtButtonMain_, true);
        if (txtButtonMain_)
            txtButtonMain_->SetText("OPEN BUSINESS!");
        SetShown(txtBuy_, false);
        SetShown(groupCurrency_, false);
        SetShown(txtTimer_, false);
        break;
    case eState::WaitingManagers:
        ShowWaiting(business);
        break;
    case eState::ReadyToBuy: {
        SetShown(imgHurryCurrency_, false);
        SetShown(imgIconBusinessLeft_, true);
        SetShown(imgIconBusinessRight_, true);
        SetShown(txtTop_, true);
        SetShown(txtTimer_, false);
        SetShown(btnActivateBusiness_, true);
        SetShown(txtBuy_, true);
        SetShown(groupCurrency_, true);
        SetShown(txtButtonMain_, false);
        // The title row can be missing for a business, hence the fixed text below.
        const local::business* row = local::business::get(business.GetID());
        if (txtTop_)
            txtTop_->SetText(row ? row->title : std::string("This business is for sale"));
        // Tested again on each step, so the button wakes up as soon as the location's currency
        // covers the cost.
        if (btnActivateBusiness_)
            btnActivateBusiness_->SetInteractable(
                game.CanRemoveCurrency(activateCost_, game.GetCurrentLocationCurrency()));
        break;
    }
    // Apart from the icons set above, an opened business changes no widget.
    case eState::Opened:
        break;
    }
}

void LockMessageMono::ShowWaiting(Business& business) {
    Adventure& game = Host().Playthrough();
    SetShown(imgHurryCurrency_, true);
    SetShown(imgIconBusinessRight_, false);
    SetShown(txtTop_, true);
    if (txtTop_)
        txtTop_->SetText("Looking for the best managers");
    SetShown(txtTimer_, true);
    // Until this tutorial task is completed the player can only watch the timer: the other branch
    // hides the button, the price and the icons, including the diamond icon shown just above.
    if (game.GetTutorial().IsTaskCompleted("tutor_5.4")) {
        SetShown(btnActivateBusiness_, true);
        SetShown(imgIconBusinessLeft_, true);
        SetShown(txtButtonMain_, true);
        SetShown(txtBuy_, false);
        SetShown(groupCurrency_, false);
        if (txtHurryCost_)
            txtHurryCost_->SetText(fmt::format("{}", hurryCost_));
        if (btnActivateBusiness_)
            btnActivateBusiness_->SetInteractable(game.CanRemoveCurrency(hurryCost_, "diamond"));
        if (txtButtonMain_)
            txtButtonMain_->SetText("HURRY THEM UP!");
    } else {
        SetShown(imgHurryCurrency_, false);
        SetShown(btnActivateBusiness_, false);
        SetShown(txtButtonMain_, false);
        SetShown(txtBuy_, false);
        SetShown(groupCurrency_, false);
        SetShown(imgIconBusinessLeft_, false);
        SetShown(imgIconBusinessRight_, false);
    }
    const int64_t left = business.GetActivationLeftTime();
    // The price is stored because Hurry charges it on a later click, and the next pass of this
    // method shows it. It drops as time runs down, and is 0 during this one tutorial step.
    hurryCost_ = TutorialQueries::IsActiveTutorialIs("tutor_8.056") ? 0 : HurryCostFor(left);
    // 125000 ms left shows as "02:05".
    if (txtTimer_)
        txtTimer_->SetText(GameUtils::MilisecondsToTimerFormat(left, 2));
}

// Takes unset references quietly, so the layouts above can list their widgets without testing each
// one.
void LockMessageMono::SetShown(const engine::Ref<engine::Object>& object, bool shown) const {
    if (object)
        object->SetActive(shown);
}

void LockMessageMono::OnClickButton() {
    // The click is reported by the object's name before the action runs, as the action may change
    // the state and the panel.
    if (btnActivateBusiness_)
        ButtonClickNotify::Notify(btnActivateBusiness_->GetObject().Name());
    switch (state_) {
    case eState::ReadyToBuy:
        BuyBusiness();
        break;
    case eState::WaitingManagers:
        Hurry();
        break;
    case eState::ReadyToOpen:
        Open();
        break;
    case eState::Opened:
        break;
    }
}

// The cost is not tested here; the button is interactable only while it can be paid. The lock is
// checked after the purchase so that it sees the new state of the business.
void LockMessageMono::BuyBusiness() {
    if (auto* main = city::MainController::Instance()) {
        main->BuyBusiness();
        main->CheckBusinessLock();
    }
}

void LockMessageMono::Hurry() {
    Adventure& game = Host().Playthrough();
    // Tested again at the click, since the balance may have changed after the button was last
    // updated.
    if (!game.CanRemoveCurrency(hurryCost_, "diamond"))
        return;
    if (auto* sounds = city::SoundPlayController::Instance())
        sounds->PlayRandomDiamondSound();
    auto* main = city::MainController::Instance();
    city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
    // Must stay ahead of the payment: without a business to hurry no diamonds may be taken.
    if (!shop || !shop->Get())
        return;
    game.RemoveCurrency(hurryCost_, "diamond");
    shop->Get()->HurryActivation();
    // Saved after both the payment and the hurried activation, so the stored game holds the two
    // together.
    game.Save();
    Open();
}

void LockMessageMono::Open() {
    auto* main = city::MainController::Instance();
    city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
    // A shop can only have come from a controller, so this test also covers `main` below.
    if (!shop || !shop->Get())
        return;
    main->UpgradeBusiness(*shop->Get(), 1, 0);
    main->CheckBusinessLock();
    // Set at once, so another click before the next Step finds nothing to do; that Step then
    // derives the state from the business again.
    state_ = eState::Opened;
}

} // namespace ui
