/*
 * Runs the HUD's navigation between businesses: a bar of pooled buttons with notification bubbles,
 * a pair of arrows, and the banner and pop-up for a newly opened business. Once a scene has
 * loaded, the bar waits for the main controller and then builds its buttons. A tap raises the
 * button's toggle signal, the bar resizes and disables its buttons, and the camera sets off; when
 * the camera arrives, the bar enables them again and selects the business it stands at. The
 * business-opened event reaches the bar, the locked buttons, the banner and the pop-up separately.
 * Subscriptions to a camera are replaced whenever another camera loads.
 */
#include "ui/hud/navigation.h"

#include "city/business_mono.h"
#include "city/camera_spots.h"
#include "city/main_controller.h"
#include "city/swipe_controller.h"
#include "core/log.h"
#include "engine/motion/tween.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/delta_time.h"
#include "state/tutorial.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "ui/people/info_windows.h"
#include "ui/tutorial/tutorial_mono.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/ui_host.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/widgets/view_parts.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace ui {
namespace {

bool StepDone(const char* step) { return Host().Playthrough().GetTutorial().IsTaskCompleted(step); }

// Falls back to the id when the table has no row for it, so there is still something to show.
std::string BusinessTitle(const std::string& id) {
    const local::business* row = local::business::get(id, false);
    return row ? row->title : id;
}

// Sets both the preferred size, which a layout reads, and the rect's own size, so that it works
// with either component or both.
void SetSize(engine::Object& object, float size) {
    if (auto* layout = object.GetComponent<engine::LayoutElement>())
        layout->SetPreferred({size, size});
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({size, size});
}

// Only the alpha is tweened: the colour is read afresh at each update, so a change of tint during
// the fade survives. The tween belongs to the graphic, which is what has to be passed to Kill to
// stop it.
void FadeTo(engine::Graphic& graphic, float end, float seconds, float delay) {
    engine::Graphic* g = &graphic;
    engine::Tweens::To(
        graphic, [g] { return g->GetColour().a; },
        [g](float a) {
            engine::Colour c = g->GetColour();
            c.a = a;
            g->SetColour(c);
        },
        end, seconds)
        .SetDelay(delay);
}

void SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Colour c = graphic.GetColour();
    c.a = alpha;
    graphic.SetColour(c);
}

} // namespace

void BusinessNavigationAnimation::Describe(engine::Fields& fields) {
    fields("exclameBusAvalible", exclameBusAvalible_)("questionBus", questionBus_)("shotExclameBus",
                                                                                   shotExclameBus_);
    fields("moneyleftBus", moneyleftBus_)("duration", duration_);
}

// Bubbles are hidden by a width of zero and stay active. Both the object and its transform are
// killed, since Show puts the widening on the one and the timer on the other, and this has to come
// before the scale is set or a running tween would write over it.
void BusinessNavigationAnimation::Reset() {
    for (auto* bubble : {&exclameBusAvalible_, &questionBus_, &shotExclameBus_, &moneyleftBus_}) {
        if (!*bubble)
            continue;
        (*bubble)->SetActive(true);
        engine::Tweens::Kill((*bubble)->GetTransform());
        engine::Tweens::Kill(**bubble);
        (*bubble)->GetTransform().SetLocalScale({0, 1, 1});
    }
}

// Resetting all bubbles first means that at most one is seen at a time. An empty reference just
// leaves nothing showing.
void BusinessNavigationAnimation::Show(engine::Ref<engine::Object>& bubble) {
    Reset();
    current_ = bubble;
    if (!bubble)
        return;
    // Read once here and carried into the callback, so a tutorial that ends while the bubble is up
    // doesn't make this bubble close by itself.
    const bool duringStep = TutorialQueries::IsTutorialActive();
    engine::Transform& t = bubble->GetTransform();
    engine::Tweens::To(
        *bubble, [&t] { return t.LocalScale().x; },
        [&t](float x) {
            t.SetLocalScale({x, 1, 1});
        },
        1.0f, duration_)
        .SetEase(engine::Ease::OutBounce);
    // The bubble stays a while, then goes unless a tutorial step wants it kept.
    engine::Ref<BusinessNavigationAnimation> self(this);
    // A move to the place it already has serves as a timer: 3.4 s with the default duration of
    // 0.4, which leaves about 3 s after the bubble has opened. It runs on the transform, so Hide
    // and Reset cancel it there.
    engine::Tweens::LocalMove(t, t.LocalPosition(), duration_ + 3.0f).OnComplete([self, duringStep] {
        if (self && !duringStep)
            self->Hide();
    });
    Host().PlaySound("ad_beep");
}

