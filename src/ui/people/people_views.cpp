#include "ui/people/people_views.h"

#include "city/boss/boss_human.h"
#include "city/city_host.h"
#include "city/people/questman.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "state/adventure.h"
#include "state/location.h"
#include "state/quest.h"
#include "tables/data_tables.h"
#include "tables/game_texts.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "tables/time_text.h"
#include "ui/ui_host.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/widgets/progress_bars.h"
#include "ui/windows/playthrough_facts.h"
#include "ui/windows/window_manager.h"

namespace ui {

namespace {
/// The lesson that waits for the skill window's cast.
constexpr const char* kCastLesson = "btnActivate";
void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get())
        l->SetText(text);
}

void Replace(std::string& text, const std::string& key, const std::string& value) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}
} // namespace

void WindowInfoSkill::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("btnActivate", btnActivate_)("imgIcon", imgIcon_)("txtTitle", txtTitle_)("txtDescription",
                                                                                    txtDescription_);
    fields("txtCost", txtCost_)("txtDuration", txtDuration_);
}

engine::Label* WindowInfoSkill::ActivateLabel() {
    // Looked up when first needed, so a Setup before the window's first start still finds its caption.
    if (!buttonActivateLabel_)
        if (engine::Button* button = btnActivate_.Get())
            buttonActivateLabel_ = engine::Ref<engine::Label>(
                button->GetObject().GetComponentInChildren<engine::Label>(engine::Include::Inactive));
    return buttonActivateLabel_.Get();
}

void WindowInfoSkill::Setup(const std::string& skillId, bool canActivate, std::function<void(bool)> onClose) {
    // A handler left from an earlier opening hears its "no" now rather than a cast later.
    Answer(false);
    OnActivateSkillAction = std::move(onClose);
    canActivate_ = canActivate;
    const Adventure::SkillInfoResult info = Host().Playthrough().GetSkillInfo(skillId);
    if (engine::Image* icon = imgIcon_.Get())
        icon->SetSprite(UIManager::GetIconSkill(skillId));
    SetLabel(txtTitle_, info.Title);
    SetLabel(txtDescription_, info.Description);
    SetLabel(txtCost_, info.Cost);
    SetLabel(txtDuration_, info.Duration);
    if (engine::Label* caption = ActivateLabel())
        caption->SetText(GameUtils::GetLocalString(canActivate ? "activate" : "ok"));
}

void WindowInfoSkill::OnEnable() {
    bound_.Clear();
    if (!btnClose_)
        btnClose_ = engine::Ref<engine::Button>(ButtonAt(kCloseButtonPath));
    if (!btnDarkness_)
        btnDarkness_ = engine::Ref<engine::Button>(ButtonAt(kDarknessPath));
    // While the lesson on casting asks for a skill that can be cast, the window stays until it is; at any
    // other time, also during other lessons or when the skill cannot be cast now, it closes as every
    // window does.
    auto dismiss = [this] {
        if (!canActivate_ || !city::CityHost::Current().IsActiveTutorialIs(kCastLesson))
            OnClickClose();
    };
    Bind(btnClose_.Get(), dismiss);
    Bind(btnDarkness_.Get(), dismiss);
    Bind(btnActivate_.Get(), [this] {
        if (canActivate_) {
            Answer(true);
            ButtonClickNotify::Notify("btnActivate");
        }
        OnClickClose();
    });
}

void WindowInfoSkill::OnDisable() {
    DialogWindow::OnDisable();
    Answer(false);
}

void WindowInfoSkill::Answer(bool activate) {
    std::function<void(bool)> handler = activate ? OnActivateSkillAction : std::move(OnActivateSkillAction);
    if (!activate)
        OnActivateSkillAction = nullptr;
    if (handler)
        handler(activate);
}

void WindowInfoSkill::OnClickClose() {
    Answer(false);
    DialogWindow::OnClickClose();
}

void UIBossViewer::Describe(engine::Fields& fields) {
    fields("txtTitle", txtTitle_)("txtHealth", txtHealth_)("imgIcon", imgIcon_)("imgIconAddition",
                                                                                imgIconAddition_);
    fields("bottomTargetPosition", bottomTargetPosition_)("panel", panel_)("progressBar", progressBar_);
}

