#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {

/// The pointer and keys as the current frame sees them. The app feeds it before the frame's input phase;
/// positions are screen pixels with y up.
class Input {
public:
    enum class PointerAction { Down, Up, Move };
    struct PointerEvent {
        PointerAction action;
        glm::vec2 position;
    };

    /// Starts a new frame: what was pressed or released in the last one is forgotten.
    static void BeginFrame();
    static void Pointer(PointerAction action, glm::vec2 position);
    static void Wheel(float amount);
    static void Back();
    static void Text(const std::string& text);
    static void Backspace();
    static void Enter();

    /// The pointer events of this frame, in order.
    static const std::vector<PointerEvent>& PointerEvents();
    static glm::vec2 PointerPosition();
    static bool IsPointerDown();
    static float WheelDelta();
    static bool BackPressed();
    static const std::string& TypedText();
    static int Backspaces();
    static bool EnterPressed();

    static void SetScreenSize(int width, int height);
    static glm::ivec2 ScreenSize();

    /// Forgets everything, also the held pointer (between tests).
    static void Reset();
};

} // namespace engine