// Stops the timer and any widening still under way, then narrows the bubble from its present width
// in half the opening time. current_ is kept, so IsShowing stays true until the width is nearly
// gone.
void BusinessNavigationAnimation::Hide() {
    if (!current_)
        return;
    engine::Transform& t = current_->GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::Kill(*current_);
    engine::Tweens::To(
        *current_, [&t] { return t.LocalScale().x; },
        [&t](float x) {
            t.SetLocalScale({x, 1, 1});
        },
        0.0f, duration_ * 0.5f)
        .SetEase(engine::Ease::InCubic);
}

bool BusinessNavigationAnimation::IsShowing() const {
    return current_ && current_->GetTransform().LocalScale().x > 0.01f;
}

void UIButtonNavigatorBusiness::Describe(engine::Fields& fields) {
    fields("groupUnlock", groupUnlock_)("groupLock", groupLock_)("imgBusiness", imgBusiness_);
    fields("txtPercent", txtPercent_)("txtPercentSelected", txtPercentSelected_);
    fields("imgBGTextSelected", imgBGTextSelected_)("navAnimation", navAnimation_);
}

// Inactive children are searched too, so a button inside a hidden group is still found.
void UIButtonNavigatorBusiness::Wake() {
    btnBusiness_ = engine::Ref<engine::Button>(
        GetObject().GetComponentInChildren<engine::Button>(engine::Include::Inactive));
    if (btnBusiness_)
        Follow(btnBusiness_->OnClick, [this] { OnClickButton(); });
}

// The level is polled, with no event to listen to. Both labels get it, because Select only
// switches which of them is seen.
void UIButtonNavigatorBusiness::Step() {
    if (!isUnlocked_ || !business_)
        return;
    const std::string level = fmt::format("{}", business_->GetLevel());
    SetText(txtPercent_, level);
    SetText(txtPercentSelected_, level);
}

// May run on a button that served another business before, as the bar takes its buttons from a
// pool.
void UIButtonNavigatorBusiness::Setup(const std::string& busId) {
    businessId_ = busId;
    SetSprite(imgBusiness_, UIManager::GetIconBusiness(busId));
    business_ = Host().Playthrough().GetBusinessShared(busId);
    // OnClickButton later passes this name to ButtonClickNotify, so code that waits for a certain
    // button depends on its form, as in NavigationButton.stationary.
    GetObject().SetName("NavigationButton." + busId);
    // Drops the subscription of an earlier setup; otherwise a reused button could answer one
    // opening twice.
    opened_.Clear();
    auto* main = city::MainController::Instance();
    // The first locked business gets an open button as well, so the player can travel to it before
    // it is activated. The others stay locked and listen for openings, as each one may move them
    // to the front.
    if ((main && main->IsFirstLockedBusiness(busId)) || (business_ && business_->IsActivated())) {
        Unlock();
        return;
    }
    Lock();
    city::MainController::OnBusinessOpenedEvent.Connect(opened_,
                                                        [this](Business& b) { OnBusinessOpened(b); });
}

// The flag must change before Select runs, because Select uses it to choose between the two level
// displays. Unlock follows the same order.
void UIButtonNavigatorBusiness::Lock() {
    isUnlocked_ = false;
    SetShown(groupLock_, true);
    SetShown(groupUnlock_, false);
    Select(active_);
}

void UIButtonNavigatorBusiness::Unlock() {
    isUnlocked_ = true;
    SetShown(groupLock_, false);
    SetShown(groupUnlock_, true);
    Select(active_);
}

// A locked button only opens its info window and is never selected. A tap on the selected button
// ends after the sound and the hiding of its bubble.
void UIButtonNavigatorBusiness::OnClickButton() {
    if (!TutorialQueries::CanNavigate())
        return;
    Host().PlaySound("click");
    if (navAnimation_)
        navAnimation_->Hide();
    if (!isUnlocked_) {
        OpenLockedInfo();
        return;
    }
    if (active_)
        return;
    // Set before the signal, whose handler in the bar calls ToggleScale on the buttons and so may
    // write active_ again. That is why the flag is tested once more before the camera moves.
    active_ = true;
    OnToggleActivate.Raise(*this, true);
    if (active_ && business_)
        if (auto* main = city::MainController::Instance())
            main->MoveCameraToBusiness(*business_);
    ButtonClickNotify::Notify(GetObject().Name());
}

