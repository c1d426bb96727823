#pragma once

#include "ui/windows/dialog_window.h"

#include <cstdint>
#include <vector>

namespace ui {

class ManaMono;

/// The no-energy window: a ladder of energy gifts, one per watched video, with a rest after the last step,
/// and a full refill for diamonds. It borrows the HUD's mana bar while it is open.
class WindowNoMana final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    void OnFullClick();
    void OnClickClose() override;
    void OnClickOk();
    void OnClickAds();
    /// The video earned its reward; also when it arrives after the window closed.
    void GetAdReward();

    int LadderStep() const { return iter_; }
    bool IsWaitingForAds() const { return waitingForAds_; }

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step() override;

private:
    void SetActivePart();
    void UpdateAdsButton();
    void UpdateAdsTextButton();
    void UpdateAdsTimer();
    void GrantStep();
    void FindAdsLabel();

    engine::Ref<engine::Button> btnAds_;
    engine::Ref<engine::Button> btnFull_;
    engine::Ref<engine::Label> txtTitle_;
    engine::Ref<engine::Label> txtDescription_;
    std::vector<engine::Ref<engine::Object>> parts_;
    engine::Ref<engine::Label> txtFullCost_;
    engine::Ref<ManaMono> manaMono_;
    engine::Ref<engine::Label> buttonAdsLabel_;
    core::Subscriptions adsButton_;
    std::vector<int> bonuses_;
    int iter_ = 0;
    bool waitingForAds_ = false;
    int adsDelay_ = 0;
    int64_t lastWatchedAdsTime_ = 0;
    int64_t nextWatchAdsTime_ = 0;
};

} // namespace ui
