/*
 * Answers where an object is on screen, whether something lies over it at a point, and which texts
 * it carries. ScreenRectOf sends interface objects to InterfaceRect and the rest to WorldRect;
 * both finish in FromRect, so an empty area comes back as nothing. IsCoveredAt asks the canvases
 * from the top down, and TextsOf gathers OwnTextsOf over the active objects it visits.
 */
#include "app/screen_query.h"

#include "city/swipe_controller.h"

#include "engine/render/camera.h"
#include "engine/render/drawn_components.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>

namespace app {
namespace {

// Corners (10, 20) and (50, 80) become position 10, 20 and size 40 by 60. A rectangle without
// width or height, such as one fully masked away, gives nothing.
std::optional<ScreenRect> FromRect(const engine::Rect& r) {
    if (r.max.x <= r.min.x || r.max.y <= r.min.y)
        return std::nullopt;
    return ScreenRect{r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y};
}

std::optional<ScreenRect> InterfaceRect(const engine::Object& object, const engine::Canvas& canvas) {
    engine::Rect rect = canvas.ScreenRect(object);
    // Each enabled mask between the object and the canvas cuts the rectangle down. The walk starts
    // at the parent, so a mask on the object itself is not applied.
    for (const engine::Object* above = object.Parent(); above && above != &canvas.GetObject();
         above = above->Parent())
        if (const auto* mask = above->GetComponent<engine::Mask>(); mask && mask->IsEnabled())
            rect = rect.Intersect(canvas.ScreenRect(*above));
    return FromRect(rect);
}

std::optional<ScreenRect> WorldRect(const engine::Object& object) {
    const engine::Camera* camera = engine::Camera::Main(object.GetWorld());
    if (!camera)
        return std::nullopt;
    engine::Bounds bounds;
    for (const auto* renderer : object.GetComponentsInChildren<engine::MeshRenderer>())
        if (renderer->IsEnabled())
            bounds.Add(renderer->WorldBounds());
    // Without an enabled mesh renderer there is nothing to measure.
    if (bounds.IsEmpty())
        return std::nullopt;
    // Starts inside out, so that the first corner sets both ends.
    engine::Rect rect{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number pick the ends: 5 is binary 101, so it takes the largest x,
        // the smallest y and the largest z.
        const glm::vec3 p{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                          corner & 4 ? bounds.max.z : bounds.min.z};
        const glm::vec3 screen = camera->WorldToScreenPoint(p);
        // Part of it behind the camera has no place on screen worth tapping.
        if (screen.z <= 0)
            return std::nullopt;
        rect.min = glm::min(rect.min, glm::vec2(screen));
        rect.max = glm::max(rect.max, glm::vec2(screen));
    }
    return FromRect(rect);
}

bool IsOrHolds(const engine::Object& a, const engine::Object& b) { return &a == &b || b.IsChildOf(a); }

} // namespace

std::optional<ScreenRect> ScreenRectOf(const engine::Object& object) {
    if (!object.ActiveInHierarchy())
        return std::nullopt;
    // An object with a RectTransform but no canvas found falls through to WorldRect.
    if (object.GetComponent<engine::RectTransform>())
        if (const auto* canvas = object.GetComponentInParent<engine::Canvas>())
            return InterfaceRect(object, *canvas);
    return WorldRect(object);
}

bool IsCoveredAt(const engine::Object& object, glm::vec2 point) {
    auto canvases = engine::Canvas::InDrawingOrder(object.GetWorld());
    // The same search the pointer makes: the topmost canvas that catches it decides.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const engine::Object* hit = (*it)->RaycastTopmost(point);
        if (!hit)
            continue;
        // The city's own surface takes the press and hands it to what stands in the world below it.
        if (hit->GetComponent<city::SwipeController>() && !object.GetComponent<engine::RectTransform>())
            return false;
        // A hit on the object itself, on a label inside it or on the button around it is no cover;
        // a hit on an unrelated window is.
        return !IsOrHolds(object, *hit) && !IsOrHolds(*hit, object);
    }
    // No canvas caught the point, so nothing of the interface is in the way.
    return false;
}

std::vector<std::string> TextsOf(const engine::Object& object) {
    std::vector<std::string> texts;
    object.Visit(engine::Include::ActiveOnly, [&](const engine::Object& o) {
        auto own = OwnTextsOf(o);
        texts.insert(texts.end(), own.begin(), own.end());
        return true;
    });
    return texts;
}

// Labels come before world texts, whatever their order on the object, and empty texts are kept.
std::vector<std::string> OwnTextsOf(const engine::Object& object) {
    std::vector<std::string> texts;
    for (const auto* label : object.GetComponents<engine::Label>())
        texts.push_back(label->PlainText());
    for (const auto* text : object.GetComponents<engine::WorldText>())
        texts.push_back(text->Text());
    return texts;
}

} // namespace app
