#pragma once

#include "core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_motion.h"

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Label;
class RectTransform;
enum class UiKey;

/// A pressable control: it shows hover, press and disabled looks on its graphic and raises
/// OnClick when pressed and released on it while interactable.
class Button final : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerClickHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    void Describe(Fields& fields) override;

    /// Its own switch and the canvas groups above it together.
    bool IsInteractable() const;
    void SetInteractable(bool on) { interactable_ = on; }
    State CurrentState() const;
    /// Raises OnClick as a tap would, when interactable.
    void Click();

    core::Signal<> OnClick;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Wake() override;
    void OnDisable() override;
    void LateStep() override { ShowState(); }

private:
    void ShowState();

    bool interactable_ = true;
    Ref<Graphic> target_;
    Colour normal_{1, 1, 1, 1};
    Colour highlighted_{0.96f, 0.96f, 0.96f, 1};
    Colour pressedColour_{0.78f, 0.78f, 0.78f, 1};
    Colour disabled_{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed_ = false;
    bool hovered_ = false;
};

/// A value picked along a bar by pressing or dragging, shown by a fill and a handle.
class Slider final : public Component, public PointerDownHandler, public DragHandler {
public:
    void Describe(Fields& fields) override;

    float Value() const { return value_; }
    /// Clamps (and rounds, for whole numbers) and raises OnValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float value) { SetValue(min_ + (max_ - min_) * value); }
    void SetRange(float min, float max);
    bool IsInteractable() const;
    void SetInteractable(bool on) { interactable_ = on; }
    /// The fill stretched from the left to the value and the handle placed at it, for sliders made in code.
    void Bind(RectTransform* fill, RectTransform* handle);

    core::Signal<float> OnValueChanged;

    void OnPointerDown(const PointerEvent& event) override;
    void OnInitializeDrag(const PointerEvent&) override {}
    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override {}

protected:
    void Start() override { ShowValue(); }
    void LateStep() override { ShowValue(); }

private:
    float Clean(float value) const;
    void SetFromPointer(glm::vec2 screenPoint, float canvasScale);
    void ShowValue();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

/// A view onto content larger than itself, moved by dragging (with inertia and elastic ends) and
/// by the mouse wheel.
class ScrollView final : public Component, public DragHandler, public ScrollHandler {
public:
    void Describe(Fields& fields) override;

    RectTransform* Content() const;
    /// The viewport is the view's own rectangle unless another is set.
    RectTransform* Viewport() const;
    void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
    bool Inertia() const { return motion_[1].inertia; }
    void SetInertia(bool on);
    /// The content's speed in canvas units a second (y up).
    glm::vec2 Velocity() const;
    void StopMovement();
    /// x: 0 at the left edge, 1 at the right; y: 1 at the top, 0 at the bottom.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    void SetMovement(ScrollMovement movement);

    core::Signal<glm::vec2> OnValueChanged;

    void OnInitializeDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void LateStep() override;

private:
    /// The content's offset along an axis: how far it is scrolled from its start.
    float Offset(int axis) const;
    void Sync();
    void Apply(glm::vec2 before);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    float scrollSensitivity_ = 40;
    ScrollMotion motion_[2];
};

/// A one-line text entry: a tap focuses it, typing edits it, Enter or a tap elsewhere ends the edit.
class TextField final : public Component, public PointerClickHandler {
public:
    void Describe(Fields& fields) override;

    const std::string& Text() const { return text_; }
    /// Replaces the text (cut to the character limit) and raises OnValueChanged when it changed.
    void SetText(const std::string& text);
    bool IsFocused() const { return focused_; }
    bool IsInteractable() const;
    /// The label that shows the text and the object shown while it is empty, for fields made in code.
    void Bind(Label* label, Object* placeholder);

    /// Called by the canvas as the focus comes and goes; losing it raises OnEndEdit.
    void SetFocused(bool focused);
    void Insert(std::string_view utf8);
    void HandleKey(UiKey key);

    core::Signal<const std::string&> OnValueChanged;
    core::Signal<const std::string&> OnEndEdit;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Wake() override;
    void OnDisable() override;
    void LateStep() override;

private:
    std::string text_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    Ref<Label> label_;
    Ref<Object> placeholder_;
    bool focused_ = false;
};

} // namespace engine
