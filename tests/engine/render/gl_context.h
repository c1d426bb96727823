#pragma once

// A hidden OpenGL ES 3 context for drawing tests; the game's window belongs to the platform layer.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace engine::testing {

/// Opens an offscreen GL ES 3 context once for the test program and keeps it current.
class GlContext {
public:
    static bool Available() {
        static GlContext context;
        return context.gl_ != nullptr;
    }

private:
    GlContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ = SDL_CreateWindow("tests", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_)
            gl_ = SDL_GL_CreateContext(window_);
        if (gl_)
            SDL_GL_MakeCurrent(window_, gl_);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
};

} // namespace engine::testing

#define REQUIRE_GL()                                                                                         \
    do {                                                                                                     \
        if (!::engine::testing::GlContext::Available())                                                      \
            GTEST_FAIL() << "no OpenGL ES 3 context: " << SDL_GetError();                                    \
    } while (0)
