/*
 * Drives the daily quests on screen, from the HUD button to the window where rewards are claimed.
 * The controller polls the rest timer in Step and reacts to two events: a quest completed, which
 * it celebrates, and a new set due, which it starts. Window rows hold only a quest id and look the
 * quest up in the playthrough's current set when they need it. Claiming a row pays it, saves and
 * raises an event on which the window recounts. Once the whole set is claimed, GetReward pays the
 * set's bonus and closes the window.
 */
#include "ui/windows/window_daily_quest.h"

#include "ui/hud/quest_views.h"

#include "core/log.h"
#include "core/number_format.h"
#include "core/numeric.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "state/daily_quest.h"
#include "state/delta_time.h"
#include "state/statistics.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/game_texts.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "tables/time_text.h"
#include "ui/hud/side_column.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/ui_host.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/widgets/progress_bars.h"
#include "ui/widgets/view_parts.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace ui {
namespace {

// The light colour is for text of a quest in progress or already paid, the dark one for text
// beside a reward that waits to be claimed.
const engine::Colour kPinkLight{220 / 255.0f, 187 / 255.0f, 255 / 255.0f, 1};
const engine::Colour kPinkDark{81 / 255.0f, 66 / 255.0f, 99 / 255.0f, 1};

// Completed is the sum of canClaim and claimed, because Count raises it together with exactly one
// of the other two.
struct SetCounts {
    int completed = 0;
    int canClaim = 0;
    int claimed = 0;
};

// A quest that isn't completed adds to no counter. With five quests, two of them completed and one
// of those claimed, the result is completed 2, canClaim 1, claimed 1.
SetCounts Count(const DailyQuestManager& manager) {
    SetCounts counts;
    for (const auto& quest : manager.GetQuests()) {
        if (!quest->IsCompleted())
            continue;
        ++counts.completed;
        // Both branches are int variables, so the conditional yields the counter itself and the
        // increment changes it in place.
        ++(quest->IsClaimed() ? counts.claimed : counts.canClaim);
    }
    return counts;
}

void SetColour(const engine::Ref<engine::Label>& label, engine::Colour colour) {
    if (label)
        label->SetColour(colour);
}

// The table stores the amount as text. Text that str2double refuses with an exception counts as 0,
// so a bad row pays nothing instead of breaking the window.
double RewardAmount(const data::daily_quest& row) {
    try {
        return GameUtils::str2double(row.reward_amount);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

void UIDailyQuestToggle::Describe(engine::Fields& fields) {
    fields("imgComplete", imgComplete_)("imgIncomplete", imgIncomplete_)("imgNotClaimed", imgNotClaimed_);
}

// The three tests exclude one another, so at most one image is lit whatever state was shown
// before.
void UIDailyQuestToggle::Activate(eQuestPointState state) {
    state_ = state;
    if (imgComplete_)
        imgComplete_->SetEnabled(state == eQuestPointState::Complete);
    if (imgNotClaimed_)
        imgNotClaimed_->SetEnabled(state == eQuestPointState::NotClaimed);
    if (imgIncomplete_)
        imgIncomplete_->SetEnabled(state == eQuestPointState::Incomplete);
}

void UIDailyQuestButton::Describe(engine::Fields& fields) {
    fields("toggles", toggles_)("groupOnline", groupOnline_)("groupOffline", groupOffline_);
    fields("btnOpenDialog", btnOpenDialog_)("txtQuestTimer", txtQuestTimer_);
}

// A button set in the scene wins; otherwise the one on this same object is used. The groups start
// in the online look, which matches isTimerActive_ being false.
void UIDailyQuestButton::Wake() {
    if (!btnOpenDialog_)
        btnOpenDialog_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (btnOpenDialog_)
        Follow(btnOpenDialog_->OnClick, [this] { OnClickButton(); });
    SetShown(groupOffline_, false);
    SetShown(groupOnline_, true);
}

void UIDailyQuestButton::OnClickButton() {
    if (UIManager* manager = UIManager::Instance())
        manager->ShowWindow(UIManager::WINDOW_DAILY_QUESTS);
    Host().PlaySound("click");
}

// Points are filled by count, not by which quest is done: claimed ones first, then those waiting,
// then the rest. With claimed 1, canClaim 2 and five points, the states are Complete, NotClaimed,
// NotClaimed, Incomplete, Incomplete.
void UIDailyQuestButton::SetCounter(bool /*active*/, int canClaim, int claimed) {
    using State = UIDailyQuestToggle::eQuestPointState;
    for (int i = 0; i < static_cast<int>(toggles_.size()); ++i)
        if (toggles_[i])
            toggles_[i]->Activate(i < claimed              ? State::Complete
                                  : i < claimed + canClaim ? State::NotClaimed
                                                           : State::Incomplete);
}

// Runs on each Step of the rest time, so it must stay harmless when repeated. The button takes no
// clicks until DisableTimer turns it on again.
void UIDailyQuestButton::UpdateTimer(const std::string& leftTime) {
    SetShown(groupOffline_, true);
    SetShown(groupOnline_, false);
    isTimerActive_ = true;
    SetText(txtQuestTimer_, leftTime);
    if (btnOpenDialog_)
        btnOpenDialog_->SetInteractable(false);
}

void UIDailyQuestButton::DisableTimer() {
    // The controller calls this on each Step without a rest timer. Only the first call after a
    // countdown may go on; otherwise the reset below would wipe the points that SetCounter has
    // just set.
    if (!isTimerActive_)
        return;
    SetShown(groupOffline_, false);
    SetShown(groupOnline_, true);
    isTimerActive_ = false;
    if (btnOpenDialog_)
        btnOpenDialog_->SetInteractable(true);
    for (auto& toggle : toggles_)
        if (toggle)
            toggle->Activate(UIDailyQuestToggle::eQuestPointState::Incomplete);
}

engine::Object* UIDailyQuestButton::GetPointTransform(int index) const {
    // This must come before the clamp, whose upper bound would be -1 for an empty list, below its
    // lower bound of 0. The button itself then stands in for the point, and the result may still
    // be null.
    if (toggles_.empty())
        return btnOpenDialog_ ? &btnOpenDialog_->GetObject() : nullptr;
    // With five points, index 7 gives 4 and index -1 gives 0.
    const auto at =
        static_cast<std::size_t>(std::clamp<int>(index, 0, static_cast<int>(toggles_.size()) - 1));
    return toggles_[at] ? &toggles_[at]->GetObject() : nullptr;
}

void DailyQuestController::Describe(engine::Fields& fields) {
    fields("btnDailyQuest", btnDailyQuest_)("cup", cup_)("gw", gw_);
}

void DailyQuestController::Start() {
    Adventure& adventure = Host().Playthrough();
    DailyQuestManager& manager = adventure.GetDailyQuests();
    // A playthrough that holds no quests gets a set here, saved at once, before the points are
    // counted from it.
    if (manager.GetQuests().empty()) {
        manager.Activate();
        adventure.Save();
    }
    UpdateProgress(false);
}

void DailyQuestController::OnEnable() {
    // Clearing first keeps a repeated enable from connecting the handlers twice, which would
    // celebrate a quest twice.
    events_.Clear();
    DynamicQuest::OnDynamicQuestCompletedEvent.Connect(
        events_, [this](DynamicQuest& quest) { OnQuestCompleted(quest); });
    if (HasHost())
        Host().Playthrough().OnDailyQuestReadyEvent.Connect(events_, [this] { OnQuestReady(); });
}

// A positive time means the rest between two sets: the weight drops to 0 and the button shows the
// countdown. At 0 or below, the weight is kWeight and the button returns to its points.
void DailyQuestController::Step() {
    const int64_t left = Host().Playthrough().GetDailyQuests().GetTimerTime();
    if (left <= 0) {
        if (gw_)
            gw_->SetWeight(kWeight);
        if (btnDailyQuest_)
            btnDailyQuest_->DisableTimer();
        return;
    }
    if (gw_)
        gw_->SetWeight(0);
    if (btnDailyQuest_)
        btnDailyQuest_->UpdateTimer(GameUtils::MilisecondsToTimerFormat(left, 2));
}

void DailyQuestController::UpdateProgress(bool /*fromStart*/) {
    const DailyQuestManager& manager = Host().Playthrough().GetDailyQuests();
    // During the rest the countdown stands in place of the points, so there is nothing to count.
    if (manager.GetTimerTime() > 0 || !btnDailyQuest_)
        return;
    const SetCounts counts = Count(manager);
    btnDailyQuest_->SetCounter(counts.canClaim > 0, counts.canClaim, counts.claimed);
}

void DailyQuestController::OnQuestReady() {
    Adventure& adventure = Host().Playthrough();
    adventure.GetDailyQuests().Activate();
    adventure.Save();
    UpdateProgress(false);
}

void DailyQuestController::OnQuestCompleted(DynamicQuest& quest) {
    const DailyQuestManager& manager = Host().Playthrough().GetDailyQuests();
    if (manager.GetTimerTime() > 0)
        return;
    // During the tutorial the points are refreshed at once, with no sound and no animation.
    if (TutorialQueries::IsTutorialActive()) {
        UpdateProgress(false);
        return;
    }
    // A quest may complete while its set is still being built and before it counts itself; its point is
    // then the first one.
    const int completed = Count(manager).completed;
    Host().PlaySound("quest_complete");
    // Points fill from the left, so the newest completed quest owns the last filled one: with
    // three completed, that is index 2.
    engine::Object* point =
        btnDailyQuest_ ? btnDailyQuest_->GetPointTransform(std::max(completed - 1, 0)) : nullptr;
    if (point && QuestComplMono::instance) {
        QuestComplMono::instance->Show(*point, quest);
        return;
    }
    // The flight ends later, when the controller may be gone, so the callback tests a Ref instead
    // of using a bare pointer. The counter is refreshed only on arrival, in OnAnimationEnded, so
    // the point changes when the cube lands.
    engine::Ref<DailyQuestController> self(this);
    if (point)
        Host().FlyQuestCube(*point, [self] {
            if (self)
                self->OnAnimationEnded();
        });
}

void DailyQuestController::OnAnimationEnded() {
    if (cup_) {
        // The running punch is ended first, so two cubes arriving close together don't scale the
        // cup at the same time.
        engine::Tweens::Kill(cup_->GetTransform(), true);
        engine::Tweens::PunchScale(cup_->GetTransform(), glm::vec3(0.15f), 1.0f, 10, 1.0f);
    }
    UpdateProgress(false);
    Host().PlaySound("cube_arrived");
}

void DailyQuestMono::Describe(engine::Fields& fields) {
    fields("btnClaim", btnClaim_)("imgButtonBackground", imgButtonBackground_)("imgQuest", imgQuest_);
    fields("txtDescription", txtDescription_)("slider", slider_)("txtSlider", txtSlider_)("imgReward",
                                                                                          imgReward_);
    fields("txtRewardValue", txtRewardValue_)("groupClaimReward", groupClaimReward_)("groupSlider",
                                                                                     groupSlider_);
}

void DailyQuestMono::Wake() {
    if (btnClaim_)
        Follow(btnClaim_->OnClick, [this] { ClaimReward(); });
}

// The id must be stored before UpdateState and UpdateProgress, since both find the quest through
// it. Without a table row the icons and reward text keep what they showed, while state and
// progress are still updated.
void DailyQuestMono::Setup(DynamicQuest& quest) {
    GetObject().SetName("Quest." + quest.GetID());
    if (btnClaim_)
        btnClaim_->GetObject().SetName("ClaimReward." + quest.GetID());
    questId_ = quest.GetID();
    const data::daily_quest* row = data::daily_quest::get(quest.GetID(), true);
    if (row) {
        SetMainIcon(*row);
        SetRewardIcon(*row);
        const double value = RewardAmount(*row);
        const int length = GameUtils::GetNumberLength(value);
        SetText(txtRewardValue_, fmt::format("+{}{}", GameUtils::ConvertNumberToFormat(value, length),
                                             GameUtils::ConvertNumberToName(length, true)));
    }
    // Check comes before the two updates so that they draw the quest as it stands afterwards.
    quest.Check();
    UpdateState();
    UpdateProgress();
}

void DailyQuestMono::SetMainIcon(const data::daily_quest& row) {
    SetSprite(imgQuest_, UIManager::GetIcon(row.icon));
}

// The type "mana" is drawn with the sprite named "energy". A type other than mana or currency is
// logged with the row's id, so a new reward type needs a branch here.
void DailyQuestMono::SetRewardIcon(const data::daily_quest& row) {
    if (row.reward_type == "mana")
        SetSprite(imgReward_, "energy");
    else if (row.reward_type == "currency")
        // Diamonds and gold have icons of their own; any other currency is the location's.
        SetSprite(imgReward_, row.reward_value == "diamond" || row.reward_value == "gold"
                                  ? row.reward_value
                                  : UIManager::GetIconCurrency());
    else {
        SetSprite(imgReward_, "");
        core::Log::Error("No reward sprite for quest: {}", row.id);
    }
}

// The set owns the quest, so callers use the pointer at once and don't keep it. The host test
// matters because OnEnable reaches this through UpdateState, possibly before there is a host.
DynamicQuest* DailyQuestMono::GetQuest() const {
    if (questId_.empty() || !HasHost())
        return nullptr;
    for (const auto& quest : Host().Playthrough().GetDailyQuests().GetQuests())
        if (quest->GetID() == questId_)
            return quest.get();
    return nullptr;
}

// A row has three looks. In progress it shows the slider; claimable, it shows the claim group,
// dark text and a live button; claimed, it hides both groups and keeps the completed background
// with light text.
void DailyQuestMono::UpdateState() {
    DynamicQuest* quest = GetQuest();
    if (!quest)
        return;
    const bool completed = quest->IsCompleted();
    const bool claimable = completed && !quest->IsClaimed();
    if (btnClaim_)
        btnClaim_->SetInteractable(claimable);
    SetShown(groupSlider_, !completed);
    SetShown(groupClaimReward_, claimable);
    SetSprite(imgButtonBackground_, completed ? "dquest_button_completed" : "dquest_button");
    SetColour(txtDescription_, claimable ? kPinkDark : kPinkLight);
}

void DailyQuestMono::UpdateProgress() {
    DynamicQuest* quest = GetQuest();
    if (!quest)
        return;
    std::string title, desc;
    const double current = quest->GetCurrentValue();
    GameUtils::Loc::GetDailyQuestLocal(quest->GetID(), current, title, desc);
    SetText(txtDescription_, desc);
    // The goal is looked up by quest id, not read from the quest object. The current value is
    // narrowed to float like the goal, so both sides of the slash are formatted the same way.
    const float goal = GameUtils::Loc::GetDailyQuestLocalGoal(quest->GetID());
    if (slider_)
        slider_->SetValue(static_cast<float>(current), goal);
    SetText(txtSlider_, fmt::format("{}/{}", core::FormatGeneral(static_cast<float>(current)),
                                    core::FormatGeneral(goal)));
}

void DailyQuestMono::ClaimReward() {
    DynamicQuest* quest = GetQuest();
    // The state is checked again here, not left to the button alone, so a second call for the same
    // quest can't pay twice.
    if (!quest || !quest->IsCompleted() || quest->IsClaimed()) {
        core::Log::Error("[{}]: Trying to claim wrong quest reward", GetObject().Path());
        return;
    }
    if (btnClaim_)
        ButtonClickNotify::Notify(btnClaim_->GetObject().Name());
    Adventure& adventure = Host().Playthrough();
    const data::daily_quest* row = data::daily_quest::get(quest->GetID(), true);
    // Leaving here happens before CLaim, so a quest without a table row stays unclaimed.
    if (!row)
        return;
    const double amount = RewardAmount(*row);
    // The amount is passed both as a double and as an integer; the saturating cast keeps a value
    // too large for int64_t at the limit.
    const auto reward = adventure.ProcessReward(row->id, row->reward_type, row->reward_value, amount,
                                                core::SaturatingCast<int64_t>(amount));
    Host().FlyReward(imgReward_ ? imgReward_->GetObject() : GetObject(), reward, 4);
    // The quest is marked claimed before the save, so payment and mark are stored together, and
    // before the event, because the window's handler counts claimed quests.
    quest->CLaim();
    adventure.Save();
    OnQuestClaimedEvent.Raise();
    Statistics::EVENT_ACC(Statistics::ACC_DAILY_QUEST_CLAIM, 1, true);
    UpdateState();
    if (DailyQuestController* controller = DailyQuestController::Instance())
        controller->UpdateProgress(false);
}

void WindowDailyQuest::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("btnClaim", btnClaim_)("imgButtonBackground", imgButtonBackground_)("rewardImage", rewardImage_);
    fields("questTimer", questTimer_)("questProgress", questProgress_)("questProgressLabel",
                                                                       questProgressLabel_);
    fields("txtRewardGlobalDescr", txtRewardGlobalDescr_)("txtRewardGlobalAmount", txtRewardGlobalAmount_);
    fields("groupSlider", groupSlider_)("groupClaimReward", groupClaimReward_)("dailyQuestsUI",
                                                                               dailyQuestsUI_);
}

void WindowDailyQuest::Wake() {
    if (btnClaim_)
        Follow(btnClaim_->OnClick, [this] {
            if (TakesClicks())
                GetReward();
        });
}

// The rows are connected here and not in OnEnable, which runs again at each showing.
void WindowDailyQuest::Start() {
    for (auto& row : dailyQuestsUI_)
        if (row)
            Follow(row->OnQuestClaimedEvent, [this] { UpdateProgress(); });
}

void WindowDailyQuest::OnEnable() {
    DialogWindow::OnEnable();
    SetText(txtRewardGlobalDescr_, GameUtils::GetLocalString("dailyquest_offline"));
    SetText(txtRewardGlobalAmount_, fmt::format("{}", data::general::daily::reward));
    // The order matters: UpdateListQuests turns the rows on again, and UpdateProgress then hides
    // those already claimed.
    UpdateListQuests();
    UpdateProgress();
}

void WindowDailyQuest::ClearListQuests() {
    // A new set replaces the quest objects, so a row keeps none past its showing.
    for (auto& row : dailyQuestsUI_)
        if (row) {
            row->GetObject().SetActive(false);
            row->Clear();
        }
}

// Quest i goes to row i. With five rows and six quests, the sixth is logged and gets no row; the
// loop goes on so that each surplus quest is named in the log.
void WindowDailyQuest::UpdateListQuests() {
    ClearListQuests();
    const auto& quests = Host().Playthrough().GetDailyQuests().GetQuests();
    for (std::size_t i = 0; i < quests.size(); ++i) {
        if (i >= dailyQuestsUI_.size()) {
            core::Log::Error("[{}]: To many generated dynamic quests: id {}", GetObject().Path(),
                             quests[i]->GetID());
            continue;
        }
        if (!dailyQuestsUI_[i])
            continue;
        // The id is still empty at this point, so an UpdateState from the row's OnEnable finds no
        // quest and returns; Setup then fills the row.
        dailyQuestsUI_[i]->GetObject().SetActive(true);
        dailyQuestsUI_[i]->Setup(*quests[i]);
    }
}

void WindowDailyQuest::UpdateProgress() {
    const auto& quests = Host().Playthrough().GetDailyQuests().GetQuests();
    int claimed = 0;
    for (const auto& quest : quests) {
        if (!quest->IsCompleted() || !quest->IsClaimed())
            continue;
        ++claimed;
        for (auto& row : dailyQuestsUI_)
            if (row && row->GetQuest() && row->GetQuest()->GetID() == quest->GetID()) {
                SetShown(&row->GetObject(), false);
                break;
            }
    }
    // An empty set gives 0, which avoids dividing by zero and keeps the bonus locked. Two of five
    // claimed give 0.4.
    const float bar = quests.empty() ? 0.0f : static_cast<float>(claimed) / static_cast<float>(quests.size());
    if (questProgress_)
        questProgress_->SetValue(bar);
    SetText(questProgressLabel_, fmt::format("{}/{}", claimed, quests.size()));
    // Comparing floats exactly works here, because a number divided by itself is exactly 1.
    const bool full = bar == 1.0f;
    if (btnClaim_)
        btnClaim_->SetInteractable(full);
    SetSprite(imgButtonBackground_, full ? "dquest_button_completed" : "dquest_button");
    SetShown(groupClaimReward_, full);
    SetShown(groupSlider_, !full);
    SetColour(txtRewardGlobalDescr_, full ? kPinkDark : kPinkLight);
}

// The label's parent is switched, so whatever surrounds the text appears and disappears with it.
// The visibility test avoids hiding it again on each Step.
void WindowDailyQuest::UpdateTimer() {
    if (!questTimer_)
        return;
    const int64_t left = Host().Playthrough().GetDailyQuests().GetTimerTime();
    engine::Object* holder = questTimer_->GetObject().Parent();
    if (left > 0) {
        SetShown(holder, true);
        questTimer_->SetText(GameUtils::MilisecondsToTimerFormat(left, 2));
    } else if (questTimer_->GetObject().ActiveInHierarchy()) {
        SetShown(holder, false);
    }
}

void WindowDailyQuest::GetReward() {
    Adventure& adventure = Host().Playthrough();
    DailyQuestManager& manager = adventure.GetDailyQuests();
    const auto& quests = manager.GetQuests();
    // The empty test is needed because all_of is true for an empty range, which would pay the
    // bonus for no quests.
    if (quests.empty() ||
        !std::all_of(quests.begin(), quests.end(), [](const auto& q) { return q->IsClaimed(); }))
        return;
    // Saved values are cleared while the rows can still find their quests; after the manager's
    // ClaimReward the set may be a different one.
    for (auto& row : dailyQuestsUI_)
        if (row && row->GetQuest()) {
            row->GetQuest()->ClearSavedValues();
            row->Clear();
        }
    manager.ClaimReward();
    Statistics::EVENT("daily_quest_completed", false);
    const int diamonds = data::general::daily::reward;
    Host().FlyDiamonds(rewardImage_ ? *rewardImage_ : GetObject(), diamonds, 3);
    adventure.AddCurrency(diamonds, "diamond");
    // Minutes become seconds, so 120 would add 7200. The cast comes before the multiplication,
    // which is therefore done in 64 bits.
    adventure.GetDeltaTime().AddOfflineBonus(static_cast<int64_t>(data::general::time::awayMin) * 60);
    adventure.Save();
    UpdateProgress();
    OnClickClose();
}

} // namespace ui
