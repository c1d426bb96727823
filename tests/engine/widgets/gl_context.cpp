/*
 * Opens a hidden SDL window with an OpenGL ES 3 context and binds a framebuffer of its own, which
 * drawing, clearing and reading then share. The constructor stops at the first step that fails and
 * leaves Ok() false, so callers check that before drawing. Pixels come back top row first, ready
 * for comparison or for a PNG.
 */
#include "gl_context.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace engine::testing {

GlContext::GlContext(glm::ivec2 size) : size_(size) {
    // The last argument keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    // SDL reads these attributes when it creates the window and context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window =
        SDL_CreateWindow("test", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
        return;
    window_ = window;
    context_ = SDL_GL_CreateContext(window);
    if (!context_ || SDL_GL_MakeCurrent(window, context_) != 0)
        return;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The size counts only on the first call. Later callers get the same context and should ask
// Size().
GlContext& GlContext::Shared(glm::ivec2 size) {
    static GlContext* shared = new GlContext(size);
    return *shared;
}

GlContext::~GlContext() {
    if (context_) {
        glDeleteRenderbuffers(1, &colour_);
        glDeleteFramebuffers(1, &framebuffer_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_)
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::Clear(float r, float g, float b) {
    glViewport(0, 0, size_.x, size_.y);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint8_t> GlContext::Read() const {
    // Four bytes per pixel keep rows on GL's default 4-byte alignment, so no padding appears.
    const size_t row = static_cast<size_t>(size_.x) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(size_.y));
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; images start at the top.
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < size_.y; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(size_.y - 1 - y) * row], row);
    return flipped;
}

bool GlContext::SavePng(const std::string& path) const {
    std::vector<uint8_t> pixels = Read();
    // The surface borrows the pixel memory, so the vector must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size_.x, size_.y, 32,
                                                              size_.x * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine::testing
