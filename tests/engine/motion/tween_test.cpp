#include "../scene/world_fixture.h"
#include "engine/motion/motion.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class TweenTest : public testing::WorldTest {
protected:
    TweenTest() { motion = AttachMotion(*world); }
    ~TweenTest() override { Tweens::Clear(); }

    Object& Make(const char* name) { return world->CreateObject(name); }
    core::Subscription motion;
};

TEST_F(TweenTest, EasesStartAtZeroAndEndExactlyAtOne) {
    for (int e = 0; e <= static_cast<int>(Ease::Flash); ++e) {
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
    EXPECT_EQ(Tweens::Kill(panel, true), 2);
    EXPECT_EQ(image.GetColour(), (engine::Colour{1, 0, 0, 1}));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(0, 0));

    Tweens::Fade(group, 1.0f, 1.0f);
    group.Destroy();
    Frames(60, 0.02);
    EXPECT_EQ(Tweens::Running(), 0) << "a fade dies with its group";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TweenTest, TurningPastAQuarterKeepsTheFigureUpright) {
    auto& o = Make("walker");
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

TEST_F(TweenTest, ZeroLengthTweenCompletesOnTheNextStep) {
    auto& o = Make("box");
    bool done = false;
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
    Frames(60);
    EXPECT_EQ(completions, 2);
    EXPECT_GT(o.GetTransform().Position().x, 0.0f);
}

TEST_F(TweenTest, RelativeMovesAddUp) {
    auto& o = Make("o");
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
    Tweens::MoveX(o.GetTransform(), 2, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    auto& spinner = Make("spinner");
    auto endless = Tweens::MoveX(spinner.GetTransform(), 1, 0.1f).SetLoops(-1);
    Frames(30);
    EXPECT_NEAR(o.GetTransform().Position().x, 0.0f, 1e-4);
    EXPECT_TRUE(endless.IsActive());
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
    Tweens::MoveX(o.GetTransform(), 1, 0.05f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::MoveY(o.GetTransform(), 1, 0.05f).OnComplete([&] { other = true; });
    Frames(10);
    EXPECT_TRUE(other);
    ASSERT_EQ(errors.size(), 1u);
    errors.clear();
}

} // namespace
} // namespace engine
