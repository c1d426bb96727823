/*
 * Runs the window that offers mana, either in steps for watching rewarded ads or as a full refill
 * for diamonds. The index of the next ad step is read from Mana on opening, and is written back
 * with the time when a step is granted, so progress outlives the window. Once the steps are used
 * up, the ad button turns into a countdown, and when that ends the steps start over. A change to
 * the step or the waiting state needs SetActivePart and UpdateAdsButton after it, or the markers
 * and the button show the old state.
 */
#include "ui/windows/window_no_mana.h"

#include "core/log.h"
#include "core/numeric.h"
#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "state/delta_time.h"
#include "state/mana.h"
#include "state/statistics.h"
#include "tables/data_settings.h"
#include "tables/local_tables.h"
#include "tables/time_text.h"
#include "ui/hud/hud_counters.h"
#include "ui/ui_host.h"
#include "ui/widgets/view_parts.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

namespace ui {

void WindowNoMana::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("btnAds", btnAds_)("btnFull", btnFull_)("txtTitle", txtTitle_)("txtDescription", txtDescription_);
    fields("parts", parts_)("txtFullCost", txtFullCost_)("manaMono", manaMono_);
}

void WindowNoMana::Wake() {
    SetText(txtFullCost_, fmt::format("{}", data::general::noenergy::full_cost));
    FindAdsLabel();
}

// Called from both Wake and OnEnable, and searches only while the label has not been found.
void WindowNoMana::FindAdsLabel() {
    if (!buttonAdsLabel_ && btnAds_)
        buttonAdsLabel_ = engine::Ref<engine::Label>(CaptionOf(&btnAds_->GetObject()));
}

void WindowNoMana::OnEnable() {
    DialogWindow::OnEnable();
    Bind(btnFull_.Get(), [this] { OnFullClick(); });
    FindAdsLabel();
    SetText(txtTitle_, GameUtils::GetLocalString("nomana_title"));
    SetText(txtDescription_, GameUtils::GetLocalString("nomana_message"));
    SetShown(btnAds_, true);
    Mana& mana = Host().Playthrough().GetMana();
    bonuses_ = data::general::noenergy::ad_amount;
    iter_ = mana.LastBonusForAds;
    lastWatchedAdsTime_ = mana.LastWatchedAdsTime;
    adsDelay_ = data::general::noenergy::ad_delay;
    // An index past the last amount means all steps were used. Elapsed time is in whole seconds:
    // with a delay of 60, 60.9 s counts as 60 and takes the waiting branch, where the timer finds
    // no time left and ends the wait at once.
    if (iter_ >= static_cast<int>(bonuses_.size())) {
        const int64_t elapsed = (DeltaTime::TimeStampMS() - lastWatchedAdsTime_) / 1000;
        if (elapsed > adsDelay_) {
            iter_ = 0;
            waitingForAds_ = false;
        } else {
            // Seconds become milliseconds, widened first so that the product can't overflow an
            // int.
            nextWatchAdsTime_ = lastWatchedAdsTime_ + static_cast<int64_t>(adsDelay_) * 1000;
            core::Log::Info("WINDOW NO ENERGY: Next Time For Ads: {}", nextWatchAdsTime_);
            waitingForAds_ = true;
        }
    }
    SetActivePart();
    UpdateAdsButton();
    if (!Host().HasRewarded())
        Statistics::EVENT(Statistics::ADS_ADNEEDED, false);
    if (manaMono_ && GetObject().Parent())
        manaMono_->DoPlayAnimation(*GetObject().Parent());
    Statistics::EVENT_ACC(Statistics::ACC_WINDOW_NOMANA, 1, true);
}

void WindowNoMana::OnDisable() {
    DialogWindow::OnDisable();
    // The click handler lives only while the window is open; OnEnable connects it again through
    // UpdateAdsButton.
    adsButton_.Clear();
    // However the window was closed, the bar goes home: a close for another window must not strand it.
    if (manaMono_)
        manaMono_->ReturnToInitialState();
}

// Labels each part with its step's amount and marks the one whose index is next. When the index
// has run past the parts, none is marked.
void WindowNoMana::SetActivePart() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!parts_[i])
            continue;
        if (auto* label = CaptionOf(parts_[i].Get()); label && i < bonuses_.size())
            label->SetText(fmt::format("{}", bonuses_[i]));
        SetShown(parts_[i]->Find("triangle"), static_cast<int>(i) == iter_);
    }
}

void WindowNoMana::UpdateAdsButton() {
    const bool ready = Host().HasRewarded();
    core::Log::Info("WINDOW NO MANA: ads is loaded: {}, Waiting Ads: {}", ready, waitingForAds_);
    if (btnAds_) {
        // Cleared before each connect, since this runs repeatedly and a doubled handler would ask
        // for two ads on one click.
        adsButton_.Clear();
        const bool usable = ready && !waitingForAds_;
        if (usable)
            btnAds_->OnClick.Connect(adsButton_, [this] {
                if (TakesClicks())
                    OnClickAds();
            });
        btnAds_->SetInteractable(usable);
    }
    UpdateAdsTextButton();
}

