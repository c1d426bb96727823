/*
 * Drives four pieces of the interface: the skill window, the boss health panel, the boss reward
 * pop-up and the quest bubble. Each gets its widgets through Describe, is filled by Setup, Show or
 * ShowInfo, and skips a widget that is missing. The skill window passes the player's choice back
 * through one stored callback, which is answered before it is dropped. The other three scale their
 * panels with tweens and kill the running ones before a new change, since a leftover tween could
 * go on shrinking or hide what was just shown.
 */
#include "ui/people/people_views.h"

#include "city/boss/boss_human.h"
#include "city/business_mono.h"
#include "city/city_host.h"
#include "city/main_controller.h"
#include "city/people/questman.h"
#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/canvas.h"
#include "services/scene_paths.h"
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
// A label that is not wired or no longer exists is skipped, so callers need no check of their own.
void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get())
        l->SetText(text);
}

// The search goes on after the inserted value, so a value that contains the key cannot be replaced
// again without end. With "5" for "{value}", "+{value} now" becomes "+5 now". The key must not be
// empty, as an empty one matches everywhere.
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

// Returns null when the button is not wired or has no label below it; the search takes in inactive
// objects, so a hidden caption is found too.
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
    // Stored only after the old handler was answered; the other way round, the new one would get
    // that "no" and be dropped before the player chose.
    OnActivateSkillAction = std::move(onClose);
    canActivate_ = canActivate;
    const Adventure::SkillInfoResult info = Host().Playthrough().GetSkillInfo(skillId);
    if (engine::Image* icon = imgIcon_.Get())
        icon->SetSprite(UIManager::GetIconSkill(skillId));
    SetLabel(txtTitle_, info.Title);
    SetLabel(txtDescription_, info.Description);
    SetLabel(txtCost_, info.Cost);
    SetLabel(txtDuration_, info.Duration);
    // The caption follows the same flag that decides what a press does: with canActivate false the
    // button reads "ok" and only closes.
    if (engine::Label* caption = ActivateLabel())
        caption->SetText(GameUtils::GetLocalString(canActivate ? "activate" : "ok"));
}

// Runs at each enabling, so the old bindings go first and one press does not act twice. Close
// button and backdrop are looked up by path only while their references are empty.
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
    // The order matters: closing drops the handler, so the cast is answered first. The press is
    // also reported before the close, because TutorialMono takes a lesson back to the start of its
    // chain when its window closes with the step still open.
    Bind(btnActivate_.Get(), [this] {
        if (canActivate_) {
            Answer(true);
            ButtonClickNotify::Notify("btnActivate");
        }
        OnClickClose();
    });
}

// Covers a window that is disabled without OnClickClose. After an ordinary close the handler is
// already gone, so nothing is answered twice.
void WindowInfoSkill::OnDisable() {
    DialogWindow::OnDisable();
    Answer(false);
}

// A "yes" calls a copy and keeps the handler, so a cast is heard as true and then, on closing, as
// false. A "no" moves the handler out and empties the field before the call, so each handler hears
// at most one "no", even if it closes or sets up this window again from inside the call.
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

// Needs healthMax_ to be set already, as it is the bar's full value. A bar that is not wired is
// searched for under the panel once and kept; the field holds a plain Component, hence the cast,
// and without a bar the number is still shown.
void UIBossViewer::ShowHealth(double health) {
    SetLabel(txtHealth_, GameUtils::GetFormattedNumber(static_cast<float>(health)));
    if (!progressBar_)
        if (engine::Object* panel = panel_.Get())
            progressBar_ = engine::Ref<engine::Component>(
                panel->GetComponentInChildren<UISliderBase>(engine::Include::Inactive));
    if (auto* bar = dynamic_cast<UISliderBase*>(progressBar_.Get()))
        bar->SetValue(static_cast<float>(health), healthMax_);
}