void UIBossViewer::ShowHealth(double health) {
    SetLabel(txtHealth_, GameUtils::GetFormattedNumber(static_cast<float>(health)));
    if (auto* bar = dynamic_cast<UISliderBase*>(progressBar_.Get()))
        bar->SetValue(static_cast<float>(health), healthMax_);
}

void UIBossViewer::Show(city::BossHuman& boss, const std::string& icon, const std::string& iconAddition,
                        float healthMax) {
    boss_ = engine::Ref<city::BossHuman>(boss);
    healthMax_ = healthMax;
    if (engine::Object* panel = panel_.Get())
        panel->SetActive(true);
    ShowHealth(boss.BossData() ? boss.BossData()->GetHealth() : 0.0);
    if (engine::Image* image = imgIcon_.Get())
        image->SetSprite(UIManager::GetIcon(icon));
    if (engine::Image* image = imgIconAddition_.Get()) {
        image->GetObject().SetActive(!iconAddition.empty());
        image->SetSprite(UIManager::GetIcon(iconAddition));
    }
    hits_.Clear();
    boss.OnClickBossAction.Connect(hits_,
                                   [this](double health, bool critical) { OnClickBoss(health, critical); });
}

void UIBossViewer::Hide() {
    hits_.Clear();
    boss_.Reset();
    if (engine::Object* panel = panel_.Get())
        panel->SetActive(false);
}

void UIBossViewer::OnClickBoss(double health, bool) {
    ShowHealth(health);
    if (engine::Label* label = txtHealth_.Get()) {
        engine::Transform& t = label->GetObject().GetTransform();
        engine::Tweens::Kill(t);
        t.SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::PunchScale(t, glm::vec3(0.1f), 0.2f, 10, 1.0f);
    }
}

void UIPopupBossDefeated::Describe(engine::Fields& fields) {
    fields("panel", panel_)("imgIconReward", imgIconReward_)("txtRewardName", txtRewardName_)(
        "txtRewardAmount", txtRewardAmount_);
}

void UIPopupBossDefeated::Show(const Adventure::RewardStruct& reward) {
    if (engine::Image* icon = imgIconReward_.Get())
        icon->SetSprite(UIManager::GetIcon(reward.value));
    const local::reward* row = local::reward::get(reward.type + "-" + reward.value, true);
    SetLabel(txtRewardName_, row ? row->title : std::string());
    std::string text = row ? row->desc : std::string();
    if (reward.type == "currency" || reward.type == "booster" || reward.type == "cash") {
        Replace(text, "{value}", GameUtils::GetFormattedNumber(reward.amount));
        if (reward.type != "currency")
            Replace(text, "{time}", GameUtils::SecondsToTimeString(std::to_string(reward.duration), true));
    }
    SetLabel(txtRewardAmount_, text);
    if (engine::Object* panel = panel_.Get())
        panel->SetActive(true);
    Stop(hide_);
    hide_ = Run(HideLater());
}

engine::Routine UIPopupBossDefeated::HideLater() {
    co_await engine::Seconds(kShowSeconds);
    if (engine::Object* panel = panel_.Get())
        panel->SetActive(false);
}

void QuestInfoController::Describe(engine::Fields& fields) {
    fields("bubble", bubble_)("imgIcon", imgIcon_)("txtTask", txtTask_);
}

void QuestInfoController::Wake() {
    Follow(city::QuestmanHuman::OnShowQuestInfo,
           [this](Quest& quest, city::QuestmanHuman&) { ShowInfo(quest); });
}

void QuestInfoController::ShowInfo(Quest& quest) {
    std::string title, desc;
    float goal = 0, current = 0;
    GameUtils::Loc::GetQuestLocal(quest.GetID(), PlaythroughFactsOf(Host().Playthrough()), title, desc, goal,
                                  current);
    shown_ = quest.GetID();
    SetLabel(txtTask_, desc);
    if (engine::Image* icon = imgIcon_.Get())
        if (const data::quest* row = quest.GetQuestData())
            icon->SetSprite(UIManager::GetIcon(row->icon));
    if (engine::Object* bubble = bubble_.Get())
        bubble->SetActive(true);
    Stop(hide_);
    hide_ = Run(HideLater());
}

engine::Routine QuestInfoController::HideLater() {
    co_await engine::Seconds(kShowSeconds);
    if (engine::Object* bubble = bubble_.Get())
        bubble->SetActive(false);
    shown_.clear();
}

} // namespace ui
