#pragma once

#include "city/boss/boss_controller.h"
#include "city/people/manager_human.h"
#include "ui/windows/dialog_window.h"

#include <functional>
#include <string>

class Quest;

namespace ui {

class UISliderBase;

/// The window about a manager's skill: its icon, texts, cost and duration, and a button that casts it or
/// only closes. However it closes, the manager hears "no cast" and the window lets go of the manager.
class WindowInfoSkill final : public DialogWindow, public city::SkillInfoWindow {
public:
    void Describe(engine::Fields& fields) override;
    void Setup(const std::string& skillId, bool canActivate, std::function<void(bool)> onClose) override;
    void OnClickClose() override;
    bool CanActivate() const { return canActivate_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Answer(bool activate);
    engine::Label* ActivateLabel();

    engine::Ref<engine::Button> btnActivate_;
    engine::Ref<engine::Image> imgIcon_;
    engine::Ref<engine::Label> txtTitle_, txtDescription_, txtCost_, txtDuration_;
    engine::Ref<engine::Label> buttonActivateLabel_;
    std::function<void(bool)> OnActivateSkillAction;
    bool canActivate_ = false;
};

/// The HUD panel with the boss's health as a number and a bar, following its hits and heals.
class UIBossViewer final : public engine::Component, public city::BossHealthView {
public:
    static constexpr float kShowSeconds = 0.35f;
    static constexpr float kHideSeconds = 0.2f;

    void Describe(engine::Fields& fields) override;
    void Show(city::BossHuman& boss, const std::string& icon, const std::string& iconAddition,
              float healthMax) override;
    void Hide() override;
    engine::Object* BottomTarget() const override { return bottomTargetPosition_.Get(); }
    void OnClickBoss(double health, bool critical);

private:
    void ShowHealth(double health);

    engine::Ref<engine::Label> txtTitle_, txtHealth_;
    engine::Ref<engine::Image> imgIcon_, imgIconAddition_;
    engine::Ref<engine::Object> bottomTargetPosition_;
    engine::Ref<engine::Object> panel_;
    engine::Ref<engine::Component> progressBar_;
    engine::Ref<city::BossHuman> boss_;
    float healthMax_ = 0;
    core::Subscriptions hits_;
};

/// The pop-up with a defeated boss's reward; it shows itself for a while and goes.
class UIPopupBossDefeated final : public engine::Component, public city::BossDefeatedView {
public:
    static constexpr double kShowSeconds = 4.0;
    static constexpr float kGrowSeconds = 0.4f;

    void Describe(engine::Fields& fields) override;
    void Show(const Adventure::RewardStruct& reward) override;

private:
    engine::Routine HideLater();

    engine::Ref<engine::Object> panel_;
    engine::Ref<engine::Image> imgIconReward_;
    engine::Ref<engine::Label> txtRewardName_, txtRewardAmount_;
    engine::RoutineHandle hide_;
};

/// The bubble that tells an open quest's task beside its quest giver, opened by a tap on the giver. It grows
/// from the point that was touched, follows the task's progress, and goes after a while, on a tap, when a
/// window opens, when another business is selected or once its quest is done.
class QuestInfoController final : public engine::Component {
public:
    static constexpr float kShowSeconds = 7.0f;
    static constexpr float kScaleSeconds = 0.25f;
    static inline QuestInfoController* instance = nullptr;

    void Describe(engine::Fields& fields) override;
    void ShowInfo(Quest& quest);
    void Hide();
    void UpdateText();
    void OnClick() { Hide(); }
    const std::string& ShownQuest() const { return shown_; }

private:
    void Wake() override;
    void OnDestroy() override;
    void Step() override;
    void OnTutorialCompleted(const std::string& taskID);

    engine::Ref<engine::Object> bubble_;
    engine::Ref<engine::Image> imgIcon_;
    engine::Ref<engine::Label> txtTask_;
    engine::Ref<engine::Button> btnBubble_;
    std::shared_ptr<Quest> _quest;
    std::string shown_;
    bool isHidding = false;
};

} // namespace ui
