#include "city/swipe_controller.h"

#include "engine/input/input.h"
#include "state/delta_time.h"

#include <glm/geometric.hpp>

namespace city {

void SwipeController::Wake() {
    // The slide length counts in whole hundredths of the width, rounded down.
    const int hundredth = engine::Input::ScreenSize().x / 100;
    _distance = static_cast<float>(screenPercentForSlideTrigger * hundredth);
}

void SwipeController::SetEnabledSwipes(bool value) {
    _isEnabledSwipes = value;
    OnToggleSwipe.Raise(value);
}

void SwipeController::OnPointerClick(const engine::PointerEvent&) {
    if (_isEnabledTouches)
        OnClickPointer.Raise();
}

void SwipeController::OnBeginDrag(const engine::PointerEvent& event) {
    if (!_isEnabledSwipes)
        return;
    dragStartTime = DeltaTime::TimeStampMS();
    _isEnabledTouches = false;
    touchedAt = glm::vec3(event.position, 0.0f);
}

void SwipeController::OnDrag(const engine::PointerEvent&) {
    lastDragTime = DeltaTime::TimeStampMS();
    OnDragHandler.Raise();
}

void SwipeController::OnEndDrag(const engine::PointerEvent& event) {
    // Taps come back at the end of every drag, also one that began before slides were switched off;
    // otherwise the city would ignore every tap from then on.
    _isEnabledTouches = true;
    if (!_isEnabledSwipes)
        return;
    const int64_t now = DeltaTime::TimeStampMS();
    if (now - lastDragTime >= kMaxStillMs || now - dragStartTime >= kMaxDragMs)
        return;
    const glm::vec3 end(event.position, 0.0f);
    if (glm::distance(touchedAt, end) < _distance)
        return;
    // The direction is the reverse of the finger's movement.
    const glm::vec3 d = glm::normalize(touchedAt - end);
    if (d.x <= -0.5f)
        OnSlideRight.Raise();
    else if (d.x >= 0.5f)
        OnSlideLeft.Raise();
    else if (d.y <= -0.5f)
        OnSlideUp.Raise();
    else
        OnSlideDown.Raise();
}

} // namespace city
