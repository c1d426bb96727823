/*
 * Flies the intro's camera tour, its way into the mall and its screen fader on a hand-driven
 * clock, so that seconds of animation pass in a few hundred frames. SetUp loads the intro scene
 * and a one-object mall scene into a real world, with a log hook gathering errors. The tests then
 * step time with RunFor and read the camera, the target index and the fader between steps. Which
 * scene is in is judged by whether "Tour" or "Mall" can be found.
 */
#include "core/clock.h"
#include "core/log.h"
#include "core/safe_file.h"
#include "engine/motion/motion.h"
#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/widget_registry.h"
#include "ui/extra/intro.h"
#include "ui/extra/register_intro.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using ui::IntroAnimation;

/// The intro scene of the fixture, on a virtual clock, with a stand-in for the mall it opens.
class Intro : public ::testing::Test {
protected:
    // Integer division makes this 28 ms, not 28.57, and RunFor counts its frames with the same 28.
    static constexpr int64_t kFrameMs = 1000 / 35;

    void SetUp() override {
        engine::Tweens::Clear();
        clock = std::make_shared<core::ManualClock>(1'700'000'000'000);
        // Installed ahead of the world, so whatever is built below already reads virtual time.
        core::Clock::Install(clock);
        hook = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
            if (level >= core::LogLevel::Error)
                errors.emplace_back(text);
        });
        world = std::make_unique<engine::World>();
        motion = engine::AttachMotion(*world);
        engine::RegisterRenderComponents(world->Registry());
        engine::RegisterWidgets(world->Registry());
        ui::RegisterIntroComponents(world->Registry());
        auto scene = core::ReadFile(std::string(MARROWBY_TEST_DIR) + "/ui/fixtures/intro.xml");
        ASSERT_TRUE(scene);
        world->AddContentText("scenes/Intro.xml", *scene);
        world->AddContentText("scenes/MegaMall.xml", R"(<scene><object name="Mall"/></scene>)");
        world->LoadScene("Intro", engine::LoadMode::Single);
        // Faults in the scene text or the component set-up would surface in these first frames, so
        // the error check waits for them.
        Frame();
        Frame();
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    void TearDown() override {
        // The world goes first, while the clock, the hook and the motion subscription it ran with
        // are still in place.
        world.reset();
        motion = {};
        engine::Tweens::Clear();
        core::Log::RemoveHook(hook);
        core::Clock::Install(nullptr);
    }
    void Frame() {
        clock->Advance(kFrameMs);
        world->Frame();
    }
    void RunFor(double seconds) {
        // Rounds to whole frames, so the time run can miss the request by up to half a frame: 14.9
        // s becomes 532 frames, or 14.896 s.
        const long frames = std::lround(seconds * 1000 / kFrameMs);
        for (long i = 0; i < frames; ++i)
            Frame();
    }
    // Dereferences the lookup unchecked, so it may be called only while the intro scene is in;
    // once the mall has replaced it, tests look for "Tour" by name instead.
    IntroAnimation& Tour() { return *world->FindObject("Tour")->GetComponent<IntroAnimation>(); }
    engine::Transform& CameraPlace() { return world->FindObject("Intro Camera")->GetTransform(); }
    engine::Image& Fader() {
        return *world->FindObject("Fader", engine::Include::Inactive)->GetComponent<engine::Image>();
    }

    std::shared_ptr<core::ManualClock> clock;
    std::unique_ptr<engine::World> world;
    core::Subscription motion;
    int hook = -1;
    std::vector<std::string> errors;
};

TEST_F(Intro, TourLoopsOverTheViewpointsFifteenSecondsALegFromTheSecond) {
    EXPECT_EQ(Tour().CurrentPositionTo(), 1);
    // With the two frames of SetUp this stops at 14.952 s, just short of the first leg's end; the
    // 7 frames after it reach 15.148 s and cross it. The 30 s that follow pass the ends at 30 and
    // 45 s, by which the target has wrapped round to 0.
    RunFor(14.9);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(CameraPlace().LocalPosition(), IntroAnimation::cameraPositions[1], 0.5f)));
    EXPECT_EQ(Tour().CurrentPositionTo(), 1);
    RunFor(0.2);
    EXPECT_EQ(Tour().CurrentPositionTo(), 2);
    RunFor(30);
    EXPECT_EQ(Tour().CurrentPositionTo(), 0);
    // The mall waits, loaded but held, until the entry lets it in.
    EXPECT_EQ(world->FindObject("Mall"), nullptr);
}

TEST_F(Intro, TapFliesToTheMallZoomsAndOpensItThreeSecondsLater) {
    RunFor(4);
    world->FindObject("TapArea")->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(world->FindObject("TapArea")->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_EQ(world->FindObject("Hint")->GetComponent<engine::Label>()->Text(), "");
    // The three waits are 75, 39 and 11 frames, so the checks fall 2.1, 3.192 and 3.5 s after the
    // tap.
    RunFor(2.1);
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(CameraPlace().LocalPosition(), IntroAnimation::cameraMegaMallPosition, 0.1f)));
    EXPECT_FALSE(Tour().CanEnter());
    RunFor(1.1);
    EXPECT_FALSE(Tour().CanEnter());
    EXPECT_EQ(world->FindObject("Mall"), nullptr);
    // 3.3 s after the tap the entry lets the mall in, which takes the intro's place.
    RunFor(0.3);
    EXPECT_NE(world->FindObject("Mall"), nullptr);
    EXPECT_EQ(world->FindObject("Tour"), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Intro, FaderComesInFromBlackAndAnEmptyLoadOnlyFadesOut) {
    EXPECT_GT(Fader().GetColour().a, 0.8f);
    RunFor(1.1);
    EXPECT_FALSE(Fader().IsEnabled());
    world->FindObject("Fader")->GetComponent<ui::ScreenFader>()->LoadScene("");
    EXPECT_TRUE(Fader().IsEnabled());
    RunFor(0.4);
    EXPECT_FLOAT_EQ(Fader().GetColour().a, 1.0f);
    RunFor(1);
    // The tour is still there after the fade, so no scene was changed.
    EXPECT_NE(world->FindObject("Tour"), nullptr);
}

} // namespace
