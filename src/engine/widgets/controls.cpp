/*
 * Turns pointer, key and wheel events into the state of buttons, sliders, scroll views and text
 * fields, then writes that state out to tints, anchors, positions and labels. Handlers change
 * state at once, and a late step each frame refreshes what is shown, so changes made elsewhere
 * appear too. Scrolling is split in two: motion objects hold the position and velocity per axis,
 * while the real offset is measured from the rectangles, so the two are synchronised before a move
 * and the difference applied after it. Text focus is shared with the canvas, which is asked first
 * to give or drop it.
 */
#include "engine/widgets/controls.h"

#include "core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/text/rich_text.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The caret shows for half of each second while a field has the focus.
constexpr double kCaretPeriod = 1.0;

// A standard exception thrown by a listener is logged with the object's path and goes no further,
// so the control's own handler carries on. Exceptions not derived from std::exception still
// propagate.
void RaiseSafely(const Object& object, const auto& raise) {
    try {
        raise();
    } catch (const std::exception& e) {
        core::Log::Exception(e, object.Path());
    }
}

} // namespace

void Button::Describe(Fields& fields) {
    fields("interactable", interactable_)("target", target_)("normalColour", normal_);
    fields("highlightedColour", highlighted_)("pressedColour", pressedColour_)("disabledColour", disabled_);
}

void Button::Wake() {
    // A target set through the described fields wins; the graphic on the button's own object is
    // only the fallback.
    if (!target_)
        target_ = Ref<Graphic>(GetComponent<Graphic>());
}

bool Button::IsInteractable() const { return interactable_ && GroupsAllowInteraction(GetObject()); }

// The order of the tests is the priority: disabled hides a press, and a press hides a hover.
Button::State Button::CurrentState() const {
    if (!IsInteractable())
        return State::Disabled;
    if (pressed_)
        return State::Pressed;
    return hovered_ ? State::Highlighted : State::Normal;
}

// Reads the state afresh on each call, so a switch flipped by SetInteractable or by a canvas group
// above shows at the next late step without any notification.
void Button::ShowState() {
    Graphic* target = target_.Get();
    if (!target)
        return;
    switch (CurrentState()) {
    case State::Normal:
        target->SetTint(normal_.Vec());
        break;
    case State::Highlighted:
        target->SetTint(highlighted_.Vec());
        break;
    case State::Pressed:
        target->SetTint(pressedColour_.Vec());
        break;
    case State::Disabled:
        target->SetTint(disabled_.Vec());
        break;
    }
}

void Button::Click() {
    if (IsInteractable())
        RaiseSafely(GetObject(), [this] { OnClick.Raise(); });
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    ShowState();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ShowState();
}

void Button::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
    ShowState();
}

void Button::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
    ShowState();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

// Clears both flags so that a button disabled in mid-press does not come back looking pressed or
// hovered.
void Button::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    ShowState();
}

void Slider::Describe(Fields& fields) {
    fields("min", min_)("max", max_)("value", value_)("wholeNumbers", wholeNumbers_);
    fields("interactable", interactable_)("fill", fill_)("handle", handle_);
}

void Slider::Bind(RectTransform* fill, RectTransform* handle) {
    fill_ = Ref<RectTransform>(fill);
    handle_ = Ref<RectTransform>(handle);
    ShowValue();
}

bool Slider::IsInteractable() const { return interactable_ && GroupsAllowInteraction(GetObject()); }

// NaN would pass through std::clamp unchanged, so non-finite input becomes min_ first. The bounds
// are sorted because min_ may exceed max_: with min 10 and max 0, a value of 12 becomes 10.
float Slider::Clean(float value) const {
    if (!std::isfinite(value))
        value = min_;
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clean(value);
    ShowValue();
}

void Slider::SetValue(float value) {
    const float cleaned = Clean(value);
    // Compares the cleaned value, so dragging on past an end of the bar raises nothing more.
    if (cleaned == value_)
        return;
    value_ = cleaned;
    ShowValue();
    RaiseSafely(GetObject(), [this] { OnValueChanged.Raise(value_); });
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Runs the current value through the new bounds: 0.8 in a range cut to 0..0.5 becomes 0.5 and
    // raises OnValueChanged. A value that still fits raises nothing, and the fill and handle
    // follow at the next late step.
    SetValue(value_);
}

