#pragma once

#include "core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/widgets/pointer_events.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace city {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

/// The full-screen input surface of the city view: a short fast drag is a slide in one of four directions,
/// a click is a tap, and every drag movement is reported.
class SwipeController final : public engine::Component,
                              public engine::PointerClickHandler,
                              public engine::DragHandler {
public:
    /// Drags must end this soon after their last movement, and last no longer than this, to be slides.
    static constexpr int64_t kMaxStillMs = 100;
    static constexpr int64_t kMaxDragMs = 250;

    void Describe(engine::Fields& fields) override {
        fields("screenPercentForSlideTrigger", screenPercentForSlideTrigger);
    }

    core::Signal<> OnSlideLeft, OnSlideRight, OnSlideUp, OnSlideDown;
    core::Signal<> OnClickPointer;
    core::Signal<> OnDragHandler;
    core::Signal<bool> OnToggleSwipe;

    void SetEnabledSwipes(bool value);
    void SetEnabledTouches(bool value) { _isEnabledTouches = value; }
    bool IsEnabledSwipes() const { return _isEnabledSwipes; }
    bool IsEnabledTouches() const { return _isEnabledTouches; }
    float SlideDistance() const { return _distance; }

    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

private:
    void Wake() override;

    glm::vec3 touchedAt{0.0f};
    bool _isEnabledSwipes = true;
    bool _isEnabledTouches = true;
    float _distance = 0;
    int screenPercentForSlideTrigger = 25;
    int64_t lastDragTime = 0;
    int64_t dragStartTime = 0;
};

} // namespace city
