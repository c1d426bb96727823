#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Object;

/// What a pointer did, in screen pixels with y up.
struct PointerEvent {
    glm::vec2 position{0};
    glm::vec2 delta{0};         ///< movement since the last event, for drags
    glm::vec2 pressPosition{0}; ///< where the current press began
    glm::vec2 scroll{0};        ///< wheel steps, y up away from the user
    float canvasScale = 1;      ///< screen pixels per canvas unit
    Object* target = nullptr;   ///< the topmost object under the pointer
};

// The interface a component implements to hear one kind of pointer event. The event goes to the
// nearest object, from the topmost one under the pointer up through its parents, that has a live
// component with that interface; every such component on that object hears it.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// Hears a press and release on the same object without a drag between them.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// Enter and exit go to every object that the pointer comes onto or leaves, parents included.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

/// Hears a press that may become a drag, and the drag once the pointer has moved far enough.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnInitializeDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

/// Hears the mouse wheel.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

} // namespace engine
