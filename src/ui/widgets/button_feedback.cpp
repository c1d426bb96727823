/*
 * Three ways for a button to answer the player: one checks the pointer state every frame and
 * places the content, one plays an animation on the click, and one moves children on pointer
 * events. The two that move content compute from remembered resting positions, so repeated presses
 * don't add up.
 */
#include "ui/widgets/button_feedback.h"

#include "city/charging_animation.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"
#include "platform/device.h"

#include <algorithm>

namespace ui {

void UIButtonContentMover::Wake() {
    handler_ = engine::Ref<UIButtonStateHandler>(GetComponent<UIButtonStateHandler>());
    button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void UIButtonContentMover::OnEnable() {
    if (content_)
        contentYOnStart_ = content_->GetTransform().LocalPosition().y;
}

void UIButtonContentMover::Step() {
    if (!content_ || !button_ || !button_->IsInteractable())
        return;
    // With no state handler beside the button this stays false and the content rests.
    const bool down = handler_ && (handler_->State == UIButtonStateHandler::eState::Highlighted ||
                                   handler_->State == UIButtonStateHandler::eState::Pressed);
    // Only the height varies; x and z are written as 0 each time. A resting height of 20 with the
    // default offset of 15 gives 5.
    content_->GetTransform().SetLocalPosition(
        {0, down ? contentYOnStart_ - contentYOffset_ : contentYOnStart_, 0});
}

void ButtonClickAnimation::Describe(engine::Fields& fields) {
    fields("animatedObject", animatedObject_)("animationType", animationType_)("time", time_);
}

void ButtonClickAnimation::Wake() {
    clickedButton_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (clickedButton_)
        clickedButton_->OnClick.Connect(clicks_, [this] { Click(); });
}

void ButtonClickAnimation::Click() {
    auto* charging = city::ChargingAnimation::Instance();
    if (!charging)
        return;
    engine::Transform& target =
        animatedObject_ ? animatedObject_->GetTransform() : GetObject().GetTransform();
    // Clamped before the cast because the number comes from the scene's fields: 7 plays kind 2, -3
    // plays kind 0.
    const int kind = std::clamp(animationType_, 0, 2);
    charging->StopTweenAnimation(target);
    charging->PlayTweenAnimation(static_cast<city::ChargingAnimation::DotAnimations>(kind), target, time_);
}

void ButtonContentShift::Start() {
    button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    // Converts canvas units to the screen's width: a screen twice the reference width gives a
    // shift of 20.
    shiftValue_ = static_cast<float>(platform::Device::ScreenWidth()) / engine::Canvas::kReferenceWidth *
                  kShiftPerReferenceWidth;
    engine::Object& content = content_ ? *content_.Get() : GetObject();
    childs_.clear();
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        engine::Object& child = content.Child(i);
        // The content may be a parent of this button, which then must not move itself along with
        // its siblings.
        if (&child != &GetObject())
            childs_.emplace_back(engine::Ref<engine::Object>(&child), child.GetTransform().LocalPosition());
    }
}

void ButtonContentShift::OnPointerDown(const engine::PointerEvent&) {
    if (!button_ || !button_->IsInteractable())
        return;
    for (auto& [child, rest] : childs_)
        if (child)
            child->GetTransform().SetLocalPosition(rest - glm::vec3(0, shiftValue_, 0));
}

// Doesn't ask whether the button is interactable, so one disabled during a press still gets its
// children back.
void ButtonContentShift::Restore() {
    for (auto& [child, rest] : childs_)
        if (child)
            child->GetTransform().SetLocalPosition(rest);
}

} // namespace ui
