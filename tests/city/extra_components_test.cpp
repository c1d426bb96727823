/*
 * Runs the older figures and the looks components in a scene written as XML, a few behaviours per
 * test. SetUp registers their component types, starts the small city and loads the Extras scene
 * beside it; a test then looks its objects up by name, acts on them by direct calls, and lets
 * Frame or RunFor carry the change through. Results are read back from getters, transforms and
 * renderers. Components that fail to set themselves up leave a message in the errors list, which
 * must be empty before a test starts and which the last test fills on purpose.
 */
#include "city_fixture.h"

#include "city/extra/camera_fitting.h"
#include "city/extra/cosmetics.h"
#include "city/extra/people_controller.h"
#include "city/extra/register_extra.h"
#include "core/safe_file.h"
#include "engine/motion/animator.h"
#include "engine/motion/motion.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_components.h"
#include "engine/render/shadow_projection.h"
#include "engine/scene/registry.h"
#include "engine/widgets/graphic.h"
#include "state/daily_quest.h"

#include <glm/gtc/epsilon.hpp>

namespace {

using city::Humanoid;
using city::PeopleController;

/// The scene of the older figures and the looks components, loaded beside the city of the small fixture.
class ExtraComponents : public city_test::City {
protected:
    void SetUp() override {
        City::SetUp();
        // The loader has to know the component types before it meets their tags, so the
        // registrations come ahead of every scene load.
        city::RegisterExtraComponents(world->Registry());
        engine::RegisterNavigationComponents(world->Registry());
        engine::RegisterMotionComponents(world->Registry());
        engine::RegisterPhysicsComponents(world->Registry());
        auto scene = core::ReadFile(std::string(MARROWBY_TEST_DIR) + "/city/fixtures/extra_components.xml");
        // A failed ASSERT returns from SetUp at once, so an unreadable fixture file is not
        // dereferenced below.
        ASSERT_TRUE(scene);
        world->AddContentText("scenes/Extras.xml", *scene);
        // One state without transitions is enough, because the tests read the pose number from the
        // "state" parameter and not from what is playing.
        world->AddContentText("animators/older.xml", R"(<animator entry="Pose">
  <parameter name="state" type="int"/>
  <parameter name="Speed_f" type="float"/>
  <state name="Pose"/>
</animator>)");
        world->AddContentText("prefabs/sparkle.xml",
                              R"(<prefab><object name="Sparkle"><Particles/></object></prefab>)");
        // The screen size is static and the width test changes it, so it is set afresh for each
        // test. The letterbox numbers rest on 1080 by 1920.
        engine::Camera::SetScreenSize({1080, 1920});
        StartCity();
        world->LoadScene("Extras");
        Frame();
        Frame();
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        ASSERT_TRUE(errors.empty()) << errors.front();
    }