// Equal bounds give 0 rather than a division by zero. Reversed bounds work as well: min 10, max 0
// and value 2.5 give -7.5 / -10 = 0.75.
float Slider::NormalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

// Only the horizontal anchors change; the vertical ones are read back and kept. At 0.25 the fill
// spans 0 to 0.25 and both handle anchors sit at 0.25.
void Slider::ShowValue() {
    const float n = NormalizedValue();
    if (RectTransform* fill = fill_.Get())
        fill->SetAnchors({0, fill->AnchorMin().y}, {n, fill->AnchorMax().y});
    if (RectTransform* handle = handle_.Get())
        handle->SetAnchors({n, handle->AnchorMin().y}, {n, handle->AnchorMax().y});
}

// Measures along the fill's parent when there is one, because the fill's anchors are fractions of
// that rectangle; otherwise along the slider's own.
void Slider::SetFromPointer(glm::vec2 screenPoint, float canvasScale) {
    const RectTransform* area = GetComponent<RectTransform>();
    if (const RectTransform* fill = fill_.Get(); fill && fill->GetObject().Parent())
        if (const RectTransform* parent = fill->GetObject().Parent()->GetComponent<RectTransform>())
            area = parent;
    if (!area || canvasScale <= 0)
        return;
    const Rect rect = area->LocalRect();
    if (rect.Size().x <= 0)
        return;
    // Dividing by the scale turns pixels into canvas units, and the inverse matrix takes them into
    // the area's local space. With a left edge at -100 and a width of 200, a local x of 50 gives
    // 0.75.
    const glm::vec2 local = Apply(glm::inverse(area->CanvasMatrix()), screenPoint / canvasScale);
    SetNormalizedValue(std::clamp((local.x - rect.min.x) / rect.Size().x, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    if (IsInteractable())
        SetFromPointer(event.position, event.canvasScale);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (IsInteractable())
        SetFromPointer(event.position, event.canvasScale);
}

void ScrollView::Describe(Fields& fields) {
    fields("content", content_)("viewport", viewport_)("horizontal", horizontal_)("vertical", vertical_);
    fields("scrollSensitivity", scrollSensitivity_)("inertia", motion_[1].inertia);
    fields("elasticity", motion_[1].elasticity)("decelerationRate", motion_[1].decelerationRate);
    fields("movement", motion_[1].movement,
           {{"elastic", ScrollMovement::Elastic},
            {"clamped", ScrollMovement::Clamped},
            {"unrestricted", ScrollMovement::Unrestricted}});
}

RectTransform* ScrollView::Content() const { return content_.Get(); }

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* viewport = viewport_.Get())
        return viewport;
    return GetComponent<RectTransform>();
}

// Switching inertia off also zeroes the velocity, so content already coasting stops.
void ScrollView::SetInertia(bool on) {
    for (auto& m : motion_) {
        m.inertia = on;
        if (!on)
            m.SetVelocity(0);
    }
}

void ScrollView::SetMovement(ScrollMovement movement) {
    for (auto& m : motion_)
        m.movement = movement;
}

// The horizontal offset grows as the content moves left, hence the minus; the vertical one grows
// as it moves up, which already matches y up.
glm::vec2 ScrollView::Velocity() const { return {-motion_[0].Velocity(), motion_[1].Velocity()}; }

void ScrollView::StopMovement() {
    for (auto& m : motion_)
        m.SetVelocity(0);
}

// Both axes count from the start of the content, left or top. A viewport left edge at 0 with the
// content's at -120 gives 120; a content top at 900 over a viewport top at 800 gives 100.
float ScrollView::Offset(int axis) const {
    const RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport)
        return 0;
    const Rect c = content->CanvasRect();
    const Rect v = viewport->CanvasRect();
    return axis == 0 ? v.min.x - c.min.x : c.max.y - v.max.y;
}

