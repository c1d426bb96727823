#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// One thing that happened at the window since the last frame. Pointer positions are pixels, y up.
struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Wheel, Back, TextInput, KeyBackspace, KeyEnter };
    Kind kind = Kind::PointerMove;
    float x = 0, y = 0;
    float wheel = 0;
    std::string text;

    static InputEvent Pointer(Kind kind, float x, float y) { return {kind, x, y, 0, {}}; }
    static InputEvent Key(Kind kind) { return {kind, 0, 0, 0, {}}; }
    static InputEvent Wheel(float amount) { return {Kind::Wheel, 0, 0, amount, {}}; }
    static InputEvent Text(std::string text) { return {Kind::TextInput, 0, 0, 0, std::move(text)}; }
};

/// What the app should do after the events of a frame were read.
struct WindowState {
    bool quit = false;      ///< closing the window, SIGTERM or SIGINT
    bool minimised = false; ///< the app is paused while this holds
    bool focused = true;
    bool resized = false;
};

struct WindowOptions {
    int width = 540;
    int height = 1110;
    bool offscreen = false; ///< no display: the driver and tests draw into an invisible surface
    bool vsync = false;
    std::string title = "Marrowby";
};

/// The game's portrait window with its OpenGL ES 3 context.
class Window {
public:
    /// Opens the window; on failure returns nothing and sets `error` to one line for the player.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Reads pending events into `events`; with `wait`, sleeps until one arrives or `waitMs` passes.
    WindowState Pump(std::vector<InputEvent>& events, bool wait = false, int waitMs = 0);
    void Swap();
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Pixels of the last drawn frame, RGBA rows from the top.
    std::vector<uint8_t> ReadPixels() const;
    /// Writes the last drawn frame as a PNG.
    bool WriteScreenshot(const std::string& path) const;
    bool IsOffscreen() const { return offscreen_; }

    /// Makes closing requests from SIGTERM and SIGINT reach Pump as a quit.
    static void CatchTerminationSignals();

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_ = 0, height_ = 0;
    bool offscreen_ = false;
};

/// Writes RGBA pixels (rows from the top) as a PNG.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace platform