void UIButtonNavigatorBusiness::OpenLockedInfo() {
    UIManager* manager = UIManager::Instance();
    engine::Object* object = manager ? manager->GetWindow(UIManager::WINDOW_INFO_BUSINESS_LOCKED) : nullptr;
    auto* window = object ? object->GetComponent<WindowInfoBusinessLocked>() : nullptr;
    if (!window)
        return;
    // A missing row is logged, but the window still opens with the id as its title.
    const local::business* row = local::business::get(businessId_, false);
    if (!row)
        core::Log::Error("Button Navigation: business not found: {}", businessId_);
    const std::string title = row ? row->title : businessId_;
    std::string description = GameUtils::GetLocalString("business_locked_info");
    ReplaceAll(description, "{name}", title);
    window->Setup(title, description, UIManager::GetIconBusiness(businessId_), &GetTransform());
    manager->ShowWindow(UIManager::WINDOW_INFO_BUSINESS_LOCKED);
}

void UIButtonNavigatorBusiness::EnableButton() {
    if (btnBusiness_)
        btnBusiness_->SetInteractable(true);
}

void UIButtonNavigatorBusiness::DisableButton() {
    if (btnBusiness_)
        btnBusiness_->SetInteractable(false);
}

// Heard by buttons that were locked at setup, for any business that opens. If B was the first
// locked one and its opening moves C to the front, C's button unlocks here.
void UIButtonNavigatorBusiness::OnBusinessOpened(Business& business) {
    if (navAnimation_)
        navAnimation_->Hide();
    if (isUnlocked_)
        return;
    auto* main = city::MainController::Instance();
    const bool firstLocked = main && main->IsFirstLockedBusiness(businessId_);
    isUnlocked_ = firstLocked || (business_ && business_->IsActivated());
    // For the button's own business only the subscription ends here; the bar's handler calls
    // Unlock on it.
    if (business.GetID() == businessId_) {
        opened_.Clear();
        return;
    }
    if (firstLocked)
        Unlock();
}

// A size of 100 gives 150 when selected; 200 is cut to 144, which gives 216. Select then applies
// the new sizes at once.
void UIButtonNavigatorBusiness::SetNormalPrefferedSize(float size) {
    sizeElementNormal_ = std::clamp(size, 0.0f, kMaxNormalSize);
    sizeElementSelected_ = sizeElementNormal_ * kSelectedScale;
    Select(active_);
}

void UIButtonNavigatorBusiness::ToggleScale(bool active) {
    active_ = active;
    Select(active);
}

// Changes only the look and leaves active_ to the callers. The highlighted level needs the button
// to be both selected and unlocked; otherwise the plain label shows.
void UIButtonNavigatorBusiness::Select(bool selected) {
    SetShown(imgBGTextSelected_, selected && isUnlocked_);
    SetShown(txtPercent_, !selected || !isUnlocked_);
    SetSize(GetObject(), selected ? sizeElementSelected_ : sizeElementNormal_);
}

void UIButtonNavigatorBusiness::ShowBusinessAvailableNotification() {
    if (navAnimation_)
        navAnimation_->ShowBusinessAvailable();
}

void UIScrollViewNavigator::Describe(engine::Fields& fields) {
    fields("buttonTemplate", buttonTemplate_)("navContent", navContent_);
}

void UIScrollViewNavigator::Start() {
    Follow(city::MainController::OnBusinessOpenedEvent, [this](Business& b) { OnBusinessOpened(b); });
    Follow(city::CameraController::OnCameraLoadedAction,
           [this](city::CameraBrainEvents* brain) { OnCameraLoaded(brain); });
    // This child is what stays hidden until the tutorial step in kShowStep is done.
    if (GetObject().ChildCount() > 0)
        firstChild_ = engine::Ref<engine::Object>(&GetObject().Child(0));
}

// An earlier wait is stopped first, so two loads in a row can't both build a set of buttons.
void UIScrollViewNavigator::OnLoadScene(const std::string& /*scene*/) {
    SceneIsLoaded = true;
    Stop(build_);
    build_ = Run(BuildWhenReady());
}

// The main controller may not exist yet or may still be loading, so this looks again at the end of
// each frame.
engine::Routine UIScrollViewNavigator::BuildWhenReady() {
    for (;;) {
        auto* main = city::MainController::Instance();
        if (main && main->SceneIsLoaded)
            break;
        co_await engine::EndOfFrame();
    }
    Build();
}

