#pragma once

#include "core/signal.h"
#include "engine/scene/singleton.h"
#include "ui/windows/dialog_window.h"

#include <cstdint>
#include <string>
#include <vector>

class DailyQuestManager;
class DynamicQuest;
namespace data {
struct daily_quest;
}

namespace ui {

class GroupWeightElement;
class UISliderBase;

/// One progress point of the daily-quest button.
class UIDailyQuestToggle final : public engine::Component {
public:
    enum class eQuestPointState { Incomplete = 0, NotClaimed = 1, Complete = 2 };

    void Describe(engine::Fields& fields) override;
    void Activate(eQuestPointState state);
    eQuestPointState State() const { return state_; }

protected:
    void Wake() override { Activate(eQuestPointState::Incomplete); }

private:
    engine::Ref<engine::Image> imgComplete_;
    engine::Ref<engine::Image> imgIncomplete_;
    engine::Ref<engine::Image> imgNotClaimed_;
    eQuestPointState state_ = eQuestPointState::Incomplete;
};

/// The HUD's daily-quest button: a point per quest of the set, or the rest time after a set.
class UIDailyQuestButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetCounter(bool active, int canClaim, int claimed);
    void UpdateTimer(const std::string& leftTime);
    void DisableTimer();
    void DisableCounter() {}
    /// The point of quest `index`; the last one for an index past the end.
    engine::Object* GetPointTransform(int index) const;
    void OnClickButton();
    bool IsTimerActive() const { return isTimerActive_; }

protected:
    void Wake() override;

private:
    std::vector<engine::Ref<UIDailyQuestToggle>> toggles_;
    engine::Ref<engine::Object> groupOnline_;
    engine::Ref<engine::Object> groupOffline_;
    engine::Ref<engine::Button> btnOpenDialog_;
    engine::Ref<engine::Label> txtQuestTimer_;
    bool isTimerActive_ = false;
};

/// Keeps the daily-quest button in step with the playthrough's set: starts a new set when one is due and
/// celebrates each completed quest.
class DailyQuestController final : public engine::Singleton<DailyQuestController> {
public:
    static constexpr int kWeight = 1000;

    void Describe(engine::Fields& fields) override;

    void UpdateProgress(bool fromStart);
    void OnQuestCompleted(DynamicQuest& quest);
    void OnQuestReady();
    void OnAnimationEnded();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { events_.Clear(); }
    void Step() override;

private:
    engine::Ref<UIDailyQuestButton> btnDailyQuest_;
    engine::Ref<engine::Object> cup_;
    engine::Ref<GroupWeightElement> gw_;
    core::Subscriptions events_;
};

/// One row of the daily-quests window: the quest's text, progress, reward and claim.
class DailyQuestMono final : public engine::Component {
public:
    core::Signal<> OnQuestClaimedEvent;

    void Describe(engine::Fields& fields) override;

    void Setup(DynamicQuest& quest);
    /// The quest of the row in the playthrough's current set; none once that set has been replaced.
    DynamicQuest* GetQuest() const;
    void UpdateState();
    void UpdateProgress();
    void ClaimReward();
    void SetMainIcon(const data::daily_quest& row);
    void SetRewardIcon(const data::daily_quest& row);
    /// Forgets the quest of a set that ended.
    void Clear() { questId_.clear(); }

protected:
    void Wake() override;
    void OnEnable() override { UpdateState(); }

private:
    engine::Ref<engine::Button> btnClaim_;
    engine::Ref<engine::Image> imgButtonBackground_;
    engine::Ref<engine::Image> imgQuest_;
    engine::Ref<engine::Label> txtDescription_;
    engine::Ref<UISliderBase> slider_;
    engine::Ref<engine::Label> txtSlider_;
    engine::Ref<engine::Image> imgReward_;
    engine::Ref<engine::Label> txtRewardValue_;
    engine::Ref<engine::Object> groupClaimReward_;
    engine::Ref<engine::Object> groupSlider_;
    std::string questId_;
};

/// The daily-quests window: a row per quest of the set, the overall progress, and the reward for the whole
/// set once every quest is claimed.
class WindowDailyQuest final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    void UpdateListQuests();
    void ClearListQuests();
    void UpdateProgress();
    void UpdateTimer();
    void GetReward();

protected:
    void Wake() override;
    void Start() override;
    void OnEnable() override;
    void Step() override { UpdateTimer(); }

private:
    engine::Ref<engine::Button> btnClaim_;
    engine::Ref<engine::Image> imgButtonBackground_;
    engine::Ref<engine::Object> rewardImage_;
    engine::Ref<engine::Label> questTimer_;
    engine::Ref<UISliderBase> questProgress_;
    engine::Ref<engine::Label> questProgressLabel_;
    engine::Ref<engine::Label> txtRewardGlobalDescr_;
    engine::Ref<engine::Label> txtRewardGlobalAmount_;
    engine::Ref<engine::Object> groupSlider_;
    engine::Ref<engine::Object> groupClaimReward_;
    std::vector<engine::Ref<DailyQuestMono>> dailyQuestsUI_;
};

} // namespace ui
