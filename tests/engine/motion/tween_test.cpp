/*
 * Drives tweens through simulated frames of a test world and checks the values, callbacks and
 * counts they leave behind. The fixture attaches the motion system to the world, so a tween
 * started on a transform or widget is stepped when a test calls Frame or Frames, and the checks
 * then read the target back. Running tweens are reached through static calls and belong to no
 * single test, which is why the fixture empties them at the end. The curve test needs neither
 * world nor frames and evaluates its keys directly.
 */
#include "../scene/world_fixture.h"
#include "core/random.h"
#include "engine/motion/curve.h"
#include "engine/motion/motion.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class TweenTest : public testing::WorldTest {
protected:
    // The returned subscription is kept as a member, so the link between the world and the tweens
    // lasts as long as the fixture.
    TweenTest() { motion = AttachMotion(*world); }
    // The body runs before the subscription and the base class are destroyed. Tweens left over
    // from a test may hold callbacks that refer to its finished locals, so they are dropped here
    // and cannot be stepped by the next test.
    ~TweenTest() override { Tweens::Clear(); }

    Object& Make(const char* name) { return world->CreateObject(name); }
    core::Subscription motion;
};

TEST_F(TweenTest, EasesStartAtZeroAndEndExactlyAtOne) {
    for (int e = 0; e <= static_cast<int>(Ease::Flash); ++e) {
        // Exact comparison on purpose: a tween has to land on its end value without a rounding
        // remainder, whichever ease shapes it.
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
    Ease parsed{};
    EXPECT_TRUE(ParseEase("InOutExpo", parsed));
    EXPECT_EQ(parsed, Ease::InOutExpo);
    EXPECT_FALSE(ParseEase("Sideways", parsed));
}

TEST_F(TweenTest, MoveReachesItsEndAndCompletesOnce) {
    auto& o = Make("box");
    int completed = 0;
    Tweens::Move(o.GetTransform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(10, 0.02);
    // Ten frames of 0.02 s are 0.2 s of 0.5 s, so a linear move to 10 stands at 4. The tolerance
    // of 0.3 is less than the 0.4 covered in one frame, so being a whole frame off fails.
    EXPECT_NEAR(o.GetTransform().Position().x, 4.0f, 0.3f);
    Frames(30, 0.02);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Running(), 0);
}

TEST_F(TweenTest, InterfaceTweensReachTheirEndAndAreKilledByTheWidgetsObject) {
    Object& panel = Make("panel");
    auto& rect = panel.AddComponent<RectTransform>();
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& image = panel.AddComponent<Image>();
    rect.SetSizeDelta({100, 50});
    Tweens::Fade(group, 0.0f, 0.2f);
    Tweens::Fade(image, 0.5f, 0.2f);
    Tweens::Size(rect, {300, 150}, 0.2f);
    Tweens::AnchorMove(rect, {40, -80}, 0.2f);
    Frames(15, 0.02);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image.GetColour().a, 0.5f);
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(300, 150));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(40, -80));

    Tweens::Colour(image, {1, 0, 0, 1}, 1.0f);
    Tweens::Size(rect, {0, 0}, 1.0f);
    // The tweens target two components, yet killing by their object finds both. No frame has run
    // since they started, so the end values checked below can come only from the completing kill.
    EXPECT_EQ(Tweens::Kill(panel, true), 2);
    EXPECT_EQ(image.GetColour(), (engine::Colour{1, 0, 0, 1}));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(0, 0));

    Tweens::Fade(group, 1.0f, 1.0f);
    group.Destroy();
    Frames(60, 0.02);
    EXPECT_EQ(Tweens::Running(), 0) << "a fade dies with its group";
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TweenTest, TurningPastAQuarterKeepsTheFigureUpright) {
    auto& o = Make("walker");
    // A yaw of 100 can also be written as x 180, y -80, z 180. Blending from one way of writing to
    // the other would tip the figure over, so the up vector is checked on each frame and not just
    // at the end.
    o.GetTransform().SetEuler({0, 100, 0});
    Tweens::Rotate(o.GetTransform(), {0, 170, 0}, 0.4f).SetEase(Ease::Linear);
    for (int i = 0; i < 25; ++i) {
        Frames(1, 0.02);
        glm::vec3 up = o.GetTransform().Rotation() * glm::vec3(0, 1, 0);
        ASSERT_NEAR(up.y, 1.0f, 1e-4f) << "frame " << i;
    }
    glm::vec3 euler = o.GetTransform().Euler();
    EXPECT_NEAR(euler.y, 170.0f, 1e-3f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

// Builds the expected rotations: yaw times pitch times roll, so a vector is rolled first and yawed
// last. The glm function takes its angles in that same order, y before x.
glm::quat Turn(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// factor 2. The absolute value is needed because q and -q are the same rotation, and the clamp
// keeps a dot rounded above 1 from making acos return NaN.
float DegreesApart(glm::quat a, glm::quat b) {
    return glm::degrees(2 * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

TEST_F(TweenTest, RotateModesReadTheAnglesTheirOwnWay) {
    struct Case {
        RotateMode mode;
        glm::vec3 start, angles;
        // Rotations expected at half time and at the end. In the products below, a left factor
        // turns about the world's axes and a right factor about the object's own. In the last case
        // 30 + 45 = 75 at half time and 30 + 90 = 120 at the end.
        glm::quat half, end;
    } cases[] = {
        // The shortest way from 0 to 270 goes back through -45.
        {RotateMode::Fast, {0, 0, 0}, {0, 0, 270}, Turn({0, 0, -45}), Turn({0, 0, 270})},
        // Beyond a full turn: 540 passes 270 on the way, where the shortest way would pass 90.
        {RotateMode::FastBeyond360, {0, 0, 0}, {0, 0, 540}, Turn({0, 0, 270}), Turn({0, 0, 180})},
        {RotateMode::FastBeyond360, {0, 0, 0}, {0, 0, 270}, Turn({0, 0, 135}), Turn({0, 0, 270})},
        // The add modes turn on top of a yaw of 90, about the world's x axis or the object's own.
        {RotateMode::WorldAxisAdd,
         {0, 90, 0},
         {90, 0, 0},
         Turn({45, 0, 0}) * Turn({0, 90, 0}),
         Turn({90, 0, 0}) * Turn({0, 90, 0})},
        {RotateMode::LocalAxisAdd,
         {0, 90, 0},
         {90, 0, 0},
         Turn({0, 90, 0}) * Turn({45, 0, 0}),
         Turn({0, 90, 0}) * Turn({90, 0, 0})},
        {RotateMode::LocalAxisAdd, {0, 0, 30}, {0, 0, 90}, Turn({0, 0, 75}), Turn({0, 0, 120})},
    };
    for (const Case& c : cases) {
        for (bool local : {false, true}) {
            auto& o = Make("turner");
            o.GetTransform().SetEuler(c.start);
            Tween tween = local ? Tweens::LocalRotate(o.GetTransform(), c.angles, 1.0f, c.mode)
                                : Tweens::Rotate(o.GetTransform(), c.angles, 1.0f, c.mode);
            tween.SetEase(Ease::Linear);
            // Steps by the tween's own clock up to the first frame at or past half time; the 60
            // frames further down then carry it beyond its 1 s.
            while (tween.Elapsed() < 0.5f)
                Frame(0.01);
            SCOPED_TRACE(::testing::Message()
                         << "mode " << static_cast<int>(c.mode) << (local ? " local" : ""));
            EXPECT_LT(DegreesApart(o.GetTransform().Rotation(), c.half), 6.0f)
                << "a frame of 0.01 s turns up to 5.4 degrees";
            Frames(60, 0.01);
            EXPECT_LT(DegreesApart(o.GetTransform().Rotation(), c.end), 0.1f);
        }
    }
    // Starts on a different mode, so a name absent from the table makes the check fail.
    RotateMode read = RotateMode::Fast;
    for (const auto& [name, mode] : RotateModeNames())
        if (name == "LocalAxisAdd")
            read = mode;
    EXPECT_EQ(read, RotateMode::LocalAxisAdd);
}

TEST_F(TweenTest, ShakesRepeatWithTheSeedAndEndWhereTheyStarted) {
    // Each run seeds the generator, shakes a fresh object from the same start and records 30
    // frames. These last 0.6 s against a shake of 0.5 s, so the final reading is taken after the
    // shake is over.
    auto run = [&](uint64_t seed) {
        core::Random::Seed(seed);
        auto& o = Make("shaken");
        o.GetTransform().SetLocalEuler({0, 0, 20});
        Tweens::ShakeRotation(o.GetTransform(), 0.5f, glm::vec3(8), 10, 45, true);
        std::vector<float> zs;
        for (int i = 0; i < 30; ++i) {
            Frame(0.02);
            zs.push_back(o.GetTransform().LocalEuler().z);
        }
        EXPECT_NEAR(o.GetTransform().LocalEuler().z, 20.0f, 1e-3f);
        return zs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
    // A shake leaves the game's own draws where they were.
    core::Random::Seed(3);
    // The first draw after seeding with 3. Seeding again and starting a shake must still give this
    // same number, so the shake may not use up a draw of the shared generator.
    const float untouched = core::Random::Value();
    core::Random::Seed(3);
    Tweens::ShakePosition(Make("shaken").GetTransform(), 0.5f, glm::vec3(1), 10, 45, true);
    EXPECT_EQ(core::Random::Value(), untouched);
}

TEST_F(TweenTest, RandomnessTurnsEachSwingBackAndFadeOutWeakensThem) {
    for (bool fadeOut : {false, true}) {
        auto& o = Make("shaken");
        Tweens::ShakePosition(o.GetTransform(), 1.0f, glm::vec3(10), 10, 10, fadeOut);
        // Holds the last sample of each swing. A sample whose direction is within about 2.6
        // degrees of the previous one (cosine 0.999) replaces it; any other opens a new swing.
        std::vector<glm::vec3> swings;
        float elapsed = 0;
        // Stops short of the full second because a finished shake is back at its start, here the
        // origin, and a zero vector has no direction to normalise.
        while (elapsed < 0.96f) {
            Frame(0.01);
            elapsed += 0.01f;
            glm::vec3 p = o.GetTransform().LocalPosition();
            // A new swing shows as a new direction; fading only shortens the current one.
            if (swings.empty() || glm::dot(glm::normalize(p), glm::normalize(swings.back())) < 0.999f)
                swings.push_back(p);
            else
                swings.back() = p;
        }
        ASSERT_GE(swings.size(), 8u);
        SCOPED_TRACE(fadeOut ? "fading" : "steady");
        for (size_t i = 1; i < swings.size(); ++i) {
            // A randomness of 10 degrees keeps every swing within 10 degrees of straight back.
            const float cosine = glm::dot(glm::normalize(swings[i - 1]), glm::normalize(swings[i]));
            // Straight back would be a cosine of -1. The half degree above the randomness of 10
            // allows for rounding.
            EXPECT_LT(cosine, -std::cos(glm::radians(10.5f))) << i;
        }
        if (fadeOut) {
            EXPECT_LT(glm::length(swings.back()), 1.5f);
        } else {
            for (const glm::vec3& s : swings)
                EXPECT_NEAR(glm::length(s), 10.0f, 1e-3f);
        }
    }
}

TEST(AnimationCurveTest, LinearBetweenKeysAndHeldOutside) {
    // The keys are given out of order, so the curve has to sort them by time. At 1.5 it is halfway
    // from 10 to 4, which is 7; before 0 and after 2 the end keys hold.
    const AnimationCurve curve({{1, 10}, {0, 0}, {2, 4}});
    const std::pair<float, float> cases[] = {{-1, 0},   {0, 0}, {0.25f, 2.5f}, {1, 10},
                                             {1.5f, 7}, {2, 4}, {9, 4}};
    for (auto [time, value] : cases)
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    AnimationCurve single({{5, 3}});
    EXPECT_FLOAT_EQ(single.Evaluate(-5), 3.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(50), 3.0f);
    EXPECT_EQ(single.AddKey(5, 6), 0) << "a key at a taken time replaces it";
    // AddKey returns the key's index. Time 4 comes before 5, so the new key takes index 0, and 4.5
    // lies midway between the values 0 and 6, which gives 3.
    EXPECT_EQ(single.AddKey(4, 0), 0);
    EXPECT_EQ(single.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(single.Evaluate(4.5f), 3.0f);
}

TEST_F(TweenTest, ZeroLengthTweenCompletesOnTheNextStep) {
    auto& o = Make("box");
    bool done = false;
    // A duration of 0 leaves no span to divide the elapsed time by; a single frame must still set
    // the end value and call back.
    Tweens::Scale(o.GetTransform(), 3.0f, 0.0f).OnComplete([&] { done = true; });
    Frame();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().y, 3.0f);
}

TEST_F(TweenTest, DiesSilentlyWithItsTargetButOutlivesADisable) {
    auto& a = Make("a");
    auto& b = Make("b");
    bool aDone = false, bDone = false;
    Tweens::Move(a.GetTransform(), {1, 0, 0}, 0.2f).OnComplete([&] { aDone = true; });
    Tweens::Move(b.GetTransform(), {1, 0, 0}, 0.2f).OnComplete([&] { bDone = true; });
    a.Destroy();
    b.SetActive(false);
    // Without a step argument a frame lasts 0.02 s, so this is 0.4 s, twice the tweens' length.
    Frames(20);
    EXPECT_FALSE(aDone);
    EXPECT_TRUE(bDone);
    EXPECT_FLOAT_EQ(b.GetTransform().Position().x, 1.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenTest, KillByTargetWithOrWithoutCompleting) {
    auto& o = Make("o");
    int completions = 0;
    Tweens::Move(o.GetTransform(), {8, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Scale(o.GetTransform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Frame();
    EXPECT_EQ(Tweens::Kill(o, true), 2);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 8.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(completions, 2);

    Tweens::Move(o.GetTransform(), {0, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Frame();
    EXPECT_EQ(Tweens::Kill(o), 1);
    // Runs 1.2 s, longer than the killed move would have needed. Had it lived on, it would have
    // reached 0 and raised the count to 3.
    Frames(60);
    EXPECT_EQ(completions, 2);
    EXPECT_GT(o.GetTransform().Position().x, 0.0f);
}

TEST_F(TweenTest, RelativeMovesAddUp) {
    auto& o = Make("o");
    // Both moves run at once on the same position. Each has to add its own share, 25 + 5 = 30 in
    // y; if each wrote a whole position, the later write would wipe out the other's.
    Tweens::LocalMove(o.GetTransform(), {0, 25, 0}, 0.3f).SetRelative();
    Tweens::LocalMove(o.GetTransform(), {4, 5, 0}, 0.5f).SetRelative();
    Frames(40);
    EXPECT_NEAR(o.GetTransform().LocalPosition().y, 30.0f, 1e-3);
    EXPECT_NEAR(o.GetTransform().LocalPosition().x, 4.0f, 1e-3);
}

TEST_F(TweenTest, SequenceRunsInOrderWithCallbacksAndJoins) {
    auto& o = Make("o");
    std::vector<std::string> log;
    Sequence s;
    // Timeline: the move in x and the joined scale run from 0 to 0.2 s, the pause lasts until 0.3
    // s, where the callback runs, and the move in y ends at 0.5 s.
    s.Append(Tweens::MoveX(o.GetTransform(), 5, 0.2f).OnComplete([&] { log.push_back("x"); }))
        .Join(Tweens::Scale(o.GetTransform(), 2.0f, 0.2f))
        .AppendInterval(0.1f)
        .AppendCallback([&] { log.push_back("pause over"); })
        .Append(Tweens::MoveY(o.GetTransform(), 3, 0.2f).OnComplete([&] { log.push_back("y"); }));
    s.OnComplete([&] { log.push_back("sequence"); });
    Frames(5); // 0.1 s: halfway through the first step
    EXPECT_GT(o.GetTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 0.0f);
    Frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"x", "pause over", "y", "sequence"}));
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 3.0f);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndlessLoopsKeepRunning) {
    auto& o = Make("o");
    // Two loops of 0.2 s make one trip to 2 and one back to 0, over after 0.4 s of the 0.6 s run
    // below.
    Tweens::MoveX(o.GetTransform(), 2, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    auto& spinner = Make("spinner");
    auto endless = Tweens::MoveX(spinner.GetTransform(), 1, 0.1f).SetLoops(-1);
    Frames(30);
    EXPECT_NEAR(o.GetTransform().Position().x, 0.0f, 1e-4);
    EXPECT_TRUE(endless.IsActive());
    // An endless tween has no last loop, so completing it means taking the end value of a loop, 1.
    endless.Kill(true);
    EXPECT_FLOAT_EQ(spinner.GetTransform().Position().x, 1.0f);
}

TEST_F(TweenTest, PunchReturnsToTheStartAndACallbackMayKillAndStartTweens) {
    auto& o = Make("o");
    Tweens::PunchScale(o.GetTransform(), {0.3f, 0.3f, 0.3f}, 0.4f);
    Frames(5);
    EXPECT_NE(o.GetTransform().LocalScale().x, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 1.0f);

    bool second = false;
    Tweens::MoveX(o.GetTransform(), 1, 0.1f).OnComplete([&] {
        // Kills tweens of the object from inside the completion of one of them and then starts
        // another on it, so the set of running tweens changes while it is being stepped.
        Tweens::Kill(o);
        Tweens::MoveX(o.GetTransform(), 2, 0.1f).OnComplete([&] { second = true; });
    });
    Frames(20);
    EXPECT_TRUE(second);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 2.0f);
}

TEST_F(TweenTest, AFailingCallbackEndsOnlyItsTween) {
    auto& o = Make("o");
    bool other = false;
    // Both tweens end on the same frame. The exception must not escape from Frames: it becomes one
    // entry in errors, and the other tween's callback still runs.
    Tweens::MoveX(o.GetTransform(), 1, 0.05f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::MoveY(o.GetTransform(), 1, 0.05f).OnComplete([&] { other = true; });
    Frames(10);
    EXPECT_TRUE(other);
    ASSERT_EQ(errors.size(), 1u);
    errors.clear();
}

} // namespace
} // namespace engine
