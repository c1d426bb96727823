/*
 * Builds small worlds out of objects and components, steps them with a hand-driven clock and
 * checks what they draw or how they behave. A test makes its objects, calls Frames so that the
 * components run, then either draws through Graphics into a bound target and reads the pixels, or
 * inspects the components directly. Only the tests that draw ask for GL; the fixture's Graphics is
 * built for the others as well, so making one must not need a context.
 */
#include "gl_context.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_components.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>

namespace engine {
namespace {

/// Sets a component's field from text through its Describe, as a scene file would.
struct NoFileContext final : FieldContext {
    // Nothing can be looked up here, so Set suits fields whose text is complete in itself, such as
    // numbers, colours and names, and not references to objects.
    Object* FindObject(std::string_view) const override { return nullptr; }
    bool PrefabExists(std::string_view) const override { return false; }
};

// Describe lists the component's fields, and the entry found by name parses the text into the
// component. An unknown name throws, so a misspelt field fails the test instead of leaving a
// default in place. Returning the component lets calls nest, as in Set(Set(c, ...), ...).
template <typename T>
T& Set(T& component, std::string_view field, std::string_view text) {
    Fields fields;
    component.Describe(fields);
    const Fields::Entry* entry = fields.FindEntry(field);
    if (!entry)
        throw std::logic_error("no field " + std::string(field));
    entry->set(text, NoFileContext{});
    return component;
}

class SceneDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        core::Clock::Install(clock);
        // A fixed seed makes every run draw the same random numbers.
        core::Random::Seed(11);
        world.CreateScene("test");
    }
    // Takes the test's clock out again, so that later tests do not run on it.
    void TearDown() override { core::Clock::Install(nullptr); }

    // The clock moves before each frame, so every frame sees the full step: Frames(5) is 0.1
    // seconds of game time.
    void Frames(int count, int ms = 20) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(ms);
            world.Frame();
        }
    }

    Object& Make(const char* name, glm::vec3 at, Object* parent = nullptr) {
        Object& o = world.CreateObject(name);
        // Parented before it is placed, and without keeping the world place, so `at` is relative
        // to the parent.
        if (parent)
            o.SetParent(parent, false);
        o.GetTransform().SetLocalPosition(at);
        return o;
    }

    // The position comes first because LookAt turns the object from where it stands.
    Object& MainCamera(glm::vec3 at, glm::vec3 lookAt) {
        Object& o = Make("Main Camera", at);
        o.SetTag("MainCamera");
        o.GetTransform().LookAt(lookAt);
        o.AddComponent<Camera>();
        return o;
    }

    std::shared_ptr<core::ManualClock> clock = std::make_shared<core::ManualClock>(1'700'000'000'000);
    World world;
    // Declared after the world it is given, so it is made later and destroyed earlier. The path is
    // joined from adjacent string literals, so MARROWBY_TEST_DIR has to be a literal.
    Graphics graphics{world, MARROWBY_TEST_DIR "/engine/render"};
};

TEST_F(SceneDrawing, TheMainCameraDrawsTheModelsOfActiveObjectsOnly) {
    REQUIRE_GL();
    MainCamera({0, 0, -10}, {0, 0, 0});
    // Has no tag and stands 50 units up. Were it chosen for drawing, the red box would not be in
    // the middle of the picture.
    Make("Other Camera", {0, 50, 0}).AddComponent<Camera>();
    Set(Make("Box", {0, 0, 0}).AddComponent<MeshRenderer>(), "model", "test_red_box");
    // The two objects that must not draw stand 3 units to either side, where the centre pixel
    // would miss them; the count of meshes drawn catches them. One is switched off as an object,
    // the other only in its component.
    Object& hidden = Make("Hidden", {3, 0, 0});
    Set(hidden.AddComponent<MeshRenderer>(), "model", "test_red_box");
    hidden.SetActive(false);
    Object& disabled = Make("Disabled", {-3, 0, 0});
    Set(disabled.AddComponent<MeshRenderer>(), "model", "test_red_box").SetEnabled(false);
    Frames(1);

    RenderTarget target(64, 64);
    target.Bind();
    const FrameStats stats = graphics.Draw(target.Size());
    EXPECT_EQ(stats.meshesDrawn, 1);
    const auto pixels = target.ReadPixels();
    // Row 32, column 32 of a 64 wide picture: (32 * 64 + 32) * 4 = 8320, the red byte, with green
    // next to it.
    const std::size_t centre = std::size_t{32 * 64 + 32} * 4;
    EXPECT_GT(pixels[centre], 100);
    EXPECT_LT(pixels[centre + 1], 40);
    EXPECT_EQ(Camera::ScreenSize(), glm::vec2(64, 64));
}

