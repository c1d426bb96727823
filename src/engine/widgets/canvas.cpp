/*
 * Lays out, draws and hit-tests a tree of interface objects and turns pointer, wheel and key input
 * into calls on their handlers. Drawing and hit testing share a path: layout is updated, then
 * CollectNodes flattens the tree into drawing order with each object's matrix, opacity and clip.
 * Build walks that list forwards, RaycastAll backwards. Pointer events follow a press: PointerDown
 * fixes the targets, PointerMove may turn the press into a drag, and PointerUp ends it. Text and
 * keys go to the focused field alone.
 */
#include "engine/widgets/canvas.h"

#include "core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/text/fonts.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/ui_batch.h"
#include "engine/widgets/ui_renderer.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace engine {

namespace {

// Layout groups lean on their children's sizes and fitters on their groups', so a pass runs from
// the leaves up; a second pass settles what a parent's choice changed below it.
constexpr int kLayoutPasses = 2;

template <typename H>
bool HasLiveHandler(const Object& object) {
    // Components are found by handler interface, so the cast across to Component is what reaches
    // their active state.
    for (H* handler : object.GetComponents<H>())
        if (const auto* component = dynamic_cast<const Component*>(handler);
            component && component->IsActiveAndEnabled())
            return true;
    return false;
}

// Finds the nearest object, from the hit one upwards, with a live handler of the kind. The object
// carrying a canvas is still tried but ends the walk, so events do not leave a nested canvas.
template <typename H>
Object* HandlerObject(Object* hit) {
    for (Object* o = hit; o; o = o->Parent()) {
        if (HasLiveHandler<H>(*o))
            return o;
        if (o->GetComponent<Canvas>())
            break;
    }
    return nullptr;
}

template <typename H, typename F>
void Send(Object* target, F&& call) {
    if (!target)
        return;
    // Each handler's state is checked just before its call, so one that an earlier handler
    // disabled is skipped. An exception is logged and the remaining handlers still run.
    for (H* handler : target->GetComponents<H>()) {
        const auto* component = dynamic_cast<const Component*>(handler);
        if (!component || !component->IsActiveAndEnabled())
            continue;
        try {
            call(*handler);
        } catch (const std::exception& e) {
            core::Log::Exception(e, target->Path());
        }
    }
}

// Children come first because the fitter and the group read sizes settled below them. The object's
// own fitter runs before its group, so the group arranges within the fitted size.
void LayoutFrom(Object& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (object.Child(i).IsActive())
            LayoutFrom(object.Child(i));
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->IsEnabled())
        fitter->Fit();
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->IsEnabled())
        group->Arrange();
}

// The upright box around a rectangle after transformation, as minimum in x, y and maximum in z, w.
// All four corners are needed, since under rotation any of them can be the extreme one.
glm::vec4 ScreenBox(const glm::mat3& toScreen, const Rect& local) {
    const glm::vec2 c[4] = {Apply(toScreen, local.min), Apply(toScreen, {local.max.x, local.min.y}),
                            Apply(toScreen, local.max), Apply(toScreen, {local.min.x, local.max.y})};
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

// Boxes that do not overlap give a minimum above the maximum, and no point passes a test against
// such a box.
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

} // namespace

// One visible object in flattened form. The alpha is already multiplied through its groups, and
// the clip, in screen pixels, comes from the masks above it, not from its own.
struct Canvas::Node {
    Object* object = nullptr;
    glm::mat3 toScreen{1.0f};
    Rect local;
    float alpha = 1;
    glm::vec4 clip{0};
    bool drawOwnGraphics = true;
};

// A single live group that is not interactable, on the object or anywhere above it, is enough to
// refuse.
bool GroupsAllowInteraction(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent())
        if (const CanvasGroup* group = o->GetComponent<CanvasGroup>();
            group && group->IsActiveAndEnabled() && !group->Interactable())
            return false;
    return true;
}

std::vector<Canvas*> Canvas::InDrawingOrder(World& world) {
    std::vector<Canvas*> canvases = world.FindComponents<Canvas>();
    // The stable sort keeps canvases with equal sort order in the order they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return canvases;
}

