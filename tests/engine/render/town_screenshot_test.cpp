/*
 * Assembles a street from components in a single test, runs it for 21 frames on a hand-driven
 * clock, draws it once with 4 samples, saves the picture and checks its counts and some of its
 * pixels. The clock and the random seed are set before the world exists, so each run plays out
 * alike. The world and its Graphics live in an inner block and are gone before the clock is taken
 * out.
 */
#include "gl_context.h"

#include "core/clock.h"
#include "core/random.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_components.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Serves the one field set from text below, a plain number, which needs no lookup.
struct NoFile final : FieldContext {
    Object* FindObject(std::string_view) const override { return nullptr; }
    bool PrefabExists(std::string_view) const override { return false; }
};

// A small street drawn through the components, written to render_town.png beside the test program so that
// the look can be checked by eye; the checks below hold the parts a picture must never lose.
TEST(TownScreenshot, AStreetDrawsWithinBudgetWithNoVoidAnywhere) {
    REQUIRE_GL();
    auto clock = std::make_shared<core::ManualClock>(1'700'000'000'000);
    core::Clock::Install(clock);
    core::Random::Seed(4);
    {
        World world;
        world.CreateScene("town");
        Graphics graphics(world, MARROWBY_TEST_DIR "/engine/render");
        // The object stays inactive until its place and model are set, so the renderer wakes with
        // the model already named. `turn` is in degrees about y, and the returned object lets the
        // caller add more components.
        auto place = [&](const char* model, glm::vec3 at, float turn = 0.0f) -> Object& {
            Object& o = world.CreateObject(model);
            o.SetActive(false);
            o.GetTransform().SetLocalPosition(at);
            o.GetTransform().SetLocalEuler({0, turn, 0});
            o.AddComponent<MeshRenderer>().SetModel(model);
            o.SetActive(true);
            return o;
        };
        place("town_ground", {0, 0, 0});
        place("town_bakery", {0, 0, 0});
        place("town_toys", {15.5f, 0, 0});
        place("town_toys", {-15.5f, 0, 0}).GetComponent<MeshRenderer>()->SetTint({1.0f, 0.85f, 0.9f, 1.0f});
        for (float x : {-8.0f, 8.0f})
            place("town_tree", {x, 0, 6.5f}).AddComponent<BlobShadow>();
        place("town_lamp", {-4.5f, 0, 7.5f}).AddComponent<BlobShadow>();
        place("town_lamp", {4.5f, 0, 7.5f}).AddComponent<BlobShadow>();
        place("town_car", {-6, 0, 12}, 90.0f).AddComponent<BlobShadow>();
        const glm::vec3 people[] = {{-2.5f, 0, 3}, {1.5f, 0, 4.5f}, {3.5f, 0, 2.5f}, {-4, 0, 5.5f}};
        // The turn comes from the x position, so the figures face different ways: x -2.5 gives
        // -100 degrees.
        for (const auto& at : people)
            place("town_figure", at, at.x * 40.0f).AddComponent<BlobShadow>();

        Object& sun = world.CreateObject("Sun");
        sun.GetTransform().SetLocalEuler({50, 155, 0});
        sun.AddComponent<Light>();
        Object& coins = world.CreateObject("Coins");
        coins.GetTransform().SetLocalPosition({1.5f, 3.5f, 4.5f});
        // Turns the object's +z to point up, the way the coins are to fly.
        coins.GetTransform().SetLocalEuler({-90, 0, 0});
        ParticleSettings fountain;
        // Neither a rate nor looping, so the coins come from the Emit call below and number
        // exactly 60.
        fountain.rate = 0.0f;
        fountain.looping = false;
        fountain.speed = {5, 8};
        fountain.angle = 30;
        fountain.gravity = 1.0f;
        fountain.size = {0.35f, 0.5f};
        // Longer than the 0.4 s that pass between Emit and the drawing, so no coin has expired
        // when they are counted.
        fountain.lifetime = {2, 2};
        fountain.colour = {1.0f, 0.82f, 0.2f, 1.0f};
        fountain.colour2 = {1.0f, 0.95f, 0.55f, 1.0f};
        fountain.look = ParticleShape::Square;
        fountain.spin = {-200, 200};
        coins.AddComponent<Particles>().SetSettings(fountain);

        Object& spot = world.CreateObject("Spot");
        spot.GetTransform().SetLocalPosition({0, 26, 36});
        spot.GetTransform().LookAt({0, 3, -2});
        // Field of view is set through the described fields, the way scene text would set it.
        Fields fov;
        spot.AddComponent<VirtualCamera>().Describe(fov);
        fov.FindEntry("fieldOfView")->set("48", NoFile{});
        // Gets no position of its own: the CameraBrain brings it to the virtual camera on Spot.
        Object& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        camera.AddComponent<CameraBrain>();

        // One frame runs before Emit, so the components have started by then; the next 20 spread
        // the coins out.
        clock->Advance(20);
        world.Frame();
        coins.GetComponent<Particles>()->Emit(60);
        for (int i = 0; i < 20; ++i) {
            clock->Advance(20);
            world.Frame();
        }

        RenderTarget target(540, 1110, 4);
        target.Bind();
        const FrameStats stats = graphics.Draw(target.Size());
        const auto pixels = target.ReadPixels();
        EXPECT_TRUE(WritePng("render_town.png", 540, 1110, pixels));

        EXPECT_LT(stats.triangles, 20000u);
        // The street has 13 models: the ground, the bakery, two toy shops, two trees, two lamps, a
        // car and four figures. Losing one to culling or a failed load can bring the count down to
        // 12.
        EXPECT_GT(stats.meshesDrawn, 12);
        EXPECT_EQ(stats.particles, 60);
        auto at = [&](int x, int yFromTop) {
            const auto i = (static_cast<std::size_t>(yFromTop) * 540 + static_cast<std::size_t>(x)) * 4;
            return glm::ivec3(pixels[i], pixels[i + 1], pixels[i + 2]);
        };
        const glm::ivec3 sky = glm::ivec3(glm::round(Lighting{}.clearColour * 255.0f));
        // Nine points, near the corners and edges and in the middle. Each must differ from the
        // clear colour by more than 30 in RGB distance, so a gap in the scenery at any of them
        // fails.
        for (int y : {5, 600, 1100})
            for (int x : {5, 270, 534})
                EXPECT_GT(glm::length(glm::vec3(at(x, y) - sky)), 30.0f)
                    << "the world, not the clear colour, at " << x << "," << y;
    }
    // Comes after the block above, so the world is destroyed while its clock is still installed.
    core::Clock::Install(nullptr);
}

} // namespace
} // namespace engine