TEST_F(SceneDrawing, EachPartOfAModelHasAMaterialWhoseQueueOrdersTheDrawing) {
    REQUIRE_GL();
    MainCamera({0, 0, -10}, {0, 0, 0});
    // Two boxes in the same place, red then green: whichever is drawn last shows.
    auto& twins = Set(Make("Twins", {0, 0, 0}).AddComponent<MeshRenderer>(), "model", "test_twin_boxes");
    // Stops the test here if the count is wrong, since Materials()[0] is written to below.
    ASSERT_EQ(twins.Materials().size(), 3u);
    Frames(1);
    RenderTarget target(64, 64);
    // Draws anew on each call without running a frame, so a changed material has to take effect at
    // the next Draw.
    auto centre = [&] {
        target.Bind();
        graphics.Draw(target.Size());
        const auto pixels = target.ReadPixels();
        const std::size_t at = std::size_t{32 * 64 + 32} * 4;
        return glm::ivec3(pixels[at], pixels[at + 1], pixels[at + 2]);
    };
    glm::ivec3 colour = centre();
    EXPECT_GT(colour.g, colour.r) << "in one queue the parts draw in file order";
    EXPECT_EQ(graphics.LastList().meshes.size(), 1u) << "parts that share a queue draw as one";

    // Giving the first part a queue of its own ends the sharing: the list now holds an entry for
    // each of the three parts, while Queues still names each queue once.
    twins.Materials()[0].renderQueue = kQueueOpaque + 100;
    colour = centre();
    EXPECT_GT(colour.r, colour.g) << "the red part's later queue draws it last";
    EXPECT_EQ(graphics.LastList().meshes.size(), 3u);
    EXPECT_EQ(graphics.LastList().Queues(), (std::vector<int>{kQueueOpaque, kQueueOpaque + 100}));
}

TEST_F(SceneDrawing, AMisspeltModelIsLoggedWithTheObjectAndTheFile) {
    std::vector<std::string> errors;
    // Keeps error texts only, so other log lines do not disturb the count.
    const int hook = core::Log::AddHook([&](core::LogLevel level, std::string_view text, std::string_view) {
        if (level == core::LogLevel::Error)
            errors.emplace_back(text);
    });
    // Fields are set before the object wakes, as a scene file does.
    Object& o = Make("Stall", {0, 0, 0});
    // Adding a component to an active object wakes it at once, which here would be before the
    // model is named. The error is expected when SetActive(true) wakes it.
    o.SetActive(false);
    Set(o.AddComponent<MeshRenderer>(), "model", "test_bad_model");
    o.SetActive(true);
    // Removed before the ASSERT, which can leave the test early; the hook refers to the local
    // vector and must not outlive it.
    core::Log::RemoveHook(hook);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to lead to both ends of the mistake: the object and component that asked for
    // the model, and the file and line that hold the bad shape.
    EXPECT_NE(errors[0].find("Stall: MeshRenderer:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("test_bad_model.xml:3: unknown shape <cilinder>"), std::string::npos)
        << errors[0];
    core::Log::Reset();
}

TEST_F(SceneDrawing, TheBrainBlendsTheCameraToTheHighestVirtualCameraAndReportsIt) {
    Object& camera = MainCamera({0, 0, 0}, {0, 0, 1});
    auto& brain = Set(camera.AddComponent<CameraBrain>(), "blendTime", "0.5");
    // Left outranks Right, 100 to 1, until Right is raised to 200 further down.
    auto& left = Set(Make("Left", {-10, 5, 0}).AddComponent<VirtualCamera>(), "priority", "100");
    Set(left, "fieldOfView", "30");
    auto& right = Set(Make("Right", {10, 5, 0}).AddComponent<VirtualCamera>(), "priority", "1");
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> reports;
    // The subscription is held for the whole test to keep the handler connected. It is declared
    // after the vector the handler writes to, so it ends first.
    core::Subscription sub = brain.CameraActivated.Connect(
        [&](VirtualCamera* now, VirtualCamera* before) { reports.emplace_back(now, before); });

    Frames(1);
    EXPECT_EQ(camera.GetTransform().Position(), glm::vec3(-10, 5, 0)) << "the first camera is cut to";
    EXPECT_EQ(camera.GetComponent<Camera>()->FieldOfView(), 30.0f);
    EXPECT_FALSE(brain.IsBlending());

    right.SetPriority(200);
    // Five frames are 0.1 s of a 0.5 s blend, so the camera must be somewhere between the two. The
    // 30 frames that follow add 0.6 s, enough to finish it.
    Frames(5);
    EXPECT_TRUE(brain.IsBlending());
    const float x = camera.GetTransform().Position().x;
    EXPECT_GT(x, -10.0f);
    EXPECT_LT(x, 10.0f);
    Frames(30);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_NEAR(camera.GetTransform().Position().x, 10.0f, 1e-4f);
    // One report for the cut to Left and one for the change to Right, sent when the target changes
    // and not on each frame of the blend.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].first, &right);
    EXPECT_EQ(reports[1].second, &left);

    right.GetObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain.ActiveCamera(), &left) << "an inactive virtual camera no longer counts";
}

TEST_F(SceneDrawing, ParticlesEmitAlongTheirObjectAndSimulateTheirChildrenOnRequest) {
    ParticleSettings s;
    // No steady emission, so the particles come from the burst and Emit alone. Speed and lifetime
    // have equal ends, which leaves no chance in them.
    s.rate = 0.0f;
    s.looping = false;
    s.playOnStart = false;
    s.bursts = {{0.0f, 7}};
    s.speed = {1.0f, 1.0f};
    s.lifetime = {5.0f, 5.0f};
    Object& fountain = Make("Fountain", {2, 0, 0});
    auto& parent = fountain.AddComponent<Particles>();
    // One unit above the fountain, which stands at x 2, so its place in the world is (2, 1, 0).
    auto& child = Make("Sparks", {0, 1, 0}, &fountain).AddComponent<Particles>();
    parent.SetSettings(s);
    child.SetSettings(s);
    Frames(1);
    EXPECT_EQ(parent.Count() + child.Count(), 0) << "not played on start";

    // The step is just long enough to set off the burst at time 0 and too short to move anything
    // visibly. It reaches the child too: 7 each, and Emit then adds 3 to the parent alone, making
    // 10 and 7.
    parent.Simulate(0.0001f, true, true);
    parent.Emit(3);
    EXPECT_EQ(parent.Count(), 10);
    EXPECT_EQ(child.Count(), 7);
    Frames(10);
    RenderList list;
    Graphics& g = graphics;
    CameraView view;
    // Collecting into a local list skips Graphics::Draw, so the particles can be examined without
    // GL.
    DrawContext context{list, g, view};
    child.Collect(context);
    ASSERT_EQ(list.particles.size(), 1u);
    for (const auto& p : list.particles[0].particles) {
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(2, 1, 0)), 0.2f, 0.05f)
            << "1 unit a second for 0.2 s";
    }
    // About 4.8 s of each lifetime is left, so Stop(true) must end the particles at once and not
    // wait for them to run out.
    parent.Stop(true);
    EXPECT_FALSE(parent.IsAlive());
}