Canvas::Canvas() : batch_(std::make_unique<UiBatch>()) {}
Canvas::~Canvas() = default;

// At least one pixel each way, so that the scale stays above zero and can be divided by.
void Canvas::SetScreenSize(glm::ivec2 pixels) { screen_ = glm::max(pixels, glm::ivec2(1)); }

// Up to the widest aspect the reference width fills the screen. On a wider screen the height sets
// the limit, and the canvas no longer spans the full width.
float Canvas::Scale() const {
    const glm::vec2 screen(screen_);
    return std::min(screen.x, screen.y * kWidestAspect) / kReferenceWidth;
}

// Splits the width left over on a wide screen evenly between both sides; it is zero when the
// canvas fills the width.
glm::vec2 Canvas::Origin() const {
    return {(static_cast<float>(screen_.x) - kReferenceWidth * Scale()) * 0.5f, 0.0f};
}

// The width in canvas units is fixed, and the height varies with the shape of the screen.
Rect Canvas::CanvasRect() const {
    return {{0, 0}, {kReferenceWidth, static_cast<float>(screen_.y) / Scale()}};
}

void Canvas::UpdateLayout() {
    for (int pass = 0; pass < kLayoutPasses; ++pass)
        for (std::size_t i = 0; i < GetObject().ChildCount(); ++i)
            if (GetObject().Child(i).IsActive())
                LayoutFrom(GetObject().Child(i));
}

// Lists parents before children and siblings in child order, which is the painting order from back
// to front. An inactive object, or one without a RectTransform, drops out together with everything
// below it.
std::vector<Canvas::Node> Canvas::CollectNodes(bool forRaycast) const {
    std::vector<Node> nodes;
    const float scale = Scale();
    glm::mat3 toScreen(1.0f);
    toScreen[0][0] = scale;
    toScreen[1][1] = scale;
    // glm matrices are indexed by column first, so this is the horizontal offset. No vertical one
    // is set because Origin has y 0.
    toScreen[2][0] = Origin().x;
    const glm::vec4 screenClip{0, 0, screen_.x, screen_.y};

    // The lambda gets itself as an argument in order to recurse. Alpha and clip are passed by
    // value, so changes for one branch do not reach its siblings.
    auto visit = [&](auto& self, Object& object, float alpha, glm::vec4 clip) -> void {
        if (!object.IsActive())
            return;
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect)
            return;
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
            alpha *= group->Alpha();
            // For hit testing, a group that lets rays through removes its whole subtree.
            if (forRaycast && !group->BlocksRaycasts())
                return;
        }
        Node node{&object, toScreen * rect->CanvasMatrix(), rect->LocalRect(), alpha, clip, true};
        const Mask* mask = object.GetComponent<Mask>();
        const bool masking = mask && mask->IsEnabled();
        // Only drawing hides the mask's own graphic; in a raycast the node keeps its default, and
        // RaycastAll does not consult the flag.
        if (masking && !forRaycast)
            node.drawOwnGraphics = mask->ShowGraphic();
        nodes.push_back(node);
        // A mask narrows the clip for its descendants only; its own node was stored with the clip
        // from above.
        const glm::vec4 childClip = masking ? Intersect(clip, ScreenBox(node.toScreen, node.local)) : clip;
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            self(self, object.Child(i), alpha, childClip);
    };
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i)
        visit(visit, GetObject().Child(i), 1.0f, screenClip);
    return nodes;
}

void Canvas::Build(UiBatch& batch) {
    batch.Clear();
    if (!IsActiveAndEnabled())
        return;
    // Has to come before the nodes are collected, because their matrices and rectangles are read
    // from the result of the layout.
    UpdateLayout();
    UiDrawContext context;
    context.batch = &batch;
    context.sprites = sprites_.get();
    context.fonts = &Fonts::Shared();
    context.pixelsPerUnit = Scale();
    for (const Node& node : CollectNodes(false)) {
        if (!node.drawOwnGraphics || node.alpha <= 0)
            continue;
        context.toScreen = node.toScreen;
        context.alpha = node.alpha;
        context.clip = node.clip;
        for (Graphic* graphic : node.object->GetComponents<Graphic>())
            if (graphic->IsActiveAndEnabled()) {
                // A graphic that throws is logged and skipped, and the rest of the canvas is still
                // built.
                try {
                    graphic->Populate(context);
                } catch (const std::exception& e) {
                    core::Log::Exception(e, node.object->Path());
                }
            }
    }
}

