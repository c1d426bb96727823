/*
 * Drives an offscreen window both ways: pixels drawn with OpenGL are read back, and SDL events
 * pushed onto the queue come out of Pump as platform input events. Finger and Key build the SDL
 * side. In both directions y turns over: OpenGL counts rows from the bottom while ReadPixels
 * starts at the top, and SDL measures from the top while InputEvent measures from the bottom.
 */
#include "platform/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Window, OffscreenWindowDrawsAndReadsBackPixels) {
    std::string error;
    auto window = platform::Window::Open({.width = 64, .height = 128, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->Width(), 64);
    EXPECT_EQ(window->Height(), 128);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 64, 10); // the bottom rows, which are the last rows read back
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    auto pixels = window->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 128u * 4u);
    EXPECT_EQ(pixels[0], 255); // top-left is red
    EXPECT_EQ(pixels[2], 0);
    // Row 127 of 128, at 64 pixels of four bytes: offset 32512.
    size_t bottom = size_t{127} * 64 * 4;
    EXPECT_EQ(pixels[bottom], 0); // bottom-left is blue
    EXPECT_EQ(pixels[bottom + 2], 255);
}

// SDL gives touch positions as fractions of the window, not pixels: (0.5, 0.25) in a window of 100
// by 200 must arrive as x 50 and y 200 - 50 = 150.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

TEST(Window, MouseTouchAndKeysArriveAsPointerAndBackEventsWithYUp) {
    std::string error;
    auto window = platform::Window::Open({.width = 100, .height = 200, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    std::vector<platform::InputEvent> events;
    // Takes out whatever opening the window put in the queue, so the count below covers only the
    // events sent here.
    window->Pump(events);
    events.clear();

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    click.button.y = 30;
    // A finger the system numbers 7, a second finger that must not count, and the first finger's lift.
    std::vector<SDL_Event> sent = {click,
                                   Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                                   Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                                   Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
                                   Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
                                   Finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
                                   Finger(SDL_FINGERDOWN, 8, 0.3f, 0.75f),
                                   Key(SDLK_ESCAPE),
                                   Key(SDLK_AC_BACK)};
    for (SDL_Event& e : sent)
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    window->Pump(events);

    using Kind = platform::InputEvent::Kind;
    struct Seen {
        Kind kind;
        float x, y;
    };
    // Nine events go in and seven come out: finger 8 is ignored while finger 7 is down, and its
    // later press counts because 7 has lifted. The mouse click at y 30 arrives as 200 - 30 = 170.
    const std::vector<Seen> expected = {{Kind::PointerDown, 10, 170},
                                        {Kind::PointerDown, 50, 150},
                                        {Kind::PointerMove, 50, 100},
                                        {Kind::PointerUp, 50, 100},
                                        {Kind::PointerDown, 30, 50},
                                        {Kind::Back, 0, 0},
                                        {Kind::Back, 0, 0}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_FLOAT_EQ(events[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(events[i].y, expected[i].y) << i;
    }
}

} // namespace