TEST_F(SceneDrawing, BillboardsTurnToTheCameraAndWorldTextDrawsItsGlyphs) {
    REQUIRE_GL();
    Object& camera = MainCamera({0, 0, -10}, {0, 0, 0});
    Object& sign = Make("Sign", {0, 1.5f, 0});
    Set(Set(sign.AddComponent<Billboard>(), "size", "2 2"), "colour", "#ff0000");
    Object& label = Make("Label", {0, -1.5f, 0});
    auto& text = Set(Set(label.AddComponent<WorldText>(), "text", "MMM"), "size", "1.5");
    Set(text, "colour", "#0000ff");
    Frames(1);
    RenderTarget target(96, 96);

    // Counts the pixels of a colour in the upper (sign) and lower (label) halves.
    auto count = [&](int channel) {
        target.Bind();
        graphics.Draw(target.Size());
        const auto pixels = target.ReadPixels();
        std::pair<int, int> halves{0, 0};
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const uint8_t* p = &pixels[static_cast<std::size_t>(y * 96 + x) * 4];
                // The chosen channel must be high and both others low; the remainder wraps the
                // index, so for blue, 2, the others are 0 and 1. Half-covered edge pixels mostly
                // fail this, which is why the later comparisons allow some difference.
                const bool strong =
                    p[channel] > 180 && p[(channel + 1) % 3] < 90 && p[(channel + 2) % 3] < 90;
                // Rows come back from the top.
                (y < 48 ? halves.first : halves.second) += strong ? 1 : 0;
            }
        return halves;
    };
    const auto front = count(0);
    EXPECT_GT(front.first, 150) << "the sign shows face on";
    const int glyphs = count(2).second;
    EXPECT_GT(glyphs, 30) << "the label's glyphs draw in its colour";

    // Seen from the side, a plane that did not turn would vanish edge on.
    camera.GetTransform().SetPosition({10, 0, 0});
    camera.GetTransform().LookAt({0, 0, 0});
    Frames(1);
    EXPECT_NEAR(count(0).first, front.first, front.first / 5.0);
    // Glyphs are thin and their edges shift more, so they get a wider margin: with 30 pixels at
    // first, 15 either way.
    EXPECT_NEAR(count(2).second, glyphs, glyphs / 3.0 + 5);

    // Empty text is allowed and must leave no blue pixel from the previous glyphs.
    text.SetText("");
    Frames(1);
    EXPECT_EQ(count(2).second, 0);
}

} // namespace
} // namespace engine
