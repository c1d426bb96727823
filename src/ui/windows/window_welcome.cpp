/*
 * Carries the welcome-back reward from its amount to its payout. Setup() stores the sum, and
 * Money() applies the factor in force for both the label and the credit. The main button either
 * offers a video or claims, as claimMode_ says. DoubleReward(), through its callback, and
 * OnInstantXClicked() lead to Multiply(), which sets the factor and turns the button to claiming;
 * GetReward() credits the sum and clears it. A video may pay out after the window has closed, so
 * OnEnable() works out the mode from multiplier_.
 */
#include "ui/windows/window_welcome.h"

#include "core/numeric.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "state/delta_time.h"
#include "state/statistics.h"
#include "tables/data_settings.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "ui/ui_host.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

namespace ui {
namespace {

void Replace(std::string& text, std::string_view key, const std::string& value) {
    // The search goes on after the inserted value, so a value that contains the key is not
    // replaced again.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

void Show(engine::Object* object, bool on) {
    if (object)
        object->SetActive(on);
}

} // namespace

void WindowWelcome::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("timeLabel", timeLabel_)("rewardLabel", rewardLabel_)("rewardImage", rewardImage_);
    fields("txtRewardBonusOffline", txtRewardBonusOffline_)("btnGetReward", btnGetReward_);
    fields("txtBtnGetReward", txtBtnGetReward_)("btnDoubleRewardHolder", btnDoubleRewardHolder_);
    fields("btnClaimRewardHolder", btnClaimRewardHolder_)("btnInstantXHolder", btnInstantXHolder_);
    fields("btnInstantX", btnInstantX_)("adXText", adXText_)("instantXText", instantXText_);
    fields("instantXTextCost", instantXTextCost_)("btnLoadingCancel", btnLoadingCancel_);
    fields("cancelLabel", cancelLabel_);
}

std::string WindowWelcome::AwayText(int64_t offlineSeconds, int64_t maxHours) {
    // Seconds are cut to whole minutes and raised to at least one: 59 gives 0 and then 1, which
    // takes the minutes sentence. 5400 gives 90 minutes, so 1 hour and 30 minutes and the combined
    // sentence; 7200 leaves 0 minutes and takes the hours one.
    const int64_t totalMinutes = std::max<int64_t>(offlineSeconds / 60, 1);
    const int64_t hours = totalMinutes / 60;
    const int64_t minutes = totalMinutes - hours * 60;
    const char* id =
        hours > 0 ? (minutes > 0 ? "welcome_fourth_hm" : "welcome_fourth_hours") : "welcome_fourth_minutes";
    std::string text = GameUtils::GetLocalString(id);
    Replace(text, "{hours}", fmt::format("{}", hours));
    Replace(text, "{min}", fmt::format("{}", minutes));
    Replace(text, "{hoursmax}", fmt::format("{}", maxHours));
    return text;
}

void WindowWelcome::Setup(double money, double bonusMoney, int64_t offlineTime) {
    Adventure& adventure = Host().Playthrough();
    const int64_t maxHours = adventure.GetDeltaTime().GetMaxAwaySec() / 3600;
    // multiplier_ is left alone here, so a factor earned and not yet claimed also applies to the
    // new sum.
    base_ = money + bonusMoney;
    ShowMoney(Money());
    if (rewardImage_)
        rewardImage_->SetSprite(UIManager::GetIconCurrency());
    if (txtRewardBonusOffline_)
        txtRewardBonusOffline_->SetText(
            bonusMoney > 0 ? fmt::format("+ extra {} offline", GameUtils::GetFormattedNumber(bonusMoney))
                           : "");
    if (btnGetReward_)
        btnGetReward_->SetInteractable(true);
    if (timeLabel_)
        timeLabel_->SetText(AwayText(offlineTime, maxHours));
}

void WindowWelcome::ShowMoney(double value) {
    if (rewardLabel_)
        rewardLabel_->SetText(GameUtils::GetFormattedNumber(value));
}

void WindowWelcome::OnEnable() {
    DialogWindow::OnEnable();
    Bind(btnLoadingCancel_.Get(), [this] { CancelLoad(); });
    Bind(btnInstantX_.Get(), [this] { OnInstantXClicked(); });
    if (!txtBtnGetReward_ && btnGetReward_)
        txtBtnGetReward_ = engine::Ref<engine::Label>(
            btnGetReward_->GetObject().GetComponentInChildren<engine::Label>(engine::Include::Inactive));
    // A multiplication earned in an earlier opening is not offered again.
    if (multiplier_ > 1)
        SetupButtonAsClaim();
    else
        SetupButtonAsX2();
    ShowMoney(Money());
    Statistics::EVENT_ACC(Statistics::ACC_WINDOW_WELCOME, 1, true);
}

void WindowWelcome::OnDisable() {
    DialogWindow::OnDisable();
    mainButton_.Clear();
    if (btnLoadingCancel_)
        btnLoadingCancel_->GetObject().SetActive(false);
}

void WindowWelcome::SetupButtonAsX2() {
    claimMode_ = false;
    Show(btnClaimRewardHolder_.Get(), false);
    Show(btnDoubleRewardHolder_.Get(), true);
    Show(btnInstantXHolder_.Get(), true);
    mainButton_.Clear();
    // Both modes share btnGetReward_, so this handler tests the flag and ignores clicks once the
    // button claims; otherwise one click could claim and start a video together.
    Bind(btnGetReward_.Get(), [this] {
        if (!claimMode_)
            DoubleReward();
    });
    if (instantXTextCost_)
        instantXTextCost_->SetText(fmt::format("{}", data::general::offline::x_cost));
    if (instantXText_)
        instantXText_->SetText(fmt::format("X{}", data::general::offline::x));
    if (adXText_)
        adXText_->SetText(fmt::format("X{}", data::general::offline::ad_x));
}

void WindowWelcome::SetupButtonAsClaim() {
    claimMode_ = true;
    Show(btnClaimRewardHolder_.Get(), true);
    Show(btnDoubleRewardHolder_.Get(), false);
    Show(btnInstantXHolder_.Get(), false);
    // For one video both DoubleReward() and Multiply() come here; clearing first leaves one claim
    // handler connected, not two.
    mainButton_.Clear();
    if (btnGetReward_)
        btnGetReward_->OnClick.Connect(mainButton_, [this] {
            if (TakesClicks() && claimMode_)
                GetReward();
        });
    if (txtBtnGetReward_)
        txtBtnGetReward_->SetText(GameUtils::GetLocalString("claim"));
}

void WindowWelcome::DoubleReward() {
    if (Host().HasRewarded()) {
        // The button turns to claiming before the video plays, so it cannot start a second one.
        // The callback tests its reference because the window may be gone when the video pays out.
        SetupButtonAsClaim();
        engine::Ref<WindowWelcome> self(this);
        Host().ShowRewarded([self] {
            if (self)
                self->OnRewardedCompleted(true);
        });
        Statistics::EVENT(Statistics::ADS_DOUBLE_WATCHED, false);
        disable_ = Run(DisableButtonFor(3));
        return;
    }
    // No video is ready: btnLoadingCancel_ is shown but locked, and the wait below either calls
    // this method again once a video is there or unlocks the button after 5 seconds.
    Show(cancelLabel_ ? &cancelLabel_->GetObject() : nullptr, false);
    if (btnLoadingCancel_) {
        btnLoadingCancel_->SetInteractable(false);
        btnLoadingCancel_->GetObject().SetActive(true);
    }
    wait_ = Run(WaitForAdsWithTimer(5));
}

engine::Routine WindowWelcome::WaitForAdsWithTimer(float time) {
    for (double elapsed = 0;; elapsed += Time().delta) {
        co_await engine::EndOfFrame();
        if (elapsed >= time) {
            Show(cancelLabel_ ? &cancelLabel_->GetObject() : nullptr, true);
            if (btnLoadingCancel_)
                btnLoadingCancel_->SetInteractable(true);
            co_return;
        }
        if (Host().HasRewarded()) {
            if (btnLoadingCancel_)
                btnLoadingCancel_->GetObject().SetActive(false);
            DoubleReward();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void WindowWelcome::CancelLoad() {
    // WaitForAdsWithTimer() unlocks this button as its last step, so there is no wait left to stop
    // here.
    if (btnLoadingCancel_)
        btnLoadingCancel_->GetObject().SetActive(false);
    Statistics::EVENT(Statistics::ADS_ADNEEDED, false);
}

engine::Routine WindowWelcome::DisableButtonFor(float time) {
    if (btnGetReward_)
        btnGetReward_->SetInteractable(false);
    co_await engine::Seconds(time);
    if (btnGetReward_)
        btnGetReward_->SetInteractable(true);
}

void WindowWelcome::OnRewardedCompleted(bool reward) {
    Host().Playthrough().Collect("ad", "", 1);
    // Ending the pause from DisableButtonFor() lets the player claim at once instead of after its
    // 3 seconds.
    if (IsActiveAndEnabled())
        Stop(disable_);
    if (btnGetReward_)
        btnGetReward_->SetInteractable(true);
    if (reward)
        Multiply(data::general::offline::ad_x);
}

void WindowWelcome::OnInstantXClicked() {
    Adventure& adventure = Host().Playthrough();
    const double cost = data::general::offline::x_cost;
    // Claim mode means a factor is already earned or a video has been started, so a late click
    // costs no diamonds.
    if (claimMode_)
        return;
    if (!adventure.CanRemoveCurrency(cost, "diamond")) {
        Host().PlaySound("click");
        if (UIManager* manager = UIManager::Instance()) {
            manager->CloseWindow(UIManager::WINDOW_WELCOME);
            manager->ShowWindow(UIManager::WINDOW_SHOP);
        }
        return;
    }
    adventure.RemoveCurrency(cost, "diamond");
    Multiply(data::general::offline::x);
    Statistics::EVENT_ACC(Statistics::ACC_DIAMOND_SPEND_OFFLINE, 1, true);
}

void WindowWelcome::Multiply(int multiplier) {
    // Read before the factor changes, as the count starts from it. The factor is replaced, not
    // compounded: with base_ at 100 and a first factor of 3 the label runs from 100 to 300. Values
    // under 1 become 1, so a claim does not fall below base_.
    const double old = Money();
    multiplier_ = std::max(multiplier, 1);
    // A closed window keeps the new factor, and OnEnable() shows it at the next opening.
    if (!IsActiveAndEnabled())
        return;
    SetupButtonAsClaim();
    Stop(countUp_);
    countUp_ = Run(IncreaseMoneyAnimation(old, Money(), 1));
}

engine::Routine WindowWelcome::IncreaseMoneyAnimation(double from, double to, float time) {
    for (double t = 0; t < time; t += Time().delta) {
        ShowMoney(GameUtils::Lerp(from, to, static_cast<float>(t / time)));
        co_await engine::NextFrame();
    }
    // The loop ends before the fraction reaches 1, so the exact sum is written last.
    ShowMoney(to);
}

void WindowWelcome::GetReward() {
    Adventure& adventure = Host().Playthrough();
    const double money = Money();
    adventure.GetDeltaTime().ResetOfflineTime();
    adventure.AddCurrency(money, adventure.GetCurrentLocationCurrency());
    // With the sum cleared, another call credits 0; the factor returns to 1 so that the next
    // opening offers a multiplication again.
    base_ = 0;
    multiplier_ = 1;
    CloseSelf();
    if (btnGetReward_)
        Host().FlyCurrency(btnGetReward_->GetObject(), money, adventure.GetCurrentLocationCurrency(), 4);
}

} // namespace ui