// Brings the motions up to date with the settings, the sizes and the place where the content
// really is, so that moves or resizes made elsewhere are taken in.
void ScrollView::Sync() {
    // The vertical settings are the ones a scene sets; the horizontal motion follows them.
    motion_[0].movement = motion_[1].movement;
    motion_[0].inertia = motion_[1].inertia;
    motion_[0].elasticity = motion_[1].elasticity;
    motion_[0].decelerationRate = motion_[1].decelerationRate;
    const RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport)
        return;
    const glm::vec2 contentSize = content->CanvasRect().Size();
    const glm::vec2 viewSize = viewport->CanvasRect().Size();
    for (int a = 0; a < 2; ++a) {
        motion_[a].contentSize = contentSize[a];
        motion_[a].viewSize = viewSize[a];
        motion_[a].Track(Offset(a));
    }
}

// Moves the content by the gap between the motion's position and the measured offset; an axis
// switched off adds nothing. The caller must take `before` ahead of changing the motion, since
// listeners are told only if the normalised position differs from it.
void ScrollView::Apply(glm::vec2 before) {
    RectTransform* content = Content();
    if (!content)
        return;
    const glm::vec2 move{horizontal_ ? motion_[0].Position() - Offset(0) : 0.0f,
                         vertical_ ? motion_[1].Position() - Offset(1) : 0.0f};
    if (move == glm::vec2(0))
        return;
    content->SetAnchoredPosition(content->AnchoredPosition() + glm::vec2(-move.x, move.y));
    if (NormalizedPosition() != before)
        RaiseSafely(GetObject(), [this] { OnValueChanged.Raise(NormalizedPosition()); });
}

glm::vec2 ScrollView::NormalizedPosition() const {
    // An axis with no room to scroll keeps these defaults, left and top.
    glm::vec2 n{0, 1};
    for (int a = 0; a < 2; ++a) {
        const float max = motion_[a].MaxPosition();
        // Not clamped, so content pulled past an end reads outside 0..1. Vertically, an offset of
        // 25 out of 100 gives 0.75, and -10 gives 1.1.
        if (max > 0)
            n[a] = a == 0 ? Offset(0) / max : 1 - Offset(1) / max;
    }
    return n;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    Sync();
    const glm::vec2 before = NormalizedPosition();
    motion_[0].SetNormalised(position.x);
    motion_[1].SetNormalised(1 - position.y);
    Apply(before);
}

void ScrollView::OnInitializeDrag(const PointerEvent&) { StopMovement(); }

void ScrollView::OnBeginDrag(const PointerEvent&) {
    Sync();
    for (auto& m : motion_)
        m.BeginDrag();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const glm::vec2 before = NormalizedPosition();
    // Pixels become canvas units: at a scale of 0.5, 20 pixels to the right are 40 units, passed
    // on as -40 because dragging right reduces the horizontal offset.
    const glm::vec2 delta = event.delta / event.canvasScale;
    if (horizontal_)
        motion_[0].Drag(-delta.x);
    if (vertical_)
        motion_[1].Drag(delta.y);
    Apply(before);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    for (auto& m : motion_)
        m.EndDrag();
}

void ScrollView::OnScroll(const PointerEvent& event) {
    Sync();
    const glm::vec2 before = NormalizedPosition();
    // Vertical scrolling takes the wheel when both axes are on. At the default sensitivity of 40,
    // a step of y = 1 scrolls by -40, towards the top.
    if (vertical_)
        motion_[1].Scroll(-event.scroll.y * scrollSensitivity_);
    else if (horizontal_)
        motion_[0].Scroll(event.scroll.x * scrollSensitivity_);
    Apply(before);
}

void ScrollView::LateStep() {
    const glm::vec2 before = NormalizedPosition();
    // During a drag the motion owns the position, so it is not overwritten with the measured one.
    // Testing one axis is enough, as both begin and end a drag together.
    if (!motion_[1].Dragging())
        Sync();
    const auto dt = static_cast<float>(Time().unscaledDelta);
    for (auto& m : motion_)
        m.Advance(dt);
    Apply(before);
}