void UIBossViewer::Show(city::BossHuman& boss, const std::string& icon, const std::string& iconAddition,
                        float healthMax) {
    boss_ = engine::Ref<city::BossHuman>(boss);
    healthMax_ = healthMax;
    if (engine::Object* panel = panel_.Get()) {
        engine::Transform& t = panel->GetTransform();
        // Ends a closing tween left by Hide, which would otherwise switch the panel off at its
        // end. Only an inactive panel starts from zero; one caught half closed at 0.5 grows on
        // from there.
        engine::Tweens::Kill(t);
        if (!panel->IsActive())
            t.SetLocalScale(glm::vec3(0.0f));
        panel->SetActive(true);
        engine::Tweens::Scale(t, 1.0f, kShowSeconds).SetEase(engine::Ease::OutBack);
    }
    ShowHealth(boss.BossData() ? boss.BossData()->GetHealth() : 0.0);
    if (engine::Image* image = imgIcon_.Get())
        image->SetSprite(UIManager::GetIcon(icon));
    if (engine::Image* image = imgIconAddition_.Get()) {
        // An empty name hides the second icon's whole object, so no picture of an earlier boss
        // remains.
        image->GetObject().SetActive(!iconAddition.empty());
        image->SetSprite(UIManager::GetIcon(iconAddition));
    }
    // Showing another boss without a Hide in between must drop the first one's hits, or both would
    // write to the same number and bar.
    hits_.Clear();
    boss.OnClickBossAction.Connect(hits_,
                                   [this](double health, bool critical) { OnClickBoss(health, critical); });
}

// Lets go of the boss even when the panel is already inactive; only the animation is skipped then.
void UIBossViewer::Hide() {
    hits_.Clear();
    boss_.Reset();
    engine::Object* panel = panel_.Get();
    if (!panel || !panel->IsActive())
        return;
    engine::Transform& t = panel->GetTransform();
    engine::Tweens::Kill(t);
    // The callback holds a reference to the panel instead of this viewer, and checks it, as the
    // panel may be destroyed before the tween ends.
    engine::Ref<engine::Object> closing(panel);
    engine::Tweens::Scale(t, 0.0f, kHideSeconds).SetEase(engine::Ease::InBack).OnComplete([closing] {
        if (closing)
            closing->SetActive(false);
    });
}