void Canvas::Render(UiRenderer& renderer) {
    Build(*batch_);
    renderer.Draw(*batch_, screen_, sprites_.get(), Fonts::Shared().Atlas());
}

// Lays out first, so that the point is tested against current rectangles. Walking the nodes
// backwards puts the topmost hit at the front, which RaycastTopmost relies on.
std::vector<Object*> Canvas::RaycastAll(glm::vec2 screenPoint) {
    std::vector<Object*> hits;
    if (!IsActiveAndEnabled())
        return hits;
    UpdateLayout();
    const std::vector<Node> nodes = CollectNodes(true);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (screenPoint.x < it->clip.x || screenPoint.y < it->clip.y || screenPoint.x > it->clip.z ||
            screenPoint.y > it->clip.w)
            continue;
        // One live graphic that is a raycast target is enough for its object to catch the point.
        bool catches = false;
        for (const Graphic* graphic : it->object->GetComponents<Graphic>())
            catches = catches || (graphic->IsActiveAndEnabled() && graphic->RaycastTarget());
        // The point is taken back into the object's own space, so a rotated rectangle is tested
        // exactly and not by its bounding box.
        if (catches && it->local.Contains(Apply(glm::inverse(it->toScreen), screenPoint)))
            hits.push_back(it->object);
    }
    return hits;
}

Object* Canvas::RaycastTopmost(glm::vec2 screenPoint) {
    const std::vector<Object*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

Rect Canvas::ScreenRect(const Object& object) const {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect)
        return {};
    const Rect r = rect->CanvasRect();
    return {r.min * Scale() + Origin(), r.max * Scale() + Origin()};
}

// The delta is measured from lastPosition_, so callers update that field only after making their
// event, or on purpose before it to get zero.
PointerEvent Canvas::MakeEvent(glm::vec2 position, Object* target) const {
    PointerEvent event;
    event.position = position;
    event.delta = position - lastPosition_;
    event.pressPosition = pressPosition_;
    event.canvasScale = Scale();
    event.target = target;
    return event;
}

// Compares the ancestors under the pointer with those of the previous call. Going from child B to
// child C of the same parent A sends an exit to B and an enter to C, while A hears nothing.
void Canvas::UpdateHover(glm::vec2 position, Object* target) {
    std::vector<Object*> chain;
    for (Object* o = target; o && o != &GetObject(); o = o->Parent())
        chain.push_back(o);
    const PointerEvent event = MakeEvent(position, target);
    std::vector<Ref<Object>> previous = std::move(hovered_);
    hovered_.clear();
    // The list is stored outermost first, so reading it backwards sends exits from the inside out.
    // Enters go the other way, parent before child.
    for (auto old = previous.rbegin(); old != previous.rend(); ++old)
        if (Object* o = old->Get(); o && std::find(chain.begin(), chain.end(), o) == chain.end())
            Send<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(event); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const bool wasHovered = std::any_of(previous.begin(), previous.end(),
                                            [&](const Ref<Object>& r) { return r.Get() == *it; });
        if (!wasHovered)
            Send<PointerEnterHandler>(*it, [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
        hovered_.emplace_back(*it);
    }
}

void Canvas::PointerDown(glm::vec2 screenPoint) {
    Object* hit = RaycastTopmost(screenPoint);
    // A press outside the focused field takes the focus away; a press on the field or on one of
    // its descendants keeps it.
    if (TextField* field = focused_.Get();
        field && !(hit && (hit == &field->GetObject() || hit->IsChildOf(field->GetObject()))))
        Focus(nullptr);
    pressed_ = true;
    dragging_ = false;
    // Both positions are set before the events are made, so a press reports a delta of zero.
    pressPosition_ = screenPoint;
    lastPosition_ = screenPoint;
    UpdateHover(screenPoint, hit);
    const PointerEvent event = MakeEvent(screenPoint, hit);
    // Each kind of handler is looked up on its own: pressing a button inside a scrolling list can
    // click the button yet drag the list. The targets hold until release, wherever the pointer
    // goes.
    downTarget_ = HandlerObject<PointerDownHandler>(hit);
    upTarget_ = HandlerObject<PointerUpHandler>(hit);
    clickTarget_ = HandlerObject<PointerClickHandler>(hit);
    dragTarget_ = HandlerObject<DragHandler>(hit);
    Send<PointerDownHandler>(downTarget_.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(event); });
    // Sent on the press itself, even if no drag follows.
    Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnInitializeDrag(event); });
}

