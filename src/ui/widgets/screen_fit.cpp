/*
 * Keeps panels inside the screen's safe area and hides an image that reaches too high. The canvas
 * component gathers its panels in Wake, hands them the area in Start, and in Step compares the
 * device's area with the last one, so panels are touched again only on a change.
 */
#include "ui/widgets/screen_fit.h"

#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

namespace ui {
namespace {

bool operator==(const platform::SafeArea& a, const platform::SafeArea& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

void UICanvasSafeArea::Wake() {
    // Inactive panels are gathered too, so a hidden one already has the right anchors when it is
    // shown. The list is built once and holds plain pointers.
    m_panels = GetObject().GetComponentsInChildren<IPanelNotchable>(engine::Include::Inactive);
}

void UICanvasSafeArea::Start() {
    m_lastSafeArea = platform::Device::GetSafeArea();
    ApplySafeArea(m_lastSafeArea);
}

void UICanvasSafeArea::Step() {
    const platform::SafeArea area = platform::Device::GetSafeArea();
    if (area == m_lastSafeArea)
        return;
    m_lastSafeArea = area;
    ApplySafeArea(area);
}

void UICanvasSafeArea::ApplySafeArea(const platform::SafeArea& area) {
    for (IPanelNotchable* panel : m_panels)
        panel->ApplySafeArea(area);
}

void UINotchPanel::ApplySafeArea(const platform::SafeArea& area) {
    auto* rect = GetComponent<engine::RectTransform>();
    const auto width = static_cast<float>(platform::Device::ScreenWidth());
    const auto height = static_cast<float>(platform::Device::ScreenHeight());
    if (!rect || width <= 0 || height <= 0)
        return;
    // Pixels become fractions: on a 1000 by 2000 screen, an area at (0, 100) of 1000 by 1800 gives
    // anchors (0, 0.05) and (1, 0.95).
    rect->SetAnchors({area.x / width, area.y / height},
                     {(area.x + area.width) / width, (area.y + area.height) / height});
}

void UIHideOverlappedSprite::OnEnable() {
    if (!imgToHide_)
        imgToHide_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    if (!imgToHide_)
        return;
    engine::Object& object = imgToHide_->GetObject();
    auto* canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas)
        return;
    const float top = canvas->ScreenRect(object).max.y;
    // A top edge exactly at half height still shows: on a screen 1000 high, 500 stays and 501
    // hides.
    object.SetActive(top <= static_cast<float>(canvas->ScreenSize().y) * 0.5f);
}

} // namespace ui