void UIScrollViewNavigator::Build() {
    auto* main = city::MainController::Instance();
    if (!main)
        return;
    auto& order = main->GetBusinesses();
    const auto* rect = GetComponent<engine::RectTransform>();
    const float height = rect ? rect->Size().y : 0.0f;
    // Cuts the links to the previous buttons. They may come back from the pool, and with an old
    // link left in place one tap would reach OnButtonToggle twice.
    toggles_.Clear();
    engine::Object* parent = navContent_ ? navContent_.Get() : &GetObject();
    for (auto& entry : order) {
        if (!entry._data)
            continue;
        engine::Ref<engine::Object> object = GetWorld().Pool().Take(buttonTemplate_, parent);
        if (!object)
            continue;
        auto* button = object->GetComponent<UIButtonNavigatorBusiness>();
        if (!button)
            continue;
        button->Setup(entry._data->id);
        // Dividing by one more than the number of entries leaves room for the selected button's
        // extra half. With 4 entries and a height of 500, each gets 100, and three normal ones
        // plus one selected take 450.
        button->SetNormalPrefferedSize(height / static_cast<float>(order.size() + 1));
        button->OnToggleActivate.Connect(
            toggles_, [this](UIButtonNavigatorBusiness& b, bool active) { OnButtonToggle(b, active); });
        navigationButtons_.emplace_back(button);
    }
    // Once the bar may be seen, the selection is made directly, without waiting for the camera to
    // arrive somewhere.
    const bool shown = StepDone(kShowStep);
    SetShown(firstChild_, shown);
    if (shown)
        OnCameraReachTarget();
}

// Stopping the routines matters when the scene goes before the build has happened, as the wait
// would otherwise run on.
void UIScrollViewNavigator::OnBeforeUnloadScene() {
    SceneIsLoaded = false;
    StopAllRoutines();
}

// The buttons go back to the pool for the next Build; references that have become empty are
// skipped.
void UIScrollViewNavigator::OnUnloadScene() {
    for (auto& button : navigationButtons_)
        if (button)
            GetWorld().Pool().Return(button->GetObject());
    navigationButtons_.clear();
}

// Clearing first keeps the bar on one camera at a time; a null brain leaves it on none.
void UIScrollViewNavigator::OnCameraLoaded(city::CameraBrainEvents* brain) {
    brain_.Clear();
    if (brain)
        brain->OnCameraReachTarget.Connect(brain_, [this] { OnCameraReachTarget(); });
}

void UIScrollViewNavigator::OnBusinessOpened(Business& business) {
    if (UIButtonNavigatorBusiness* button = GetNavigationButtonFor(business))
        button->Unlock();
}

// All buttons are disabled here and stay so until OnCameraReachTarget, which keeps a second tap
// from redirecting a camera under way. A tap on the third button gives index 2, so that one grows
// and the rest shrink. An inactive toggle or an unlisted button selects the first.
void UIScrollViewNavigator::OnButtonToggle(UIButtonNavigatorBusiness& button, bool active) {
    std::size_t index = 0;
    if (active)
        for (std::size_t i = 0; i < navigationButtons_.size(); ++i)
            if (navigationButtons_[i].Get() == &button) {
                index = i;
                break;
            }
    for (std::size_t i = 0; i < navigationButtons_.size(); ++i)
        if (navigationButtons_[i]) {
            navigationButtons_[i]->DisableButton();
            navigationButtons_[i]->ToggleScale(i == index);
        }
}

// The selection follows the business the main controller reports, not the last tap, so the bar
// also keeps up with moves made by swipes or arrows. Without a match the first button is selected.
void UIScrollViewNavigator::OnCameraReachTarget() {
    auto* main = city::MainController::Instance();
    city::BusinessMono* current = main ? main->GetCurrentBusines() : nullptr;
    std::size_t selected = 0;
    for (std::size_t i = 0; i < navigationButtons_.size(); ++i)
        if (navigationButtons_[i] && current && current->Get() &&
            navigationButtons_[i]->BusinessId() == current->Get()->GetID())
            selected = i;
    for (std::size_t i = 0; i < navigationButtons_.size(); ++i)
        if (navigationButtons_[i]) {
            navigationButtons_[i]->EnableButton();
            navigationButtons_[i]->ToggleScale(i == selected);
        }
}

UIButtonNavigatorBusiness* UIScrollViewNavigator::GetNavigationButtonFor(const Business& business) const {
    for (const auto& button : navigationButtons_)
        if (button && button->BusinessId() == business.GetID())
            return button.Get();
    return nullptr;
}