void TextField::Describe(Fields& fields) {
    fields("text", text_)("characterLimit", characterLimit_)("interactable", interactable_);
    fields("label", label_)("placeholder", placeholder_);
}

void TextField::Wake() {
    // Typed angle brackets are text, not markup.
    if (Label* label = label_.Get())
        label->SetRich(false);
}

void TextField::Bind(Label* label, Object* placeholder) {
    label_ = Ref<Label>(label);
    placeholder_ = Ref<Object>(placeholder);
    // A label bound after the first Wake still needs its markup switched off.
    Wake();
}

bool TextField::IsInteractable() const { return interactable_ && GroupsAllowInteraction(GetObject()); }

// Works on code points, not bytes, so the limit never splits a UTF-8 sequence. Control characters,
// line breaks included, go before the cut: "ab\ncd" with a limit of 3 becomes "abc". A limit of 0
// or less means no limit.
void TextField::SetText(const std::string& text) {
    std::u32string chars = DecodeUtf8(text);
    std::erase_if(chars, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    if (characterLimit_ > 0 && chars.size() > static_cast<size_t>(characterLimit_))
        chars.resize(static_cast<size_t>(characterLimit_));
    std::string cleaned = EncodeUtf8(chars);
    if (cleaned == text_)
        return;
    text_ = std::move(cleaned);
    RaiseSafely(GetObject(), [this] { OnValueChanged.Raise(text_); });
}

void TextField::SetFocused(bool focused) {
    // Repeated calls do nothing, so OnEndEdit is raised once for each edit.
    if (focused_ == focused)
        return;
    focused_ = focused;
    if (!focused)
        RaiseSafely(GetObject(), [this] { OnEndEdit.Raise(text_); });
}

void TextField::Insert(std::string_view utf8) {
    // Typing always goes at the end of the text; SetText then filters and cuts the whole.
    if (focused_ && IsInteractable())
        SetText(text_ + std::string(utf8));
}

void TextField::HandleKey(UiKey key) {
    if (!focused_)
        return;
    Canvas* canvas = GetObject().GetComponentInParent<Canvas>();
    switch (key) {
    case UiKey::Backspace: {
        std::u32string chars = DecodeUtf8(text_);
        if (!chars.empty() && IsInteractable()) {
            // Removes one whole code point, however many bytes it takes in UTF-8.
            chars.pop_back();
            SetText(EncodeUtf8(chars));
        }
        break;
    }
    case UiKey::Enter:
    case UiKey::Escape:
        // Goes through the canvas when it holds this field as focused, so that its record is
        // cleared as well; otherwise the field drops its own flag. Enter and Escape both keep the
        // typed text.
        if (canvas && canvas->Focused() == this)
            canvas->Focus(nullptr);
        else
            SetFocused(false);
        break;
    }
}

void TextField::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable())
        return;
    if (Canvas* canvas = GetObject().GetComponentInParent<Canvas>())
        canvas->Focus(this);
}

// A field disabled in mid-edit gives up the focus, so the edit still ends with OnEndEdit.
void TextField::OnDisable() {
    Canvas* canvas = GetObject().GetComponentInParent<Canvas>();
    if (canvas && canvas->Focused() == this)
        canvas->Focus(nullptr);
    else
        SetFocused(false);
}

void TextField::LateStep() {
    // At 12.3 seconds the remainder 0.3 is below 0.5 and the caret shows; at 12.7 it is hidden.
    // The bar is added only to the label, never to the stored text.
    const bool caretOn = focused_ && std::fmod(Time().unscaledTime, kCaretPeriod) < kCaretPeriod / 2;
    if (Label* label = label_.Get())
        label->SetText(caretOn ? text_ + "|" : text_);
    if (Object* placeholder = placeholder_.Get())
        if (placeholder->IsActive() != (text_.empty() && !focused_))
            placeholder->SetActive(text_.empty() && !focused_);
}

} // namespace engine
