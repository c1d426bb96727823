/*
 * Tests a marker that tracks an object through the camera, and a price button whose animation
 * starts when it turns from unusable to usable. The fixture installs a manual clock and a log
 * hook, registers the component types and loads one scene; the tests then move the camera or
 * switch the button and run frames before they look. Each of those frames first advances the clock
 * by 25 ms, so the timing does not depend on the machine. Tweens, clock and hook are static state,
 * so teardown clears them.
 */
#include "core/clock.h"
#include "core/log.h"
#include "engine/motion/animator.h"
#include "engine/motion/motion.h"
#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/widget_registry.h"
#include "ui/extra/register_intro.h"

#include <gtest/gtest.h>

namespace {

// A price button that plays its animation once it can be paid, and a marker that keeps over a crate.
const char* kScene = R"(<scene>
  <object name="Camera" tag="MainCamera" at="0 12 -20" rotation="30 0 0"><Camera/></object>
  <object name="Crate" at="6 0 8"/>
  <object name="Canvas"><Canvas/>
    <object name="Markers"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <object name="Marker"><RectTransform size="100 100"/><Image/><LockUI target="/Crate" yOffset="40"/></object>
    </object>
    <object name="Price" at="0 -600"><RectTransform size="300 120"/><Image/><Button/>
      <Animator controller="price"/><CostAnimation button="."/></object>
  </object>
</scene>)";

class UnplacedWidgets : public ::testing::Test {
protected:
    // Component types and the controller file are registered before LoadScene, which builds the
    // objects from them. Errors logged while loading or in the two settling frames end the test
    // here, before its body runs.
    void SetUp() override {
        engine::Tweens::Clear();
        clock = std::make_shared<core::ManualClock>(1'700'000'000'000);
        core::Clock::Install(clock);
        hook = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
            if (level >= core::LogLevel::Error)
                errors.emplace_back(text);
        });
        engine::Camera::SetScreenSize({540, 1110});
        world = std::make_unique<engine::World>();
        motion = engine::AttachMotion(*world);
        engine::RegisterRenderComponents(world->Registry());
        engine::RegisterWidgets(world->Registry());
        engine::RegisterMotionComponents(world->Registry());
        ui::RegisterIntroComponents(world->Registry());
        // The trigger is the one way into Move and nothing leads out of it, so finding the
        // animator there shows that the trigger was set.
        world->AddContentText("animators/price.xml", R"(<animator entry="Still">
  <parameter name="move" type="trigger"/>
  <state name="Still"/>
  <state name="Move"/>
  <transition from="Still" to="Move" when="move"/>
</animator>)");
        world->AddContentText("scenes/Unplaced.xml", kScene);
        world->LoadScene("Unplaced", engine::LoadMode::Single);
        Frames(2);
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    // The world goes first, while clock and hook are still installed for whatever its objects do
    // as they are destroyed. The hook holds a pointer to the fixture, so it must not outlive it.
    void TearDown() override {
        world.reset();
        motion = {};
        engine::Tweens::Clear();
        core::Log::RemoveHook(hook);
        core::Clock::Install(nullptr);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(25);
            world->Frame();
        }
    }
    engine::Object& Find(const char* name) { return *world->FindObject(name); }

    std::shared_ptr<core::ManualClock> clock;
    std::unique_ptr<engine::World> world;
    core::Subscription motion;
    int hook = -1;
    std::vector<std::string> errors;
};

TEST_F(UnplacedWidgets, TheMarkerStaysOverItsObjectAsTheCameraMoves) {
    engine::Camera& camera = *engine::Camera::Main(*world);
    auto* canvas = Find("Canvas").GetComponent<engine::Canvas>();
    for (const glm::vec3 cameraAt : {glm::vec3(0, 12, -20), glm::vec3(-5, 14, -16)}) {
        camera.GetTransform().SetPosition(cameraAt);
        Frames(1);
        // The crate's screen point raised by 40, the yOffset in the scene. A second camera
        // position shows that the marker follows and is not placed just once.
        const glm::vec2 over =
            glm::vec2(camera.WorldToScreenPoint(Find("Crate").GetTransform().Position())) + glm::vec2(0, 40);
        const glm::vec2 centre = canvas->ScreenRect(Find("Marker")).Centre();
        EXPECT_NEAR(centre.x, over.x, 0.5f);
        EXPECT_NEAR(centre.y, over.y, 0.5f);
        EXPECT_FLOAT_EQ(Find("Marker").GetTransform().LocalScale().x, 0.75f);
    }
}

TEST_F(UnplacedWidgets, APriceButtonAnimatesWhenItBecomesAffordableNotWhenItAlwaysWas) {
    auto& button = *Find("Price").GetComponent<engine::Button>();
    auto& animator = *Find("Price").GetComponent<engine::Animator>();
    EXPECT_TRUE(animator.IsInState("Still")) << "an affordable price from the start plays nothing";
    // The button began usable, so it has to lose that state first; the change back from false to
    // true is what sets off the animation.
    button.SetInteractable(false);
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Still"));
    button.SetInteractable(true);
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Move"));
}

} // namespace
