/*
 * Fits the city view and HUD pieces to the screen on each step. HudFrame measures the width its
 * side columns cover and hands both shares to the camera spots. WidePlacement places and sizes its
 * own rectangle for a wide canvas, and otherwise restores the values read at waking.
 */
#include "ui/hud/hud_layout.h"

#include "city/camera_spots.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>

namespace ui {

namespace {
/// The share of the screen's width that an active column covers from the given edge.
float CoveredShare(const engine::Object* column, bool fromLeft) {
    if (!column || !column->IsActive())
        return 0.0f;
    const auto* canvas = column->GetComponentInParent<engine::Canvas>();
    if (!canvas)
        return 0.0f;
    const auto width = static_cast<float>(canvas->ScreenSize().x);
    if (width <= 0.0f)
        return 0.0f;
    const engine::Rect rect = canvas->ScreenRect(*column);
    // On a screen 1920 wide, a left column ending at 480 and a right one starting at 1440 both
    // give 0.25; a column wholly past its edge gives 0.
    return std::max(0.0f, fromLeft ? rect.max.x / width : 1.0f - rect.min.x / width);
}
} // namespace

void HudFrame::Step() {
    city::CameraSpot::SetFreeBand(CoveredShare(left_.Get(), true), CoveredShare(right_.Get(), false));
}

// The band is set through a static call and would keep its last shares, so it is cleared here.
void HudFrame::OnDisable() { city::CameraSpot::SetFreeBand(0.0f, 0.0f); }

void WidePlacement::Wake() {
    if (const auto* rect = GetComponent<engine::RectTransform>()) {
        authoredAt_ = rect->AnchoredPosition();
        authoredSize_ = rect->Size();
    }
}

void WidePlacement::Step() {
    auto* rect = GetComponent<engine::RectTransform>();
    const auto* canvas = GetObject().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas)
        return;
    const bool wide = canvas->Origin().x > 0.5f;
    rect->SetAnchoredPosition(wide ? wideAt_ : authoredAt_);
    // Without a positive wide width the authored size stays, while the position still changes.
    const glm::vec2 size = wide && wideSize_.x > 0.0f ? wideSize_ : authoredSize_;
    rect->SetSizeWithCurrentAnchors(0, size.x);
    rect->SetSizeWithCurrentAnchors(1, size.y);
}

} // namespace ui