void UIScrollViewNavigator::Step() {
    if (!SceneIsLoaded)
        return;
    CheckNotification();
    // Covers the step being completed after Build has already run, and shows the bar without a
    // reload.
    if (firstChild_ && !firstChild_->IsActive() && StepDone(kShowStep))
        firstChild_->SetActive(true);
}

// Looks from time to time for a business the player could buy and puts a bubble on its button. The
// countdown stands still during a tutorial or while a window is open. It starts at zero, so the
// first check comes without a wait.
void UIScrollViewNavigator::CheckNotification() {
    if (TutorialQueries::IsTutorialActive() || UIManager::IsAnyWindowOpened())
        return;
    // Counted in whole milliseconds: a frame of 0.0167 s takes off 16.
    notificationDelayLeft_ -= static_cast<int64_t>(Time().delta * 1000.0);
    if (notificationDelayLeft_ > 0)
        return;
    // Set before the conditions below, so a check that fails any of them is repeated after 3 s.
    // Only a bubble actually asked for raises the wait to two minutes.
    notificationDelayLeft_ = notificationDelay;
    Adventure& adventure = Host().Playthrough();
    std::shared_ptr<Business> candidate = adventure.GetkNextUnlocBusiness();
    auto* main = city::MainController::Instance();
    city::BusinessMono* current = main ? main->GetCurrentBusines() : nullptr;
    // There is no point in calling the player to the business they are already at.
    if (!candidate || !current || !current->Get() || current->Get() == candidate.get())
        return;
    if (!adventure.CanRemoveCurrency(candidate->CalcPrice(1), adventure.GetCurrentLocationCurrency()))
        return;
    UIButtonNavigatorBusiness* button = GetNavigationButtonFor(*candidate);
    if (!button)
        return;
    // Comes before the bubble is shown, because Show asks at its start whether a tutorial is
    // active; if this call starts one, the bubble stays up.
    if (candidate->GetID() == "stationary")
        adventure.StartTutorial(1);
    notificationDelayLeft_ = notificationDelayAfterShow;
    button->ShowBusinessAvailableNotification();
}

// The arrows go away when the camera sets off and return when it arrives. Both that return and the
// swipe controller's toggle count only once the bar's own tutorial step is done.
void UISwipeButtonsPanel::Wake() {
    if (auto* swipe = GetWorld().FindComponent<city::SwipeController>())
        Follow(swipe->OnToggleSwipe, [this](bool enabled) {
            if (StepDone(UIScrollViewNavigator::kShowStep))
                ShowArrows(enabled);
        });
    if (btnLeft_)
        Follow(btnLeft_->OnClick, [] {
            if (auto* main = city::MainController::Instance())
                main->NextBusiness();
        });
    if (btnRight_)
        Follow(btnRight_->OnClick, [] {
            if (auto* main = city::MainController::Instance())
                main->PrevBusiness();
        });
    Follow(city::CameraController::OnCameraLoadedAction,
           [this](city::CameraBrainEvents* brain) { OnCameraLoaded(brain); });
}

void UISwipeButtonsPanel::OnCameraLoaded(city::CameraBrainEvents* brain) {
    brain_.Clear();
    if (!brain)
        return;
    brain->OnCameraStartMoving.Connect(brain_, [this] { ShowArrows(false); });
    brain->OnCameraReachTarget.Connect(brain_,
                                       [this] { ShowArrows(StepDone(UIScrollViewNavigator::kShowStep)); });
}

// Stores the wish and applies it straight away, so the arrows don't lag a frame behind the camera.
void UISwipeButtonsPanel::ShowArrows(bool shown) {
    shown_ = shown;
    Step();
}

// Repeated each frame, because the tutorial's conditions can change with no signal to this panel.
void UISwipeButtonsPanel::Step() {
    SetShown(btnLeft_, shown_ && TutorialQueries::CanSwap());
    SetShown(btnRight_, shown_ && city::MainController::CanStepBack());
}

void OpenBusinessView::Describe(engine::Fields& fields) {
    fields("view", view_)("trumpet", trumpet_)("label", label_)("startViewSize", startViewSize_);
}

void OpenBusinessView::Start() {
    // A banner of a scene that was loaded again must not answer for the old one, so the event ends with it.
    Follow(city::MainController::OnBusinessOpenedEvent, [this](Business&) {
        if (!TutorialQueries::IsTutorialActive())
            Play();
    });
    images_.clear();
    for (auto* image : GetObject().GetComponentsInChildren<engine::Image>(engine::Include::Inactive))
        images_.emplace_back(image);
    // The authored size has to be taken before the first Play, which shrinks the view and then
    // grows it back to this size.
    if (view_)
        if (auto* rect = view_->GetComponent<engine::RectTransform>())
            finalViewSize_ = rect->SizeDelta();
}

