/*
 * Shows and pays the daily reward through a window of day cells and a HUD button that lights up
 * while a reward waits. The playthrough's DailyBonus holds the day and the timer, and the views
 * ask it each time whether a reward is due. GetReward pays the current day, has the controller dim
 * the button, restarts the timer, saves and redraws the cells. The controller also opens the
 * window by itself once per run of the scene, after a delay. DailyRewardMono draws a day with its
 * own separate set of looks.
 */
#include "ui/windows/window_daily_reward.h"

#include "engine/motion/tween.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "state/daily_bonus.h"
#include "state/tutorial.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "ui/hud/side_column.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/ui_host.h"
#include "ui/widgets/view_parts.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

#include <cmath>

namespace ui {
namespace {

// TryOpenDialogOnStart holds back until this tutorial task is completed.
constexpr const char* kSkillsStep = "tutor_8.9";
// The tilt to each side, so a full swing covers 6 degrees.
constexpr float kWobbleDegrees = 3.0f;

// Day 3 is looked up as "day3". Callers must test the result, since a day may have no row.
const data::daily_reward* DayRow(int day) { return data::daily_reward::get(fmt::format("day{}", day), true); }

// The amount is stored as text; text that str2double refuses with an exception counts as 0.
double Amount(const data::daily_reward& row) {
    try {
        return GameUtils::str2double(row.amount);
    } catch (const std::exception&) {
        return 0;
    }
}

/// The amount and icon a day shows; a type without a look keeps its text and shows no icon.
bool DayLook(const data::daily_reward& row, std::string& amount, std::string& icon) {
    if (row.type == "currency") {
        const double value = Amount(row);
        amount = GameUtils::ConvertNumberToFormat(value, GameUtils::GetNumberLength(value));
        // A day of gold shows gold, not a diamond.
        icon = row.value == "gold" ? "gold" : "diamond";
        return true;
    }
    if (row.type == "booster") {
        // Boosters are shown by length, not by amount: 1800 seconds read as "30 MIN".
        amount = fmt::format("{} MIN", row.duration_sec / 60);
        const data::booster* booster = data::booster::get(row.value, true);
        icon = booster ? booster->icon : "";
        return true;
    }
    icon.clear();
    return false;
}

// The start angle is set by hand so the swing is even, from -3 to 3 degrees and back, wherever an
// earlier tween left the object. It repeats until killed, so whoever stops it must also straighten
// the object.
void Wobble(engine::Transform& t, float seconds, engine::Ease ease) {
    engine::Tweens::Kill(t);
    t.SetLocalEuler(glm::vec3(0, 0, -kWobbleDegrees));
    engine::Tweens::LocalRotate(t, glm::vec3(0, 0, kWobbleDegrees), seconds)
        .SetEase(ease)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// Only alpha is changed, and the colour is read afresh at each step, so a tint set meanwhile
// survives. The lambdas hold a bare pointer, so the tween must not outlive the graphic. It doesn't
// kill an earlier fade; callers that may repeat do that first.
void FadeAlpha(engine::Graphic& graphic, float end, float seconds, bool yoyo) {
    engine::Graphic* g = &graphic;
    auto tween = engine::Tweens::To(
        graphic, [g] { return g->GetColour().a; },
        [g](float a) {
            engine::Colour c = g->GetColour();
            c.a = a;
            g->SetColour(c);
        },
        end, seconds);
    if (yoyo)
        tween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

} // namespace

void UIDailyRewardBaseElement::Describe(engine::Fields& fields) {
    fields("imgIcon", imgIcon_)("txtAmount", txtAmount_)("txtDay", txtDay_);
}

void UIDailyRewardBaseElement::SetInfo(int day) {
    day_ = day;
    SetText(txtDay_, fmt::format("{} {}", GameUtils::GetLocalString("day"), day));
    const data::daily_reward* row = DayRow(day);
    // Without a row, only the day caption changes; amount and icon keep what they showed.
    if (!row)
        return;
    std::string amount, icon;
    if (DayLook(*row, amount, icon))
        SetText(txtAmount_, amount);
    SetupIcon(UIManager::GetIcon(icon));
}

void UIDailyRewardBaseElement::SetupIcon(const std::string& sprite) { SetSprite(imgIcon_, sprite); }

void UIDailyRewardActiveElement::Describe(engine::Fields& fields) {
    UIDailyRewardBaseElement::Describe(fields);
    fields("btnClaim", btnClaim_)("imgCheck", imgCheck_)("imgDarkPanel", imgDarkPanel_)("SunShine",
                                                                                        sunShine_);
    fields("imgBorder", imgBorder_)("imgBG", imgBG_)("imgTextBG", imgTextBG_)("imgRays", imgRays_);
    fields("claimCaption", claimCaption_);
}

// Filling in a day also puts the inactive sprites back, so SetCanCollect has to come after this
// call, as it does in UpdateList.
void UIDailyRewardActiveElement::SetInfo(int day) {
    UIDailyRewardBaseElement::SetInfo(day);
    SetInactiveColor();
}

void UIDailyRewardActiveElement::SetInactiveColor() {
    SetSprite(imgBG_, "panel_drewards_next_back");
    SetSprite(imgBorder_, "panel_drewards_next");
    SetSprite(imgTextBG_, "reward_bottompanel_next");
    SetSprite(imgRays_, "small_panel_sprite_next");
}

// Only the border and the text panel differ from the inactive look.
void UIDailyRewardActiveElement::SetActiveColor() {
    SetSprite(imgBG_, "panel_drewards_next_back");
    SetSprite(imgBorder_, "panel_drewards_take");
    SetSprite(imgTextBG_, "reward_bottompanel_take");
    SetSprite(imgRays_, "small_panel_sprite_next");
}

void UIDailyRewardActiveElement::SetCollected() {
    if (imgCheck_)
        imgCheck_->SetEnabled(true);
    if (imgDarkPanel_)
        imgDarkPanel_->SetEnabled(true);
    SetShown(sunShine_, false);
    SetShown(claimCaption_, false);
    if (btnClaim_)
        btnClaim_->SetInteractable(false);
    SetInactiveColor();
    // The wobble may stop at any angle up to 3 degrees, so the rotation is set back to zero after
    // the tween is killed.
    engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalEuler(glm::vec3(0));
}

void UIDailyRewardActiveElement::SetCanCollect() {
    if (imgCheck_)
        imgCheck_->SetEnabled(false);
    if (imgDarkPanel_)
        imgDarkPanel_->SetEnabled(false);
    if (btnClaim_)
        btnClaim_->SetInteractable(true);
    // Caption, sprites and wobble are all undone by SetCollected; a new effect added here needs
    // its counterpart there.
    SetShown(claimCaption_, true);
    SetActiveColor();
    Wobble(GetTransform(), 1.5f, engine::Ease::InOutSine);
}

void UIDailyRewardActiveElement::OnEnable() {
    claim_.Clear();
    if (btnClaim_)
        btnClaim_->OnClick.Connect(claim_, [this] {
            // The handler belongs to the window, which sets it when enabled and empties it when
            // disabled, so it is tested at each click.
            if (OnClickClaim)
                OnClickClaim();
        });
}

void UIDailyRewardActiveElement::OnDisable() {
    claim_.Clear();
    // Nothing in OnEnable starts the wobble again; the window's UpdateList does that through
    // SetCanCollect.
    engine::Tweens::Kill(GetTransform());
}

void UIDailyRewardBigElement::Describe(engine::Fields& fields) {
    UIDailyRewardBaseElement::Describe(fields);
    fields("groupTimer", groupTimer_)("txtTimer", txtTimer_)("txtDescription", txtDescription_)("imgIcons",
                                                                                                imgIcons_);
}

void UIDailyRewardBigElement::SetInfo(int day) {
    UIDailyRewardBaseElement::SetInfo(day);
    SetText(txtDescription_, "EXTRA REWARD");
}

void UIDailyRewardBigElement::SetupIcon(const std::string& sprite) {
    for (auto& image : imgIcons_)
        SetSprite(image, sprite);
}

void UIDailyRewardBigElement::SetTimer(const std::string& timer) {
    SetText(txtTimer_, fmt::format("NEXT REWARD IN {}", timer));
}

void UIDailyRewardBigElement::EnableTimer() { SetShown(groupTimer_, true); }
void UIDailyRewardBigElement::DisableTimer() { SetShown(groupTimer_, false); }

void WindowDailyReward::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("firstElement", firstElement_)("bigElement", bigElement_);
}

void WindowDailyReward::Wake() {
    // Inactive cells are gathered too, so a cell hidden at this moment still has its place. The
    // order found here decides which day a cell shows.
    rewards_.clear();
    for (auto* cell :
         GetObject().GetComponentsInChildren<UIDailyRewardBaseElement>(engine::Include::Inactive))
        rewards_.emplace_back(cell);
}

void WindowDailyReward::OnEnable() {
    DialogWindow::OnEnable();
    events_.Clear();
    // The cell's click passes through the window, which ignores it while TakesClicks is false.
    if (firstElement_)
        firstElement_->OnClickClaim = [this] {
            if (TakesClicks())
                OnClickClaim();
        };
    Host().Playthrough().OnDailyBonusReadyEvent.Connect(events_, [this] { OnBonusReady(); });
    UpdateList();
}

void WindowDailyReward::OnDisable() {
    DialogWindow::OnDisable();
    events_.Clear();
    if (firstElement_)
        firstElement_->OnClickClaim = nullptr;
}

// Gives the cells consecutive days. While a reward waits, the first one is the current day: on day
// 3 the cells get 3, 4, 5. After a claim they start one day earlier, so on day 3 they get 2, 3, 4
// and the first cell shows the collected day. GetDay turns each sum into the day to show.
void WindowDailyReward::UpdateList() {
    DailyBonus& bonus = Host().Playthrough().GetDailyBonus();
    const int day = bonus.GetCurrentDay();
    const bool waiting = bonus.CanGetReward();
    for (std::size_t i = 0; i < rewards_.size(); ++i)
        if (rewards_[i])
            rewards_[i]->SetInfo(DailyBonus::GetDay(day + static_cast<int>(i) - (waiting ? 0 : 1)));
    // Set after the loop, because the active cell's SetInfo resets its sprites to the inactive
    // look.
    if (firstElement_)
        waiting ? firstElement_->SetCanCollect() : firstElement_->SetCollected();
    if (bigElement_)
        waiting ? bigElement_->DisableTimer() : bigElement_->EnableTimer();
}

void WindowDailyReward::Step() {
    DailyBonus& bonus = Host().Playthrough().GetDailyBonus();
    if (bonus.CanGetReward() || !bigElement_)
        return;
    // A timer below zero is shown as zero, and fractions of a second are dropped. 3725 seconds
    // give 01:02:05.
    const auto seconds = static_cast<int64_t>(std::max(0.0, bonus.GetTimer()));
    bigElement_->SetTimer(
        fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60));
}

// Does nothing unless a reward is due, so a second call after the timer restarts pays nothing. The
// row is read before RestartTimer, so the payment is for the day the player was shown. A day
// without a row pays nothing, yet the timer still restarts.
void WindowDailyReward::GetReward(bool skipAnim) {
    Adventure& adventure = Host().Playthrough();
    DailyBonus& bonus = adventure.GetDailyBonus();
    if (!bonus.CanGetReward())
        return;
    const data::daily_reward* row = DayRow(bonus.GetCurrentDay());
    if (row) {
        const auto reward =
            adventure.ProcessReward(row->id, row->type, row->value, Amount(*row), row->duration_sec);
        Host().FlyReward(firstElement_ ? firstElement_->GetObject() : GetObject(), reward, 4);
    }
    if (DailyRewardController* controller = DailyRewardController::Instance())
        controller->OnGetReward();
    // The redraw is put off to the end of the frame, by which time RestartTimer below has run and
    // the cells show the collected state. The window is passed as a parameter because a parameter
    // is copied into the coroutine, while a capture would die with the temporary lambda.
    if (!skipAnim && IsActiveAndEnabled())
        Run([](WindowDailyReward* self) -> engine::Routine {
            co_await engine::EndOfFrame();
            self->UpdateList();
        }(this));
    bonus.RestartTimer();
    adventure.Save();
    // The exact opposite of the condition above, so the list is redrawn once on either path. A
    // window that is closed or being closed takes this one, with no wait.
    if (skipAnim || !IsActiveAndEnabled())
        UpdateList();
}

void WindowDailyReward::CloseWindow() {
    Host().PlaySound("window_action");
    CloseSelf();
    // During the tutorial, closing the window also collects a waiting reward, so it can't be left
    // behind. The animation is skipped because the window has just been closed.
    if (TutorialQueries::IsTutorialActive() && Host().Playthrough().GetDailyBonus().CanGetReward())
        GetReward(true);
}

void UIDailyRewardButton::Describe(engine::Fields& fields) {
    fields("imgActiveHover", imgActiveHover_)("imgInactive", imgInactive_)("gw", gw_)("txtDay", txtDay_);
}

void UIDailyRewardButton::Step() {
    const int day = Host().Playthrough().GetDailyBonus().GetCurrentDay();
    // The text is rebuilt only when the day changes, not on each frame.
    if (day == shownDay_ || !txtDay_)
        return;
    shownDay_ = day;
    txtDay_->SetText(fmt::format("{}", day));
}

void UIDailyRewardButton::Wake() {
    btnOpenDialog_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (btnOpenDialog_)
        Follow(btnOpenDialog_->OnClick, [this] { OnClickOpenDialog(); });
    // The wobble turns the hover image's parent, so whatever else sits under that parent swings
    // with it.
    if (imgActiveHover_)
        rootRotate_ = engine::Ref<engine::Object>(imgActiveHover_->GetObject().Parent());
}

void UIDailyRewardButton::OnClickOpenDialog() {
    if (UIManager* manager = UIManager::Instance())
        manager->ShowWindow(UIManager::WINDOW_DAILY_BONUS);
    Host().PlaySound("click");
}

void UIDailyRewardButton::ActivateButton() {
    if (imgInactive_)
        imgInactive_->SetEnabled(false);
    if (imgActiveHover_) {
        // The ready event can come while the button is already lit, so the old fade is killed
        // before a new one starts; Wobble does the same for the rotation.
        engine::Tweens::Kill(*imgActiveHover_);
        FadeAlpha(*imgActiveHover_, 1.0f, 2.0f, true);
    }
    if (rootRotate_)
        Wobble(rootRotate_->GetTransform(), 1.0f, engine::Ease::Linear);
    if (gw_)
        gw_->SetWeight(kWeight);
}

void UIDailyRewardButton::DeactivateButton() {
    if (rootRotate_) {
        // The endless wobble has to be killed before the turn back to zero, or both would drive
        // the same rotation. The turn takes 0.3 seconds, so the button settles instead of jumping.
        engine::Tweens::Kill(rootRotate_->GetTransform());
        engine::Tweens::LocalRotate(rootRotate_->GetTransform(), glm::vec3(0), 0.3f);
    }
    if (imgActiveHover_) {
        engine::Tweens::Kill(*imgActiveHover_);
        engine::Colour c = imgActiveHover_->GetColour();
        // The fade can stop at any alpha, so the image is made fully transparent by hand.
        c.a = 0;
        imgActiveHover_->SetColour(c);
    }
    if (imgInactive_)
        imgInactive_->SetEnabled(true);
    if (gw_)
        gw_->SetWeight(0);
}

void DailyRewardController::Start() {
    Adventure& adventure = Host().Playthrough();
    Follow(adventure.OnDailyBonusReadyEvent, [this] { OnBonusReady(); });
    // A reward that became due before this subscription raises no further event, so the state is
    // also checked once here.
    if (adventure.GetDailyBonus().CanGetReward())
        OnBonusReady();
    else if (btnOpenDialog_)
        btnOpenDialog_->DeactivateButton();
}

void DailyRewardController::OnBonusReady() {
    if (btnOpenDialog_)
        btnOpenDialog_->ActivateButton();
}

void DailyRewardController::OnGetReward() {
    if (btnOpenDialog_)
        btnOpenDialog_->DeactivateButton();
}

// Meant to be called again and again, since each call adds one frame's time. Counting begins only
// once the tutorial task is done, so the delay runs from there and not from the start of the
// scene.
void DailyRewardController::TryOpenDialogOnStart() {
    if (isOpenedOnStart_)
        return;
    Adventure& adventure = Host().Playthrough();
    if (!adventure.GetTutorial().IsTaskCompleted(kSkillsStep))
        return;
    timeFromStart_ += static_cast<float>(Time().delta);
    // The time keeps adding up while another window is open or no reward is due, so once the delay
    // has passed the window opens at the first free moment.
    if (timeFromStart_ < kOpenDelay || !adventure.GetDailyBonus().CanGetReward() ||
        UIManager::IsAnyWindowOpened())
        return;
    // Set before the window is asked for, so closing it doesn't make it open again.
    isOpenedOnStart_ = true;
    if (UIManager* manager = UIManager::Instance())
        manager->ShowWindow(UIManager::WINDOW_DAILY_BONUS);
}

void DailyRewardMono::Describe(engine::Fields& fields) {
    fields("collected", collected_)("hoverMain", hoverMain_)("hoverInfo", hoverInfo_)("backInfo", backInfo_);
    fields("backIcon", backIcon_)("backReward", backReward_)("backInfoHovered", backInfoHovered_);
    fields("backInfoNormal", backInfoNormal_)("backIconCollected", backIconCollected_);
    fields("backIconNormal", backIconNormal_)("backRewardHovered", backRewardHovered_);
    fields("backRewardNormal", backRewardNormal_)("header", header_)("icon", icon_)("reward", reward_);
}

void DailyRewardMono::SetInfo(int dayNumber) {
    SetText(header_, GameUtils::GetLocalString("day") + fmt::format("{}", dayNumber));
    const data::daily_reward* row = DayRow(dayNumber);
    if (!row)
        return;
    if (row->type == "currency") {
        const double value = Amount(*row);
        SetText(reward_, GameUtils::ConvertNumberToFormat(value, GameUtils::GetNumberLength(value)));
        SetSprite(icon_, "diamond");
    } else if (row->type == "booster") {
        SetText(reward_, row->amount + " SEC");
        const data::booster* booster = data::booster::get(row->value, true);
        SetSprite(icon_, booster ? booster->icon : "");
    }
}

// The three public looks are pairs of these flags. The icon's background follows collected, while
// the other two backgrounds and the hover images follow hovered, which marks the day that can be
// taken now.
void DailyRewardMono::Look(bool collected, bool hovered) {
    SetShown(collected_, collected);
    if (hoverMain_)
        hoverMain_->SetEnabled(hovered);
    if (hoverInfo_)
        hoverInfo_->SetEnabled(hovered);
    if (backInfo_)
        backInfo_->SetColour(hovered ? backInfoHovered_ : backInfoNormal_);
    if (backIcon_)
        backIcon_->SetColour(collected ? backIconCollected_ : backIconNormal_);
    if (backReward_)
        backReward_->SetColour(hovered ? backRewardHovered_ : backRewardNormal_);
}

void DailyRewardMono::SetCollected() { Look(true, false); }
void DailyRewardMono::SetCanCollect() { Look(false, true); }
void DailyRewardMono::SetNotCollectable() { Look(false, false); }

// Stamps the mark on: it shrinks from ten times its size to normal while its graphics fade in from
// nothing, both over the same time.
void DailyRewardMono::Collect(float time) {
    if (!collected_)
        return;
    engine::Transform& t = collected_->GetTransform();
    t.SetLocalScale(glm::vec3(10));
    // The mark is switched on before its graphics are gathered, since this search, unlike the one
    // in WindowDailyReward::Wake, doesn't ask for inactive ones.
    SetShown(collected_, true);
    for (auto* graphic : collected_->GetComponentsInChildren<engine::Graphic>()) {
        engine::Colour c = graphic->GetColour();
        c.a = 0;
        graphic->SetColour(c);
        FadeAlpha(*graphic, 1.0f, time, false);
    }
    engine::Tweens::Scale(t, 1.0f, time);
}

} // namespace ui
