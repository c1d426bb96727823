/*
 * Flips between two tabs with one button and reports both the click and the end of the switch. A
 * click locks the button, swaps the tabs, raises OnClickTabsAction and leaves a timed routine
 * running; when that ends, the button is unlocked and OnEndAnimationsAction is raised. SetTab
 * changes the picture alone, without lock, timer or signals.
 */
#include "ui/widgets/tab_animator.h"

#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "ui/tutorial/tutorial_queries.h"

namespace ui {
namespace {

constexpr const char* kActiveSprite = "tab_active";
constexpr const char* kInactiveSprite = "tab_inactive";
// The raised tab stands a little higher than the other.
constexpr float kRaise = 12.0f;

void ShowRaised(engine::Image* tab, bool raised) {
    if (!tab)
        return;
    tab->SetSprite(raised ? kActiveSprite : kInactiveSprite);
    glm::vec3 at = tab->GetTransform().LocalPosition();
    // The height is set, not added, so showing the same tab twice does not lift it further.
    at.y = raised ? kRaise : 0.0f;
    tab->GetTransform().SetLocalPosition(at);
}

} // namespace

void UITabAnimator::Wake() {
    if (btnTabs_)
        Follow(btnTabs_->OnClick, [this] { OnClickTabs(); });
    ShowTab();
}

void UITabAnimator::OnDisable() {
    // Stopping the routine means OnEndAnimations will not come from it, so the button locked by
    // the click has to be unlocked here.
    Stop(switching_);
    if (btnTabs_)
        btnTabs_->SetInteractable(true);
}

void UITabAnimator::SetTab(bool isFirst) {
    isFirstTab_ = isFirst;
    ShowTab();
}

void UITabAnimator::ShowTab() {
    ShowRaised(first_.Get(), isFirstTab_);
    ShowRaised(second_.Get(), !isFirstTab_);
}

void UITabAnimator::OnClickTabs() {
    if (TutorialQueries::IsTutorialActive())
        return;
    if (btnTabs_)
        btnTabs_->SetInteractable(false);
    SwitchTabs();
    // Raised after the swap, so listeners receive the newly chosen tab.
    OnClickTabsAction.Raise(isFirstTab_);
}

void UITabAnimator::SwitchTabs() {
    isFirstTab_ = !isFirstTab_;
    ShowTab();
    Stop(switching_);
    switching_ = Run(EndAfterSwitch());
}

engine::Routine UITabAnimator::EndAfterSwitch() {
    co_await engine::Seconds(kSwitchSeconds);
    OnEndAnimations();
}

void UITabAnimator::OnEndAnimations() {
    if (btnTabs_)
        btnTabs_->SetInteractable(true);
    OnEndAnimationsAction.Raise();
}

} // namespace ui
