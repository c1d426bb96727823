#include "platform/window.h"

#include "core/log.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

std::atomic<bool> terminationRequested{false};

void OnTerminationSignal(int) { terminationRequested = true; }

/// Pins every shared library loaded so far, the GL driver's among them, until the process ends. The window
/// then tears the driver down, which stops its worker threads before the exit's leak check, while what the
/// driver never frees still names its library for the checker's suppressions.
void PinLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    // The handles are never closed: holding them is the point.
    for (const auto& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool pointerDown = false;
    /// The finger that acts as the pointer, from its touch to its lift; the system numbers fingers as it
    /// likes, so the first one down is the one that counts.
    std::optional<SDL_FingerID> finger;
};

void Window::CatchTerminationSignals() {
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (options.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL's own signal handlers would turn SIGINT into a quit event only sometimes; ours always do.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("Cannot open a window (no display?): ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int width = options.width, height = options.height;
    if (!options.offscreen) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h - 40) {
            // Shrink to fit the display, keeping the portrait proportions.
            float scale = static_cast<float>(usable.h - 40) / static_cast<float>(height);
            width = std::max(1, static_cast<int>(width * scale));
            height = std::max(1, static_cast<int>(height * scale));
        }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | (options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    w->offscreen_ = options.offscreen;
    w->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
    if (!w->impl_->window) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        error = std::string("This system has no OpenGL ES 3 driver: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    SDL_GL_GetDrawableSize(w->impl_->window, &w->width_, &w->height_);
    if (w->width_ <= 0 || w->height_ <= 0) {
        w->width_ = width;
        w->height_ = height;
    }
    return w;
}

Window::~Window() {
    if (!impl_)
        return;
    // The window closes once, as the process ends, also when it failed to open. Its driver's libraries stay
    // mapped, so tearing the driver down here ends its threads without hiding its leaks.
    PinLoadedLibraries();
    if (impl_->context)
        SDL_GL_DeleteContext(impl_->context);
    if (impl_->window)
        SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

WindowState Window::Pump(std::vector<InputEvent>& events, bool wait, int waitMs) {
    WindowState state;
    Uint32 flags = SDL_GetWindowFlags(impl_->window);
    state.minimised =
        (flags & SDL_WINDOW_MINIMIZED) != 0 || (!offscreen_ && (flags & SDL_WINDOW_HIDDEN) != 0);
    state.focused = offscreen_ || (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
    SDL_Event e;
    bool have = wait ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    while (have) {
        switch (e.type) {
        case SDL_QUIT:
            state.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SDL_GL_GetDrawableSize(impl_->window, &width_, &height_);
                state.resized = true;
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                state.minimised = true;
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                state.minimised = false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                impl_->pointerDown = down;
                events.push_back(InputEvent::Pointer(
                    down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                    static_cast<float>(e.button.x), static_cast<float>(height_ - e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                events.push_back(InputEvent::Pointer(InputEvent::Kind::PointerMove,
                                                     static_cast<float>(e.motion.x),
                                                     static_cast<float>(height_ - e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            auto kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                        : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                 : InputEvent::Kind::PointerMove;
            // Multi-touch is off: only the first finger down counts, until it lifts.
            if (kind == InputEvent::Kind::PointerDown && !impl_->finger)
                impl_->finger = e.tfinger.fingerId;
            if (impl_->finger != e.tfinger.fingerId)
                break;
            if (kind == InputEvent::Kind::PointerUp)
                impl_->finger.reset();
            events.push_back(InputEvent::Pointer(kind, e.tfinger.x * static_cast<float>(width_),
                                                 (1.0f - e.tfinger.y) * static_cast<float>(height_)));
            break;
        }
        case SDL_MOUSEWHEEL:
            events.push_back(InputEvent::Wheel(e.wheel.preciseY));
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                events.push_back(InputEvent::Key(InputEvent::Kind::Back));
            else if (e.key.keysym.sym == SDLK_BACKSPACE)
                events.push_back(InputEvent::Key(InputEvent::Kind::KeyBackspace));
            else if (e.key.keysym.sym == SDLK_RETURN)
                events.push_back(InputEvent::Key(InputEvent::Kind::KeyEnter));
            break;
        case SDL_TEXTINPUT:
            events.push_back(InputEvent::Text(e.text.text));
            break;
        default:
            break;
        }
        have = SDL_PollEvent(&e) != 0;
    }
    if (terminationRequested)
        state.quit = true;
    return state;
}

void Window::Swap() {
    // An offscreen surface has no buffer to show, so its swap hands the driver nothing: without a flush the
    // software renderer queues every frame's commands, and a copy of every buffer they read, without end.
    if (offscreen_)
        glFlush();
    SDL_GL_SwapWindow(impl_->window);
}

std::vector<uint8_t> Window::ReadPixels() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run from the bottom; flip them.
    std::vector<uint8_t> flipped(pixels.size());
    size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(&pixels[static_cast<size_t>(height_ - 1 - y) * row], row,
                    &flipped[static_cast<size_t>(y) * row]);
    return flipped;
}

bool Window::WriteScreenshot(const std::string& path) const {
    return WritePng(path, width_, height_, ReadPixels());
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok)
        core::Log::Error("Cannot write {}: {}", path, IMG_GetError());
    return ok;
}

} // namespace platform
