/*
 * Draws small hand-made render lists through a Renderer into an offscreen target and judges the
 * result by the bytes read back. The fixture holds the renderer, a red box, the list, the camera
 * and the lighting; a test changes these and then calls Render, which also leaves the frame's
 * counts in stats. List entries stay from one Render to the next, so several tests add one thing
 * at a time and compare the same pixel before and after.
 */
#include "gl_context.h"

#include "engine/render/model_library.h"
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Width and height differ, so code that swaps them reads the wrong pixels.
constexpr glm::ivec2 kSize{96, 160};

// Four bytes a pixel, rows counted from the top: (48, 80) is at (80 * 96 + 48) * 4 = 30912. There
// is no range check, so x must stay below 96 and yFromTop below 160.
glm::u8vec4 PixelAt(const std::vector<std::uint8_t>& rgba, int x, int yFromTop) {
    const auto i = (static_cast<std::size_t>(yFromTop) * kSize.x + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

glm::u8vec4 ToBytes(const glm::vec4& c) {
    return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// Compares red, green and blue only; alpha may differ by any amount. The slack is per channel, so
// 100 matches 103 but not 104.
bool Near(glm::u8vec4 a, glm::u8vec4 b, int slack = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > slack)
            return false;
    return true;
}

class RenderPixels : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL();
        renderer = std::make_unique<Renderer>();
        MeshBuilder box;
        box.Box(glm::mat4(1.0f), glm::vec3(2.0f), {1.0f, 0.0f, 0.0f, 1.0f});
        redBox = renderer->Upload(box.Build());
        // The camera looks along +z, so from here the box at the origin is 10 units straight
        // ahead.
        camera.pose.position = {0, 0, -10};
        // Fog starts far beyond everything placed in these tests, the farthest being at z 2000, so
        // it does not tint the colours.
        lighting.fogStart = lighting.fogEnd = 1e6f;
    }

    // Each call makes a fresh target, so no pixels carry over, and overwrites stats, which
    // therefore describes the latest call only.
    std::vector<std::uint8_t> Render(int samples = 0) {
        RenderTarget target(kSize.x, kSize.y, samples);
        target.Bind();
        stats = renderer->Draw(list, camera, lighting, kSize);
        return target.ReadPixels();
    }

    // Declared first and so destroyed last, after redBox and the list have let go of their meshes.
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<GpuMesh> redBox;
    RenderList list;
    CameraView camera;
    Lighting lighting;
    FrameStats stats;
};

TEST_F(RenderPixels, BoxInTheMiddleIsRedAndTheSkyIsTheClearColour) {
    list.meshes.push_back({redBox, glm::mat4(1.0f)});
    for (int samples : {0, 4}) {
        const auto pixels = Render(samples);
        const auto centre = PixelAt(pixels, kSize.x / 2, kSize.y / 2);
        // The limit is well below 255 because the light shades the face; green and blue need only
        // stay low.
        EXPECT_GT(centre.r, 120) << "samples " << samples;
        EXPECT_LT(centre.g, 40);
        EXPECT_LT(centre.b, 40);
        EXPECT_TRUE(Near(PixelAt(pixels, 2, 2), ToBytes(lighting.clearColour)));
        EXPECT_TRUE(Near(PixelAt(pixels, kSize.x - 3, kSize.y - 3), ToBytes(lighting.clearColour)));
        EXPECT_EQ(stats.meshesDrawn, 1);
        // Six faces of two triangles each.
        EXPECT_EQ(stats.triangles, 12u);
    }
}

TEST_F(RenderPixels, WhatLiesBehindOrBesideTheCameraIsCulledAndNotDrawn) {
    // With the camera at z -10 the first box is 10 units behind it, the second far to the side,
    // and the third straight ahead but 2010 units away, to be culled for its distance.
    list.meshes.push_back({redBox, glm::translate(glm::mat4(1.0f), {0, 0, -20})});
    list.meshes.push_back({redBox, glm::translate(glm::mat4(1.0f), {400, 0, 0})});
    list.meshes.push_back({redBox, glm::translate(glm::mat4(1.0f), {0, 0, 2000})});
    const auto pixels = Render();
    EXPECT_EQ(stats.meshesDrawn, 0);
    EXPECT_EQ(stats.meshesCulled, 3);
    EXPECT_TRUE(Near(PixelAt(pixels, kSize.x / 2, kSize.y / 2), ToBytes(lighting.clearColour)));
}