    // The pose number last given to a figure's animator, which sits on a child object called Body.
    int State(const std::string& figure) {
        return Get<engine::Animator>(figure + "/Body").GetInteger("state");
    }
};

// Shrinking has a floor at the ordinary size. The walker stands at 1.0 and stays there when
// tapped, while the boss has grown to 2.0 and its first tap takes off 0.025, giving 1.975.
TEST_F(ExtraComponents, TapsShrinkOnlyAGrownFigureAndTheLastTapSendsItAway) {
    auto& walker = Get<Humanoid>("Walker");
    walker.Tap();
    EXPECT_FLOAT_EQ(walker.Scale(), 1.0f);

    auto& boss = Get<Humanoid>("Boss");
    // BossLive works on two components together: the figure doubles its size and its
    // PeopleController turns to the Boss type.
    boss.BossLive();
    EXPECT_FLOAT_EQ(Find("Boss").GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(Get<PeopleController>("Boss").GetType(), PeopleController::Type::Boss);
    EXPECT_EQ(boss.Clicked(), Humanoid::ClickResponse::MoneyHit);
    EXPECT_FLOAT_EQ(boss.Scale(), 1.975f);
    EXPECT_EQ(boss.Clicked(), Humanoid::ClickResponse::MoneyHit);
    // The third click is the boss's last. It answers MoneyBlow instead of MoneyHit, and the object
    // is inactive on return, with no frame run in between.
    EXPECT_EQ(boss.Clicked(), Humanoid::ClickResponse::MoneyBlow);
    EXPECT_FALSE(Find("Boss").IsActive());

    // The seventh tap left is the one where the figure is almost done for: it stops and cowers.
    EXPECT_EQ(walker.Clicked(), Humanoid::ClickResponse::MoneyHit);
    EXPECT_TRUE(Get<engine::NavAgent>("Walker").IsStopped());
    const int pose = State("Walker");
    // The cowering pose is one of three, so each is accepted and the number found is printed on
    // failure.
    EXPECT_TRUE(pose == 2 || pose == 9 || pose == 10) << pose;
    walker.Live();
    EXPECT_EQ(walker.Health(), 1);
    EXPECT_FLOAT_EQ(walker.Scale(), 1.0f);
}

TEST_F(ExtraComponents, AManagerWokenOnceNeverSleepsAgain) {
    auto& manager = Get<PeopleController>("Manager");
    EXPECT_GE(manager.ManagerWorkTimeLeft(), 5.0f);
    EXPECT_LE(manager.ManagerWorkTimeLeft(), 15.0f);
    const int pose = State("Manager");
    EXPECT_TRUE(pose == 14 || pose == 15 || pose == 10) << pose;
    // The work time lies between 5 and 15 seconds, so a run of 60 outlasts even the longest one
    // four times over. The manager must still be awake then, and a click on an awake manager
    // brings nothing.
    RunFor(60);
    EXPECT_FALSE(manager.IsSleep());
    EXPECT_EQ(Get<Humanoid>("Manager").Clicked(), Humanoid::ClickResponse::Nothing);
}

TEST_F(ExtraComponents, AFigureStuckOnItsWayGivesUpThePointAndOneThereRestsThreeSeconds) {
    auto& walker = Get<PeopleController>("Walker");
    ASSERT_NE(walker.CurrentWaypoint(), nullptr);
    // No navigation mesh here, so the figure never moves: it counts its idle frames up to the give-up.
    for (int i = 0; i < PeopleController::kStuckFrames - 3 && walker.CurrentWaypoint(); ++i)
        Frame();
    // SetUp has already run two frames, so stopping three short of the limit leaves the count one
    // below it. Had the waypoint been dropped sooner, the loop would have ended early and this
    // check would fail.
    EXPECT_NE(walker.CurrentWaypoint(), nullptr);
    RunFor(1);
    EXPECT_EQ(walker.CurrentWaypoint(), nullptr);
    EXPECT_EQ(State("Walker"), static_cast<int>(PeopleController::AnimationState::Throw));
    EXPECT_TRUE(walker.IsIdling());
    // The rest after giving up is longer than the one after arriving: it is over within 6.2
    // seconds here, against 3.2 below.
    RunFor(6.2);
    EXPECT_FALSE(walker.IsIdling());

    walker.SetWaypoint(&Find("Point"));
    // Three units off along x counts as having arrived, so the next frame starts the rest although
    // the figure cannot walk.
    Find("Point").GetTransform().SetPosition(Find("Walker").GetTransform().Position() + glm::vec3(3, 0, 0));
    Frame();
    EXPECT_TRUE(walker.IsIdling());
    RunFor(3.2);
    EXPECT_FALSE(walker.IsIdling());
    EXPECT_EQ(walker.CurrentWaypoint(), nullptr);
}

TEST_F(ExtraComponents, LetterboxKeepsTheNineByEighteenAndAHalfShape) {
    std::vector<engine::Camera*> cameras;
    for (engine::Object* o : world->FindAllWithTag("Untagged"))
        if (o->Name() == "Letterboxed" && o->GetComponent<engine::Camera>())
            cameras.push_back(o->GetComponent<engine::Camera>());
    ASSERT_FALSE(cameras.empty());
    // The wanted shape is 9 / 18.5 = 0.4865 and the screen's is 1080 / 1920 = 0.5625. The view
    // therefore takes 0.4865 / 0.5625 = 0.8649 of the width, and the bars at the sides get (1 -
    // 0.8649) / 2 = 0.0676 each.
    const glm::vec4 rect = cameras.back()->Rect();
    EXPECT_NEAR(rect.x, 0.0676f, 1e-3);
    EXPECT_NEAR(rect.z, 0.8649f, 1e-3);
    EXPECT_FLOAT_EQ(rect.y, 0.0f);
    EXPECT_FLOAT_EQ(rect.w, 1.0f);
}

TEST_F(ExtraComponents, WidthKeeperHoldsTheViewsWidthAsTheScreenChangesShape) {
    engine::Camera& camera = *engine::Camera::Main(*world);
    // The city's brain lends the camera its spots' lenses; a fitted camera goes without one.
    camera.GetComponent<engine::CameraBrain>()->SetEnabled(false);
    // The orthographic size is half the view's height, so size times aspect is half its width, the
    // quantity to be kept. A size of 5 gives 5 x 0.5625 = 2.8125, which calls for 5.625 at aspect
    // 0.5 and 1.40625 at aspect 2.
    const float width = camera.OrthographicSize() * city::ScreenAspect();
    engine::Camera::SetScreenSize({1000, 2000});
    Frame();
    EXPECT_NEAR(camera.OrthographicSize() * 0.5f, width, 1e-3);
    engine::Camera::SetScreenSize({2000, 1000});
    Frame();
    EXPECT_NEAR(camera.OrthographicSize() * 2.0f, width, 1e-3);
}

TEST_F(ExtraComponents, MeterSwingsItsNeedleToThePercentAndCallsBackWhenThere) {
    auto& meter = Get<city::SpeedMeterRotation>("Meter");
    int called = 0;
    meter.Animate(50, [&] { ++called; });
    // The label shows the target as soon as Animate returns; only the needle and the callback take
    // time.
    EXPECT_EQ(Get<engine::Label>("Meter/Percent").Text(), "50%");
    RunFor(1);
    EXPECT_EQ(called, 1);
    // Halfway between the needle's 90 and 270 degrees, give or take the shake that follows.
    EXPECT_NEAR(std::fabs(Find("Meter/Needle").GetTransform().LocalEuler().z), 180.0f, 6.0f);
    // 250 percent lies past the scale, and the needle stops at its 270 degree end. That angle
    // reads as -90, hence the 90 after fabs; without the stop it would be 90 + 2.5 x 180 = 540,
    // which reads as 180. The percent itself is kept uncut.
    meter.Animate(250, {});
    RunFor(1);
    EXPECT_NEAR(std::fabs(Find("Meter/Needle").GetTransform().LocalEuler().z), 90.0f, 6.0f);
    EXPECT_FLOAT_EQ(meter.CurrentPercent(), 250.0f);
}

TEST_F(ExtraComponents, MeterAndRotateTweenTurnTheWayTheirSceneModeSays) {
    // Added about the world's axes, two swings to the middle come round to the start.
    auto& meter = Get<city::SpeedMeterRotation>("AddingMeter");
    meter.Animate(50, {});
    RunFor(1);
    EXPECT_NEAR(std::fabs(Find("AddingMeter/Needle").GetTransform().LocalEuler().z), 180.0f, 0.5f);
    // The second swing adds another 180 degrees to the 180 already there, and 360 reads as 0.
    meter.Animate(50, {});
    RunFor(1);
    EXPECT_NEAR(Find("AddingMeter/Needle").GetTransform().LocalEuler().z, 0.0f, 0.5f);

    // Adding a quarter turn every frame never settles at the written angle, as turning to it would.
    engine::Transform& spinner = Find("Spinner").GetTransform();
    RunFor(1);
    const float before = spinner.LocalEuler().z;
    RunFor(0.1);
    // remainder folds the difference into -180 to 180, so a step from 359 to 1 counts as 2 degrees
    // and not as 358.
    EXPECT_GT(std::fabs(std::remainder(spinner.LocalEuler().z - before, 360.0f)), 1.0f);
    EXPECT_GT(std::fabs(std::remainder(spinner.LocalEuler().z - 90.0f, 360.0f)), 1.0f);
}

TEST_F(ExtraComponents, HitFlashFadesInHalfASecondAndThePulseLastsItsSetTime) {
    auto& flasher = Get<city::HitObjectEffect>("Flasher");
    // The trigger handler is called directly, so a collider that belongs to no object will do.
    engine::BoxCollider other;
    flasher.OnTriggerEnter(other);
    EXPECT_FLOAT_EQ(flasher.HitTime(), 500.0f);
    EXPECT_GT(Get<engine::MeshRenderer>("Flasher").Tint().r, 0.5f);
    RunFor(0.25);
    // The time counts down in milliseconds, so about 250 of the 500 are left; the wide bounds
    // leave room for the frame length.
    EXPECT_GT(flasher.HitTime(), 100.0f);
    EXPECT_LT(flasher.HitTime(), 400.0f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(flasher.HitTime(), 0.0f);
    EXPECT_FLOAT_EQ(Get<engine::MeshRenderer>("Flasher").Tint().r, 0.5f);
    EXPECT_FLOAT_EQ(flasher.OutlineWidth(), 0.0f);

    auto& pulser = Get<city::HitObjectEffect>("Pulser");
    pulser.OnTriggerEnter(other);
    EXPECT_FLOAT_EQ(pulser.OutlineWidth(), 0.03f);
    // Both extremes start at the opposite end of the range, so the readings alone decide them.
    float low = 500, high = 0;
    for (int i = 0; i < 20; ++i) {
        Frame();
        low = std::min(low, pulser.HitTime());
        high = std::max(high, pulser.HitTime());
    }
    EXPECT_LT(low, 150.0f);
    EXPECT_GT(high, 350.0f);
    RunFor(1.6);
    EXPECT_FLOAT_EQ(pulser.OutlineWidth(), 0.0f);
    EXPECT_FALSE(pulser.CanPingPong());
}

TEST_F(ExtraComponents, SwingTurnsAboutYBubblePopsUpLateAndTheBreatherGrows) {
    float most = 0;
    for (int i = 0; i < 40; ++i) {
        Frame();
        const glm::vec3 euler = Find("Swinger").GetTransform().LocalEuler();
        EXPECT_NEAR(euler.x, 0.0f, 1e-2);
        most = std::max(most, std::fabs(euler.y));
    }
    EXPECT_GT(most, 30.0f);

    // A new set of daily quests can be taken: the bubble pops up two seconds after it is shown.
    ASSERT_EQ(adventure->GetDailyQuests().GetTimerTime(), 0);
    // Switching the bubble off and on starts its two seconds from here, whatever time SetUp has
    // already used up. At 1.5 seconds it must still be hidden, and at 3 fully grown.
    Find("Bubble").SetActive(false);
    Find("Bubble").SetActive(true);
    RunFor(1.5);
    EXPECT_FLOAT_EQ(Find("Bubble").GetTransform().LocalScale().x, 0.0f);
    RunFor(1.5);
    EXPECT_FLOAT_EQ(Find("Bubble").GetTransform().LocalScale().x, 1.0f);

    EXPECT_GT(Find("Breather").GetTransform().LocalScale().x, 1.0f);
}

TEST_F(ExtraComponents, ParticlesInFrontOfTheCameraGoWhenTheirHolderIsSwitchedOff) {
    auto& holder = Get<city::ParticleAddOnCame>("Sparkles");
    engine::Object* sparkle = holder.Instance();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->Parent()->GetComponent<engine::Camera>(), engine::Camera::Main(*world));
    EXPECT_EQ(sparkle->GetTransform().LocalPosition(), glm::vec3(0, 0, 5));
    EXPECT_NE(sparkle->GetComponent<city::DestroyParticleAfterDone>(), nullptr);
    Find("Sparkles").SetActive(false);
    // The holder is asked again after the frame; the sparkle pointer taken earlier is not touched
    // once the holder is off.
    Frame();
    EXPECT_EQ(holder.Instance(), nullptr);
}

} // namespace

TEST_F(ExtraComponents, QueuesGoToTheMaterialsThereAreAndReceiversRegisterOrSayWhyNot) {
    // One material and two entries: the first entry is taken, the second has nothing to go to.
    auto& glass = Get<engine::Particles>("Glass");
    ASSERT_EQ(glass.Materials().size(), 1u);
    EXPECT_EQ(glass.Queue(), 3100);
    EXPECT_EQ(Get<engine::MeshRenderer>("Flasher").Queue(), engine::kQueueOpaque);

    auto& projectors = Get<engine::ShadowProjectorManager>("Projectors");
    ASSERT_EQ(projectors.Receivers().size(), 1u);
    EXPECT_EQ(projectors.Receivers()[0], &Get<engine::ShadowReceiver>("Ground"));

    // Each object fails at a different step: no receiver to register, no object with the wanted
    // tag, and a tagged object that carries no manager.
    world->AddContentText("scenes/BadShadows.xml", R"(<scene>
  <object name="NoReceiver"><AddShadowReceiver receiver="/NoReceiver"/></object>
  <object name="WrongTag"><ShadowReceiver/><AddShadowReceiver receiver="/WrongTag" tag="Sun"/></object>
  <object name="NoManager" tag="Lamp"><ShadowReceiver/><AddShadowReceiver receiver="/NoManager" tag="Lamp"/></object>
</scene>)");
    world->LoadScene("BadShadows");
    Frame();
    // The count is asserted first because the loop below indexes three messages, in the order the
    // objects stand in the scene.
    ASSERT_EQ(errors.size(), 3u);
    const std::pair<const char*, const char*> expected[] = {
        {"NoReceiver]: ", "the receiver has no ShadowReceiver component"},
        {"WrongTag]: ", "no object is tagged \"Sun\""},
        {"NoManager]: ", "NoManager has no ShadowProjectorManager component"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(errors[i].find(expected[i].first), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find(expected[i].second), std::string::npos) << errors[i];
    }
    // None of the failed registrations may reach the manager of the Extras scene, which stays
    // loaded beside this one.
    EXPECT_EQ(projectors.Receivers().size(), 1u);
    errors.clear();
}