void WindowNoMana::UpdateAdsTextButton() {
    if (waitingForAds_) {
        UpdateAdsTimer();
        return;
    }
    std::string caption = GameUtils::GetLocalString("nomana_get");
    // An index outside the amounts reads as 0 instead of running past the list.
    const int bonus = iter_ < static_cast<int>(bonuses_.size()) ? bonuses_[iter_] : 0;
    ReplaceAll(caption, "{value}", fmt::format("{}", bonus));
    if (buttonAdsLabel_)
        buttonAdsLabel_->SetText(caption);
}

void WindowNoMana::Step() {
    if (waitingForAds_)
        UpdateAdsTimer();
}

void WindowNoMana::UpdateAdsTimer() {
    const int64_t remaining = nextWatchAdsTime_ - DeltaTime::TimeStampMS();
    if (remaining > 0) {
        if (buttonAdsLabel_)
            buttonAdsLabel_->SetText(GameUtils::MilisecondsToTimerFormat(remaining, 2));
        return;
    }
    // This reset is not written to Mana. GrantStep stores the next index; until then a reopened
    // window works out the restart again from the saved time.
    iter_ = 0;
    // Must be cleared before UpdateAdsButton, which comes back here through UpdateAdsTextButton
    // while the flag is set and would recurse without end.
    waitingForAds_ = false;
    SetActivePart();
    UpdateAdsButton();
}

void WindowNoMana::OnClickAds() {
    // Disabled before the ad is requested, so a second click can't ask for another one.
    if (btnAds_)
        btnAds_->SetInteractable(false);
    // The callback may come after the window is gone, so it holds a reference it can test rather
    // than a bare pointer.
    engine::Ref<WindowNoMana> self(this);
    Host().ShowRewarded([self] {
        if (self)
            self->GetAdReward();
    });
    Statistics::EVENT(Statistics::ADS_MANA_WATCHED, false);
}

void WindowNoMana::GetAdReward() {
    Host().Playthrough().Collect("ad", "", 1);
    if (!IsActiveAndEnabled()) {
        // The window closed while the video played: the step is still owed.
        GrantStep();
        return;
    }
    // The window is passed as a parameter, not captured: the lambda is gone once this statement
    // ends, while a parameter lives on in the suspended routine.
    Run([](WindowNoMana* self) -> engine::Routine {
        co_await engine::EndOfFrame();
        self->GrantStep();
        self->OnClickClose();
    }(this));
}

// Pays the current step and moves on to the next. It loads the amounts itself if they are still
// empty, and pays nothing when the index is out of range.
void WindowNoMana::GrantStep() {
    if (bonuses_.empty())
        bonuses_ = data::general::noenergy::ad_amount;
    if (iter_ < 0 || iter_ >= static_cast<int>(bonuses_.size()))
        return;
    Mana& mana = Host().Playthrough().GetMana();
    const int bonus = bonuses_[iter_];
    mana.Add(static_cast<float>(bonus), false);
    Host().FlyEnergy(bonus, 2);
    ++iter_;
    mana.LastBonusForAds = iter_;
    // The wait after the last step is counted from this moment.
    mana.LastWatchedAdsTime = DeltaTime::TimeStampMS();
}

void WindowNoMana::OnFullClick() {
    Adventure& adventure = Host().Playthrough();
    Mana& mana = adventure.GetMana();
    // Less than one whole point missing counts as full: 0.7 is cast to 0, and the window closes
    // without a charge.
    const float missing = mana.GetMax() - mana.GetValue();
    // A full pool has nothing to refill, so it costs nothing.
    if (core::SaturatingCast<int64_t>(missing) <= 0) {
        OnClickClose();
        return;
    }
    const double cost = data::general::noenergy::full_cost;
    if (!adventure.CanRemoveCurrency(cost, "diamond")) {
        // Too few diamonds: this window closes first, then the shop opens in its place.
        OnClickClose();
        Host().PlaySound("click");
        if (UIManager* manager = UIManager::Instance())
            manager->ShowWindow(UIManager::WINDOW_SHOP);
        return;
    }
    adventure.RemoveCurrency(cost, "diamond");
    // The refill is the amount measured before the charge. Saving comes after both, so the cost
    // and the mana are stored together.
    const auto reward = adventure.ProcessReward("mana_full", "mana", "", missing, 0);
    if (txtFullCost_)
        Host().FlyReward(txtFullCost_->GetObject(), reward, 6);
    adventure.Save();
    OnClickClose();
    Statistics::EVENT_ACC(Statistics::ACC_DIAMOND_SPEND_MANA, 1, true);
}

void WindowNoMana::OnClickClose() {
    if (manaMono_)
        manaMono_->ReturnToInitialState();
    if (UIManager* manager = UIManager::Instance())
        manager->CloseWindow(UIManager::WINDOW_NOMANA);
}

void WindowNoMana::OnClickOk() {
    if (UIManager* manager = UIManager::Instance())
        manager->CloseWindow(UIManager::WINDOW_NOMANA);
}

} // namespace ui