// The images fade in during the first second, the view grows during the next, and the label
// appears when it has finished growing, at 2 s. From 2.7 s everything fades out, ending at 3.4 s.
// A change to one of these times has to be matched in the others.
void OpenBusinessView::Play() {
    Host().PlaySound("trophy");
    SetShown(view_, true);
    if (label_) {
        // The label waits, switched off, for the view to reach full size. Its alpha is put back to
        // 1 because the previous run faded it to 0.
        label_->SetEnabled(false);
        SetAlpha(*label_, 1);
    }
    for (auto& image : images_)
        if (image) {
            engine::Tweens::Kill(*image);
            SetAlpha(*image, 0);
            FadeTo(*image, 1, _showTime, 0);
            FadeTo(*image, 0, _openTime, 2.7f);
        }
    if (trumpet_) {
        engine::Tweens::Kill(trumpet_->GetTransform());
        // A punch cut short can leave the trumpet at an odd size, so it starts again from 1. Three
        // rounds of 0.5 s last 1.5 s.
        trumpet_->GetTransform().SetLocalScale(glm::vec3(1));
        engine::Tweens::PunchScale(trumpet_->GetTransform(), {0.1f, 0.1f, 0}, _trumpetTime, 0, 1)
            .SetLoops(3, engine::LoopType::Restart);
    }
    if (view_)
        if (auto* rect = view_->GetComponent<engine::RectTransform>()) {
            engine::Tweens::Kill(*rect);
            rect->SetSizeDelta(startViewSize_);
            // The callback may come after the banner is gone, so it checks this reference before
            // touching the label.
            engine::Ref<OpenBusinessView> self(this);
            engine::Tweens::To(
                *rect, [rect] { return rect->SizeDelta(); }, [rect](glm::vec2 s) { rect->SetSizeDelta(s); },
                finalViewSize_, _changeSizeTime)
                .SetDelay(1.0f)
                .OnComplete([self] {
                    if (self && self->label_)
                        self->label_->SetEnabled(true);
                });
        }
    if (label_)
        FadeTo(*label_, 0, _openTime, 2.7f);
}

void UIBusinessOpenAnimation::Describe(engine::Fields& fields) {
    fields("iconBusiness", iconBusiness_)("txtBusiness", txtBusiness_)("content", content_);
}

void UIBusinessOpenAnimation::Wake() {
    Follow(city::MainController::OnBusinessOpenedEvent, [this](Business& business) { Show(business); });
}

void UIBusinessOpenAnimation::Show(Business& business) {
    // The large icon is looked up under the id with a suffix, for example stationary_big.
    SetSprite(iconBusiness_, UIManager::GetIconBusiness(business.GetID() + "_big"));
    SetText(txtBusiness_, BusinessTitle(business.GetID()));
    isPlaying_ = true;
    engine::Object* content = content_ ? content_.Get() : &GetObject();
    SetShown(content, true);
    engine::Transform& t = content->GetTransform();
    // A second opening during the animation restarts it from zero, and the first one's pending
    // close goes with the kill.
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(0));
    engine::Ref<UIBusinessOpenAnimation> self(this);
    engine::Tweens::Scale(t, 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
    // Closing waits 2.2 s from the start and takes 0.3 s, so the end is reported after 2.5 s.
    engine::Tweens::Scale(t, 0.0f, 0.3f).SetDelay(kShowTime).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (self)
            self->OnEndAnimationClose();
    });
}

// Done again each frame, so a message that turns up halfway through is hidden too.
void UIBusinessOpenAnimation::Step() {
    // The tutorial's message would sit over the pop-up while it plays.
    if (isPlaying_)
        if (auto* tutorial = TutorialMono::Instance())
            tutorial->SetCharacterVisibility(false);
}

void UIBusinessOpenAnimation::OnEndAnimationClose() {
    // Cleared along with bringing the message back, or the next Step would hide it again.
    isPlaying_ = false;
    if (auto* tutorial = TutorialMono::Instance())
        tutorial->SetCharacterVisibility(true);
    engine::Object* content = content_ ? content_.Get() : &GetObject();
    // Only a separate content object is switched off; without one, the component's own object
    // stays active at zero scale.
    if (content != &GetObject())
        SetShown(content, false);
}

} // namespace ui