void Canvas::PointerMove(glm::vec2 screenPoint) {
    Object* hit = RaycastTopmost(screenPoint);
    UpdateHover(screenPoint, hit);
    if (pressed_ && dragTarget_) {
        const PointerEvent event = MakeEvent(screenPoint, hit);
        // The distance counts from where the press began, so slow movement adds up. Once begun, a
        // drag lasts until release even if the pointer returns, and the move that starts it sends
        // both OnBeginDrag and OnDrag.
        if (!dragging_ && glm::distance(screenPoint, pressPosition_) >= kDragThreshold) {
            dragging_ = true;
            Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnBeginDrag(event); });
        }
        if (dragging_)
            Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnDrag(event); });
    }
    // Comes last, because the events above take their delta from the old value.
    lastPosition_ = screenPoint;
}

void Canvas::PointerUp(glm::vec2 screenPoint) {
    if (!pressed_)
        return;
    // A release at a new place is first handled as a move, so that a jump past the threshold
    // becomes a drag and not a click. The release events then carry a delta of zero.
    if (screenPoint != lastPosition_)
        PointerMove(screenPoint);
    Object* hit = RaycastTopmost(screenPoint);
    const PointerEvent event = MakeEvent(screenPoint, hit);
    Send<PointerUpHandler>(upTarget_.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // A click needs a press without a drag, and a release that leads to the same handler object.
    // Press and release may hit different children of one button.
    if (!dragging_ && clickTarget_ && HandlerObject<PointerClickHandler>(hit) == clickTarget_.Get())
        Send<PointerClickHandler>(clickTarget_.Get(),
                                  [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    if (dragging_)
        Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnEndDrag(event); });
    // Reset only after all the events are out, since the choice between click and end of drag
    // depends on this state.
    pressed_ = false;
    dragging_ = false;
    downTarget_.Reset();
    upTarget_.Reset();
    clickTarget_.Reset();
    dragTarget_.Reset();
}

void Canvas::Wheel(glm::vec2 screenPoint, glm::vec2 steps) {
    Object* hit = RaycastTopmost(screenPoint);
    PointerEvent event = MakeEvent(screenPoint, hit);
    event.scroll = steps;
    Send<ScrollHandler>(HandlerObject<ScrollHandler>(hit), [&](ScrollHandler& h) { h.OnScroll(event); });
}

void Canvas::Focus(TextField* field) {
    TextField* old = focused_.Get();
    if (old == field)
        return;
    // The new field is recorded before either one is notified, so code that runs inside SetFocused
    // and asks for the focus already finds the new one.
    focused_ = Ref<TextField>(field);
    if (old)
        old->SetFocused(false);
    if (field)
        field->SetFocused(true);
}

void Canvas::TextInput(std::string_view utf8) {
    if (TextField* field = focused_.Get())
        field->Insert(utf8);
}

void Canvas::KeyPress(UiKey key) {
    if (TextField* field = focused_.Get())
        field->HandleKey(key);
}

void Canvas::OnDisable() {
    // PointerMove and PointerUp use the stored targets only while pressed_ is set, so clearing it
    // puts them out of use until the next press replaces them.
    pressed_ = false;
    dragging_ = false;
    hovered_.clear();
}

} // namespace engine