TEST_F(RenderPixels, SunlitFacesAreWarmerAndBrighterThanShadedOnesWhereTheCameraSaysTheyAre) {
    MeshBuilder white;
    // Turned 45 degrees, the box shows the camera two upright faces at the same slant, so only the
    // light can make them differ. The sun direction below has a dot product of about 0.68 with one
    // face's normal and -0.68 with the other's.
    white.Box(glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0)), glm::vec3(4.0f),
              glm::vec4(1.0f));
    list.meshes.push_back({renderer->Upload(white.Build()), glm::mat4(1.0f)});
    lighting.towardsSun = glm::normalize(glm::vec3(-1.0f, 0.3f, 0.0f));
    const auto pixels = Render();
    // The box is 4 wide, so twice a unit normal is the middle of that face. WorldToScreen counts y
    // from the bottom and PixelAt from the top, hence the flip: y 80 is row 79.
    auto faceColour = [&](glm::vec3 normal) {
        const glm::vec3 onScreen = camera.WorldToScreen(normal * 2.0f, glm::vec2(kSize));
        return PixelAt(pixels, static_cast<int>(onScreen.x), kSize.y - 1 - static_cast<int>(onScreen.y));
    };
    const auto lit = faceColour(glm::normalize(glm::vec3(-1, 0, -1)));
    const auto shade = faceColour(glm::normalize(glm::vec3(1, 0, -1)));
    EXPECT_GT(int(lit.r) + lit.g + lit.b, int(shade.r) + shade.g + shade.b + 60);
    // Red minus blue measures warmth apart from brightness, which the sum above compares.
    EXPECT_GT(int(lit.r) - lit.b, int(shade.r) - shade.b + 20) << "sun warm, shade cool";
    EXPECT_LT(shade.r, shade.b);
}

TEST_F(RenderPixels, ShadowsDarkenTheGroundAndParticlesAndQuadsDrawOverIt) {
    MeshBuilder ground;
    ground.Quad(glm::mat4(1.0f), glm::vec2(100.0f), glm::vec4(0.6f, 0.8f, 0.5f, 1.0f));
    list.meshes.push_back({renderer->Upload(ground.Build()), glm::mat4(1.0f)});
    camera.pose.position = {0, 10, 0};
    // A quarter turn about x takes +z to -y, so the camera looks straight down at the ground 10
    // units below.
    camera.pose.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    const auto bare = PixelAt(Render(), kSize.x / 2, kSize.y / 2);

    list.shadows.push_back({{0, 0, 0}, {3, 3}, 0.6f});
    const auto shaded = PixelAt(Render(), kSize.x / 2, kSize.y / 2);
    EXPECT_LT(int(shaded.g), int(bare.g) - 30);

    // One unit above the ground, so it covers the shadow at the centre; the label further down
    // sits at 2 and covers the particle in turn.
    list.particles.push_back({ParticleShape::Square, false, {{{0, 1, 0}, 2.0f, {0, 0, 1, 1}, 0.0f}}});
    const auto blue = PixelAt(Render(), kSize.x / 2, kSize.y / 2);
    EXPECT_GT(blue.b, 240);
    EXPECT_LT(blue.r, 10);
    EXPECT_EQ(stats.particles, 1);

    QuadBatchDraw label;
    label.placement = glm::translate(glm::mat4(1.0f), {0, 2, 0});
    label.quads.push_back({{-1, -1}, {1, 1}, {0, 0}, {1, 1}, {1, 1, 0, 1}});
    list.quads.push_back(label);
    const auto yellow = PixelAt(Render(), kSize.x / 2, kSize.y / 2);
    EXPECT_GT(yellow.r, 240);
    EXPECT_GT(yellow.g, 240);
    EXPECT_LT(yellow.b, 10);
}

TEST_F(RenderPixels, AMeshInATransparentQueueBlendsOverWhatIsBehindIt) {
    // A half see-through red box in front of a solid green one: opaque, red hides green; in the
    // transparent queue the green shows through, whatever order the list has them in.
    MeshBuilder green;
    green.Box(glm::mat4(1.0f), glm::vec3(2.0f), {0.0f, 1.0f, 0.0f, 1.0f});
    // Puts the red box between the camera and the green one: red spans z -4 to -2, green -1 to 1.
    const glm::mat4 nearer = glm::translate(glm::mat4(1.0f), {0, 0, -3});
    list.meshes.push_back({redBox, nearer, {1, 1, 1, 0.5f}});
    list.meshes.push_back({renderer->Upload(green.Build()), glm::mat4(1.0f)});
    // Both boxes are still in the default queue here, where an alpha of 0.5 must not let green
    // through.
    const auto solid = PixelAt(Render(), kSize.x / 2, kSize.y / 2);
    EXPECT_LT(solid.g, 40);

    // Only the queue changes; red stays first in the list, yet has to be drawn after green to
    // blend with it.
    list.meshes[0].queue = kQueueTransparent;
    const auto seeThrough = PixelAt(Render(), kSize.x / 2, kSize.y / 2);
    EXPECT_GT(seeThrough.g, 60);
    EXPECT_GT(seeThrough.r, 60);
}

} // namespace
} // namespace engine
