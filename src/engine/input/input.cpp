/*
 * Collects input in one shared State that the static methods write and read. A frame runs
 * BeginFrame, then the feeding calls, then the queries; calling BeginFrame after feeding would
 * lose that frame's input. Nothing here locks, so feeding and reading belong on one thread.
 */
#include "engine/input/input.h"

#include <glm/vec2.hpp>

namespace engine {
namespace {

struct State {
    std::vector<Input::PointerEvent> events;
    glm::vec2 position{0, 0};
    bool down = false;
    float wheel = 0;
    bool back = false;
    std::string text;
    int backspaces = 0;
    bool enter = false;
    glm::ivec2 screen{540, 1110};
};

State& Get() {
    static State state;
    return state;
}

} // namespace

// Clears only what belongs to one frame. The pointer's position, its held state and the screen
// size carry over, so a drag goes on through frames without events.
void Input::BeginFrame() {
    auto& s = Get();
    s.events.clear();
    s.wheel = 0;
    s.back = false;
    s.text.clear();
    s.backspaces = 0;
    s.enter = false;
}

void Input::Pointer(PointerAction action, glm::vec2 position) {
    auto& s = Get();
    // A press and release within one frame leave IsPointerDown false, but both remain in the event
    // list.
    s.events.push_back({action, position});
    s.position = position;
    if (action == PointerAction::Down)
        s.down = true;
    else if (action == PointerAction::Up)
        s.down = false;
}

void Input::Wheel(float amount) { Get().wheel += amount; }
void Input::Back() { Get().back = true; }
void Input::Text(const std::string& text) { Get().text += text; }
void Input::Backspace() { ++Get().backspaces; }
void Input::Enter() { Get().enter = true; }

const std::vector<Input::PointerEvent>& Input::PointerEvents() { return Get().events; }
glm::vec2 Input::PointerPosition() { return Get().position; }
bool Input::IsPointerDown() { return Get().down; }
float Input::WheelDelta() { return Get().wheel; }
bool Input::BackPressed() { return Get().back; }
const std::string& Input::TypedText() { return Get().text; }
int Input::Backspaces() { return Get().backspaces; }
bool Input::EnterPressed() { return Get().enter; }

void Input::SetScreenSize(int width, int height) { Get().screen = {width, height}; }
glm::ivec2 Input::ScreenSize() { return Get().screen; }

// Also puts the screen size back to its default.
void Input::Reset() { Get() = State{}; }

} // namespace engine