void UIBossViewer::OnClickBoss(double health, bool) {
    ShowHealth(health);
    if (engine::Label* label = txtHealth_.Get()) {
        engine::Transform& t = label->GetObject().GetTransform();
        engine::Tweens::Kill(t);
        // A quick second hit can cut a punch short with the label at, say, 1.05; without the reset
        // the next punch would start from there and the size would drift.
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
    // Rows are keyed by type and value joined with a dash, so type "booster" and value "x2" look
    // up "booster-x2". Without a row both texts are empty, but the pop-up still appears.
    const local::reward* row = local::reward::get(reward.type + "-" + reward.value, true);
    SetLabel(txtRewardName_, row ? row->title : std::string());
    std::string text = row ? row->desc : std::string();
    // Only these three types have their placeholders filled in; of them, a currency has no
    // duration, so "{time}" is left alone for it.
    if (reward.type == "currency" || reward.type == "booster" || reward.type == "cash") {
        Replace(text, "{value}", GameUtils::GetFormattedNumber(reward.amount));
        if (reward.type != "currency")
            Replace(text, "{time}", GameUtils::SecondsToTimeString(std::to_string(reward.duration), true));
    }
    SetLabel(txtRewardAmount_, text);
    if (engine::Object* panel = panel_.Get()) {
        engine::Transform& t = panel->GetTransform();
        engine::Tweens::Kill(t);
        t.SetLocalScale(glm::vec3(0.0f));
        panel->SetActive(true);
        engine::Tweens::Scale(t, 1.0f, kGrowSeconds).SetEase(engine::Ease::OutBack);
    }
    // A second reward restarts the wait: shown 3 seconds after the first, it stays its own 4
    // seconds rather than the 1 that was left.
    Stop(hide_);
    hide_ = Run(HideLater());
}

// The wait is counted from Show, so it includes the 0.4 seconds of growth. The panel is fetched
// again afterwards, as it may be gone by then.
engine::Routine UIPopupBossDefeated::HideLater() {
    co_await engine::Seconds(kShowSeconds);
    if (engine::Object* panel = panel_.Get())
        panel->SetActive(false);
}

void QuestInfoController::Describe(engine::Fields& fields) {
    fields("bubble", bubble_)("imgIcon", imgIcon_)("txtTask", txtTask_)("btnBubble", btnBubble_);
}

void QuestInfoController::Wake() {
    instance = this;
    Follow(city::QuestmanHuman::OnShowQuestInfo,
           [this](Quest& quest, city::QuestmanHuman&) { ShowInfo(quest); });
    Follow(city::MainController::OnBusinessChangedEvent, [this](Business&) { Hide(); });
    Follow(UIManager::OnWindowOpenedEvent, [this](const std::string&) { Hide(); });
    Follow(Host().Playthrough().OnTutorialTaskCompletedEvent,
           [this](const std::string& taskID) { OnTutorialCompleted(taskID); });
    if (engine::Button* button = btnBubble_.Get())
        Follow(button->OnClick, [this] { OnClick(); });
}

// Clears the pointer only if it is still this one; a controller that woke later has put itself
// there and must stay reachable.
void QuestInfoController::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

void QuestInfoController::ShowInfo(Quest& quest) {
    engine::Object* bubble = bubble_.Get();
    if (!bubble)
        return;
    // The bubble grows from the point of it that matches where the finger touched the screen.
    if (const auto* canvas = bubble->GetComponentInParent<engine::Canvas>()) {
        // The pivot is a share of the screen: a touch at (270, 960) on a 1080 by 1920 screen gives
        // (0.25, 0.5). The size check avoids dividing by zero, and the clamp keeps the pivot
        // inside the bubble.
        const glm::vec2 screen(canvas->ScreenSize());
        if (screen.x > 0 && screen.y > 0)
            GameUtils::SetPivot(
                bubble->GetComponent<engine::RectTransform>(),
                glm::clamp(engine::Input::PointerPosition() / screen, glm::vec2(0), glm::vec2(1)));
    }
    // Shares ownership, so the quest outlives its removal elsewhere while the bubble reads it; the
    // quest must therefore already be owned by a shared_ptr.
    _quest = quest.shared_from_this();
    shown_ = quest.GetID();
    bubble->SetActive(true);
    engine::Transform& t = bubble->GetTransform();
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(t, 1.0f, kScaleSeconds).SetEase(engine::Ease::InCubic);
    engine::Ref<QuestInfoController> self(this);
    // A move to the position it already has serves as a 7 second timer. Being a tween on the same
    // transform, it is cancelled by the Kill in Hide or in the next ShowInfo.
    engine::Tweens::LocalMove(t, t.LocalPosition(), kShowSeconds).OnComplete([self] {
        if (self)
            self->Hide();
    });
    if (engine::Image* icon = imgIcon_.Get())
        if (const data::quest* row = quest.GetQuestData())
            icon->SetSprite(UIManager::GetIcon(row->icon));
    UpdateText();
    isHidding = false;
}

// While isHidding is set, further calls return at once, so several closing events together do not
// restart the shrinking. The flag stays set until the next ShowInfo.
void QuestInfoController::Hide() {
    engine::Object* bubble = bubble_.Get();
    if (isHidding || !bubble || !bubble->IsActive())
        return;
    isHidding = true;
    engine::Transform& t = bubble->GetTransform();
    engine::Tweens::Kill(t);
    engine::Ref<engine::Object> hidden(bubble);
    engine::Tweens::Scale(t, 0.0f, kScaleSeconds).SetEase(engine::Ease::OutCirc).OnComplete([hidden] {
        if (hidden)
            hidden->SetActive(false);
    });
    // Emptied as the closing begins, so ShownQuest no longer names a quest while the bubble is
    // still shrinking.
    shown_.clear();
}

void QuestInfoController::UpdateText() {
    if (!_quest)
        return;
    std::string title, desc;
    float goal = 0, current = 0;
    GameUtils::Loc::GetQuestLocal(_quest->GetID(), PlaythroughFactsOf(Host().Playthrough()), title, desc,
                                  goal, current);
    SetLabel(txtTask_, desc);
    // The final text is set before the closing starts. Dropping the quest keeps Step from coming
    // back here each frame.
    if (_quest->IsCompleted()) {
        _quest.reset();
        Hide();
    }
}

void QuestInfoController::Step() {
    if (bubble_ && bubble_->IsActive() && _quest)
        UpdateText();
}

// TutorialMono lets the quest givers appear when this step is set up, so one may be standing at
// the selected shop when it completes; its quest is then shown without a tap.
void QuestInfoController::OnTutorialCompleted(const std::string& taskID) {
    if (taskID != "tutor_investor")
        return;
    auto* questmen = city::QuestmanController::Instance();
    auto* main = city::MainController::Instance();
    city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
    if (!questmen || !shop)
        return;
    for (city::QuestmanHuman* man : questmen->GetQuestmansForBusiness(shop->Id()))
        if (man && man->GetQuest()) {
            ShowInfo(*man->GetQuest());
            // There is a single bubble, so the first giver with a quest wins; going on would
            // replace it with the next one's.
            return;
        }
}

} // namespace ui
