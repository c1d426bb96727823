#pragma once

#include "ui/windows/dialog_window.h"

#include <cstdint>
#include <string>

namespace ui {

/// The welcome-back window: hands over what the location earned while the player was away, unchanged,
/// multiplied once by a video, or multiplied once for diamonds.
class WindowWelcome final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    void Setup(double money, double bonusMoney, int64_t offlineTime);
    void OnInstantXClicked();
    void DoubleReward();
    void GetReward();
    void CancelLoad();
    void OnClickClose() override { GetReward(); }
    void OnRewardedCompleted(bool reward);

    /// The amount a claim credits now.
    double Money() const { return base_ * multiplier_; }
    bool IsClaimMode() const { return claimMode_; }

    /// The away-time sentence: whole hours and whole minutes, never under one minute.
    static std::string AwayText(int64_t offlineSeconds, int64_t maxHours);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupButtonAsX2();
    void SetupButtonAsClaim();
    void Multiply(int multiplier);
    void ShowMoney(double value);
    engine::Routine WaitForAdsWithTimer(float time);
    engine::Routine DisableButtonFor(float time);
    engine::Routine IncreaseMoneyAnimation(double from, double to, float time);

    engine::Ref<engine::Label> timeLabel_;
    engine::Ref<engine::Label> rewardLabel_;
    engine::Ref<engine::Image> rewardImage_;
    engine::Ref<engine::Label> txtRewardBonusOffline_;
    engine::Ref<engine::Button> btnGetReward_;
    engine::Ref<engine::Label> txtBtnGetReward_;
    engine::Ref<engine::Object> btnDoubleRewardHolder_;
    engine::Ref<engine::Object> btnClaimRewardHolder_;
    engine::Ref<engine::Object> btnInstantXHolder_;
    engine::Ref<engine::Button> btnInstantX_;
    engine::Ref<engine::Label> adXText_;
    engine::Ref<engine::Label> instantXText_;
    engine::Ref<engine::Label> instantXTextCost_;
    engine::Ref<engine::Button> btnLoadingCancel_;
    engine::Ref<engine::Label> cancelLabel_;

    // The amount before any multiplication and the multiplication already earned; both stay until the
    // claim, so a window closed without one, or a video that pays out late, loses nothing.
    double base_ = 0;
    int multiplier_ = 1;
    bool claimMode_ = false;
    core::Subscriptions mainButton_;
    engine::RoutineHandle disable_;
    engine::RoutineHandle countUp_;
    engine::RoutineHandle wait_;
};

} // namespace ui
