#pragma once

#include "core/signal.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/pointer_events.h"

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Button;
class Object;
} // namespace engine

namespace ui {

/// Remembers what the pointer is doing to its button, for the feedback components beside it.
class UIButtonStateHandler final : public engine::Component,
                                   public engine::PointerDownHandler,
                                   public engine::PointerUpHandler,
                                   public engine::PointerEnterHandler,
                                   public engine::PointerExitHandler {
public:
    enum class eState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    eState State = eState::Normal;

    void OnPointerDown(const engine::PointerEvent&) override { State = eState::Pressed; }
    void OnPointerUp(const engine::PointerEvent&) override { State = eState::Normal; }
    void OnPointerEnter(const engine::PointerEvent&) override { State = eState::Highlighted; }
    void OnPointerExit(const engine::PointerEvent&) override { State = eState::Normal; }
};

/// Lowers a button's content while the pointer is over it or pressing it, as long as the button can be used.
class UIButtonContentMover final : public engine::Component {
public:
    static constexpr float kDefaultOffset = 15.0f;

    void Describe(engine::Fields& fields) override {
        fields("contentYOffset", contentYOffset_)("content", content_);
    }

protected:
    void Wake() override;
    void OnEnable() override;
    void Step() override;

private:
    float contentYOffset_ = kDefaultOffset;
    engine::Ref<engine::Object> content_;
    engine::Ref<UIButtonStateHandler> handler_;
    engine::Ref<engine::Button> button_;
    float contentYOnStart_ = 0;
};

/// Plays one of the charging animations on a click of its button.
class ButtonClickAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Click();

protected:
    void Wake() override;

private:
    engine::Ref<engine::Object> animatedObject_;
    int animationType_ = 0;
    float time_ = 1.0f;
    engine::Ref<engine::Button> clickedButton_;
    core::Subscriptions clicks_;
};

/// Sinks the children of a button's content by ten canvas units of a 1125-wide screen while it is pressed.
class ButtonContentShift final : public engine::Component,
                                 public engine::PointerDownHandler,
                                 public engine::PointerUpHandler,
                                 public engine::PointerExitHandler {
public:
    static constexpr float kShiftPerReferenceWidth = 10.0f;

    void Describe(engine::Fields& fields) override { fields("content", content_); }
    float ShiftValue() const { return shiftValue_; }

    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override { Restore(); }
    void OnPointerExit(const engine::PointerEvent&) override { Restore(); }

protected:
    void Start() override;

private:
    void Restore();

    engine::Ref<engine::Object> content_;
    std::vector<std::pair<engine::Ref<engine::Object>, glm::vec3>> childs_;
    float shiftValue_ = 0;
    engine::Ref<engine::Button> button_;
};

} // namespace ui
