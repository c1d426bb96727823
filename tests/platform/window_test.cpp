#include "platform/window.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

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
    size_t bottom = (127u * 64u) * 4u;
    EXPECT_EQ(pixels[bottom], 0); // bottom-left is blue
    EXPECT_EQ(pixels[bottom + 2], 255);
}

} // namespace
