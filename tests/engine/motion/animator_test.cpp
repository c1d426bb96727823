/*
 * Runs animators in a test world and checks states, transforms, widgets and event calls after
 * measured time steps. AnimatorTest registers components, clip events and channels first; Make
 * then adds the controller and clip texts, builds a small figure and loads the controller last,
 * because names in the texts are checked against the figure at that moment. Frame and Frames then
 * move time on. Clip events reach the figure's Receiver, which writes to the fixture's calls and,
 * for Act, runs a handler that lets a test change the world in the middle of an animator's pass.
 */
#include "../scene/world_fixture.h"
#include "engine/motion/animator.h"
#include "engine/motion/clip.h"
#include "engine/motion/clip_bindings.h"
#include "engine/motion/motion.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_registry.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

/// Stands for a game component that clip events and curves reach.
class Receiver final : public Component {
public:
    /// Kept by the test, so that it outlives a receiver that a handler destroys.
    std::vector<std::string>* calls = nullptr;
    // Run by the Act event, after the call is noted. It may destroy the object that holds it.
    std::function<void()> onAct;
    // The rest value, to which the channel returns once a state without a curve for it is entered.
    float alpha = 0.25f;
};

// A receiver whose calls pointer is unset is passed over in silence, as the extra one in the
// look-at test would be.
void Note(Receiver& r, const char* call) {
    if (r.calls)
        r.calls->push_back(call);
}

class AnimatorTest : public testing::WorldTest {
protected:
    AnimatorTest() {
        motion = AttachMotion(*world);
        world->SetContentDir(std::string(MARROWBY_TEST_DIR) + "/engine/motion/data");
        world->Registry().Add<Animator>("Animator");
        world->Registry().Add<Receiver>("Receiver");
        RegisterWidgets(world->Registry());
        ClipBindings::AddEvent<Receiver>("Count", [](Receiver& r) { Note(r, "Count"); });
        ClipBindings::AddEvent<Receiver>("End", [](Receiver& r) { Note(r, "End"); });
        // The call is noted before the handler runs, and r is not used after it, since the handler
        // may end the receiver.
        ClipBindings::AddEvent<Receiver>("Act", [](Receiver& r) {
            Note(r, "Act");
            if (r.onAct)
                r.onAct();
        });
        // The getter supplies the value to return to, the setter writes the sampled one. A clip
        // names this with channel="alpha", which is distinct from property="alpha", the opacity of
        // a widget.
        ClipBindings::AddChannel<Receiver>(
            "alpha", [](Receiver& r) { return r.alpha; }, [](Receiver& r, float v) { r.alpha = v; });
    }
    ~AnimatorTest() override {
        // Tweens and bindings are static and would carry over into the next test. This body runs
        // while the world and the figures still exist.
        Tweens::Clear();
        ClipBindings::Clear();
    }

    /// An object with children "Arm" and "Arm/Hand", a Receiver and an animator on animators/test.xml.
    Animator& Make(const std::string& controller, const std::map<std::string, std::string>& clips = {}) {
        // Texts are stored under fixed names, so a test that calls Make again replaces the
        // controller of the time before. They must be in place before SetController reads them.
        world->AddContentText("animators/test.xml", controller);
        for (auto& [name, text] : clips)
            world->AddContentText("clips/" + name + ".xml", text);
        Object& root = world->CreateObject("Figure");
        Object& arm = world->CreateObject("Arm");
        arm.SetParent(&root, false);
        world->CreateObject("Hand").SetParent(&arm, false);
        receiver = &root.AddComponent<Receiver>();
        receiver->calls = &calls;
        Animator& animator = root.AddComponent<Animator>();
        // Comes after the children and the Receiver, because loading fails on a curve whose path
        // or component is not there.
        animator.SetController("test");
        return animator;
    }

    core::Subscription motion;
    // Points to the receiver of the latest Make and dangles once that figure is destroyed.
    Receiver* receiver = nullptr;
    std::vector<std::string> calls;
};

float Angle(const glm::vec3& a, const glm::vec3& b) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
    // the clamp prevents that. The result has no sign and runs from 0 to 180 degrees.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST_F(AnimatorTest, ClipSamplingFollowsLinearAndSteppedKeys) {
    // Two keys at 1.5 make a jump: the value runs up to 4 and goes on from 10. The active curve is
    // not marked as stepped but behaves so.
    auto clip = Clip::Parse(R"(<clip loop="1">
      <curve path="Arm" property="position">
        <key t="0.5" v="0 2 0"/><key t="1.5" v="4 2 0"/><key t="1.5" v="10 0 0"/><key t="2" v="10 1 0"/>
      </curve>
      <curve path="Arm" channel="alpha" keys="step"><key t="0" v="0"/><key t="1" v="1"/></curve>
      <curve path="Arm/Hand" property="active"><key t="0" v="1"/><key t="1" v="0"/></curve>
    </clip>)",
                            "clips/sampled.xml");
    EXPECT_EQ(clip->Name(), "sampled");
    EXPECT_TRUE(clip->Loops());
    // No length is given, so the last key at 2 sets it.
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    const auto& move = clip->Curves()[0];
    const auto& fill = clip->Curves()[1];
    const auto& shown = clip->Curves()[2];
    struct Case {
        float t;
        glm::vec3 position;
        float fill, shown;
    };
    // Before the first key, at 0.5, the first value holds. Between keys it is linear: at 1.49 x is
    // 4 * 0.99 = 3.96. At 5 the last value holds although the clip loops, so wrapping the time is
    // not the work of Sample.
    const Case cases[] = {
        {0.0f, {0, 2, 0}, 0, 1},      {1.0f, {2, 2, 0}, 1, 0},      {1.49f, {3.96f, 2, 0}, 1, 0},
        {1.5f, {10, 0, 0}, 1, 0},     {1.75f, {10, 0.5f, 0}, 1, 0}, {5.0f, {10, 1, 0}, 1, 0},
        {0.99f, {1.96f, 2, 0}, 0, 1},
    };
    for (const auto& c : cases) {
        const glm::vec3 p = move.Sample(c.t);
        EXPECT_NEAR(p.x, c.position.x, 1e-4f) << c.t;
        EXPECT_NEAR(p.y, c.position.y, 1e-4f) << c.t;
        // A curve of single numbers carries its value in x.
        EXPECT_FLOAT_EQ(fill.Sample(c.t).x, c.fill) << c.t;
        EXPECT_FLOAT_EQ(shown.Sample(c.t).x, c.shown) << c.t;
    }
}

TEST_F(AnimatorTest, MisspeltNamesFailTheLoadWithFileAndLine) {
    // A sound controller for the cases whose mistake lies in the clip, so that the one error must
    // name clips/a.xml.
    const std::string oneState = "<animator>\n<state name=\"A\" clip=\"a\"/>\n</animator>";
    struct Case {
        const char* what;
        std::string controller;
        std::string clip;
        const char* where;
    };
    const Case cases[] = {
        {"clip name", "<animator>\n<state name=\"A\" clip=\"wlak\"/>\n</animator>", "<clip/>",
         "animators/test.xml:2"},
        {"state in a transition",
         "<animator>\n<state name=\"A\"/>\n<parameter name=\"go\" type=\"trigger\"/>\n"
         "<transition from=\"A\" to=\"B\" when=\"go\"/>\n</animator>",
         "<clip/>", "animators/test.xml:4"},
        {"parameter in a condition",
         "<animator>\n<state name=\"A\"/>\n<transition from=\"*\" to=\"A\" when=\"Sped > 1\"/>\n</animator>",
         "<clip/>", "animators/test.xml:3"},
        {"entry state", "<animator entry=\"Idel\">\n<state name=\"A\"/>\n</animator>", "<clip/>",
         "animators/test.xml:1"},
        {"state attribute", "<animator>\n<state name=\"A\" spede=\"2\"/>\n</animator>", "<clip/>",
         "animators/test.xml:2"},
        {"enter hook", "<animator>\n<state name=\"A\" enter=\"Cuont\"/>\n</animator>", "<clip/>",
         "animators/test.xml:2"},
        {"look-at bone", "<animator>\n<lookat bone=\"Haed\"/>\n<state name=\"A\"/>\n</animator>", "<clip/>",
         "animators/test.xml:2"},
        {"event", oneState, "<clip>\n<event t=\"0\" call=\"Cuont\"/>\n</clip>", "clips/a.xml:2"},
        {"property", oneState,
         "<clip>\n<curve path=\"Arm\" property=\"postion\"><key t=\"0\" v=\"0\"/></curve>\n</clip>",
         "clips/a.xml:2"},
        {"channel", oneState,
         "<clip>\n<curve path=\"Arm\" channel=\"alfa\"><key t=\"0\" v=\"0\"/></curve>\n</clip>",
         "clips/a.xml:2"},
        {"path", oneState,
         "<clip>\n\n<curve path=\"Arm/Hnad\" property=\"scale\"><key t=\"0\" v=\"1\"/></curve>\n</clip>",
         "clips/a.xml:3"},
        {"channel missing on its object", oneState,
         "<clip>\n<curve path=\"Arm\" channel=\"alpha\"><key t=\"0\" v=\"1\"/></curve>\n</clip>",
         "clips/a.xml:2"},
        {"key out of order", oneState,
         "<clip>\n<curve path=\"Arm\" property=\"scale\">\n<key t=\"1\" v=\"1\"/>\n<key t=\"0.5\" v=\"1\"/>\n"
         "</curve>\n</clip>",
         "clips/a.xml:4"},
        {"widget missing", oneState,
         "<clip>\n<curve path=\"Arm\" property=\"alpha\"><key t=\"0\" v=\"1\"/></curve>\n</clip>",
         "clips/a.xml:2"},
        {"colour key", oneState,
         "<clip>\n<curve path=\"Arm\" property=\"colour\">\n<key t=\"0\" v=\"1 0\"/></curve>\n</clip>",
         "clips/a.xml:3"},
        {"syntax", oneState, "<clip>\n<curve path=\"Arm\" property=\"scale\">\n</clip>", "clips/a.xml:3"},
    };
    for (const auto& c : cases) {
        errors.clear();
        Animator& animator = Make(c.controller, {{"a", c.clip}});
        EXPECT_FALSE(animator.HasController()) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << c.what << ": " << errors[0];
        // A figure whose controller failed to load must still get through a frame. The frame after
        // Destroy lets the removal take effect before the next case builds its figure.
        Frame();
        animator.GetObject().Destroy();
        Frame();
    }
}

TEST_F(AnimatorTest, WalkerWalksWhileMovingAndCheersOnceOnItsTrigger) {
    Ref<Object> walker = world->Instantiate(Prefab{"walker"});
    ASSERT_TRUE(walker);
    Animator& animator = *walker->GetComponent<Animator>();
    ASSERT_TRUE(animator.HasController());
    Transform& leg = walker->Find("LegL")->GetTransform();
    Transform& arm = walker->Find("Body/ArmL")->GetTransform();
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // The forward axis turned by the leg's rotation is compared with itself unturned, so 0 degrees
    // means a leg at rest.
    EXPECT_NEAR(Angle(leg.LocalRotation() * glm::vec3(0, 0, 1), {0, 0, 1}), 0.0f, 0.01f);

    animator.SetFloat("Speed", 2);
    Frame(0.1);
    // CurrentState already names the target while the fade is still running.
    EXPECT_EQ(animator.CurrentState(), "Walk");
    EXPECT_TRUE(animator.IsInTransition());
    // A further 0.3 s, by which the fade must be over and the leg in its stride.
    Frames(15, 0.02);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_GT(Angle(leg.LocalRotation() * glm::vec3(0, 0, 1), {0, 0, 1}), 5.0f);

    animator.SetTrigger("Cheer");
    Frames(20, 0.02);
    EXPECT_EQ(animator.CurrentState(), "Cheer");
    EXPECT_GT(Angle(arm.LocalRotation() * glm::vec3(1, 0, 0), {1, 0, 0}), 120.0f);
    Frames(50, 0.02);
    // The trigger was used up: the clip's end leads to Idle, and Speed then leads on to Walk.
    EXPECT_EQ(animator.CurrentState(), "Walk");
    animator.SetFloat("Speed", 0);
    Frames(30, 0.02);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // The streamed text is evaluated only when the check fails, that is, when errors has a front
    // element.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldStateAndLaterStatesOverrideTweens) {
    Animator& animator = Make(R"(<animator entry="Left">
        <parameter name="right" type="bool"/>
        <state name="Left" clip="left"/><state name="Right" clip="right"/>
        <transition from="Left" to="Right" fade="1" when="right"/>
      </animator>)",
                              {{"left", R"(<clip loop="1" length="1"><curve path="Arm" property="position">
                                  <key t="0" v="0 0 0"/></curve></clip>)"},
                               {"right", R"(<clip><curve path="Arm" property="position">
                                  <key t="0" v="10 0 0"/></curve></clip>)"}});
    Transform& arm = animator.GetObject().Find("Arm")->GetTransform();
    // The tween pulls y toward 5 for ten seconds while the clip holds it at 0. The y of 0 after a
    // frame shows that the animator writes after the tweens.
    Tweens::LocalMoveY(arm, 5, 10);
    Frame();
    EXPECT_FLOAT_EQ(arm.LocalPosition().y, 0.0f);
    animator.SetBool("right", true);
    Frame(0.02);
    // About 0.5 s into a fade of 1 s, x is near the middle of 0 and 10. The tolerance of 0.25
    // covers one step of 0.02 s, worth 0.2. Another 0.6 s completes the fade.
    Frames(25, 0.02);
    EXPECT_NEAR(arm.LocalPosition().x, 5.0f, 0.25f);
    Frames(30, 0.02);
    EXPECT_FLOAT_EQ(arm.LocalPosition().x, 10.0f);
    EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(AnimatorTest, TriggersAreUsedUpAndParametersChooseTransitions) {
    // Conditions joined by a comma must all hold, so Hit waits for the end of its clip and then
    // pose picks the way out. No entry state is named, and the first one listed is entered.
    Animator& animator = Make(R"(<animator>
        <parameter name="hit" type="trigger"/>
        <parameter name="pose" type="int" value="2"/>
        <parameter name="dead" type="bool"/>
        <state name="Idle" clip="long"/><state name="Hit" clip="long"/>
        <state name="Pose1" clip="long"/><state name="Pose2" clip="long"/><state name="Dead" clip="long"/>
        <transition from="*" to="Hit" when="hit"/>
        <transition from="*" to="Dead" when="dead"/>
        <transition from="Hit" to="Pose1" when="end, pose == 1"/>
        <transition from="Hit" to="Pose2" when="end, pose != 1"/>
      </animator>)",
                              {{"long", R"(<clip length="0.5"/>)"}});
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetTrigger("hit");
    // Taken back before a frame could see it, the trigger must have no effect.
    animator.ResetTrigger("hit");
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Idle");

    animator.SetTrigger("hit");
    Frames(5);
    EXPECT_EQ(animator.CurrentState(), "Hit");
    const float partWay = animator.NormalizedTime();
    EXPECT_GT(partWay, 0.1f);
    // A trigger may re-enter its own state from any state: the clip starts again.
    animator.SetTrigger("hit");
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Hit");
    EXPECT_LT(animator.NormalizedTime(), partWay);
    // Long enough for the clip of 0.5 s to end; pose is still 2 from the controller, which leads
    // to Pose2.
    Frames(30);
    EXPECT_EQ(animator.CurrentState(), "Pose2");

    animator.SetInteger("pose", 1);
    animator.SetTrigger("hit");
    Frames(60);
    EXPECT_EQ(animator.CurrentState(), "Pose1");
    // Time goes on counting past the end of a clip that does not loop, so the value may exceed 1.
    EXPECT_GT(animator.NormalizedTime(), 1.0f);

    // A bool from any state enters its state once and does not restart it while it holds.
    animator.SetBool("dead", true);
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Dead");
    Frames(10);
    // If the bool restarted Dead in each frame, the time would stay close to 0.
    EXPECT_GT(animator.NormalizedTime(), 0.3f);

    // A float written to an int parameter and an unknown state name each log one error and change
    // nothing else.
    animator.SetFloat("pose", 3);
    animator.Play("Nowhere");
    EXPECT_EQ(errors.size(), 2u);
    animator.Play("Idle");
    Frame();
    // The bool is still set, so the transition from any state takes the animator straight back out
    // of Idle.
    EXPECT_EQ(animator.CurrentState(), "Dead");
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassAlsoWhenAFrameSkipsOverThem) {
    Animator& animator = Make(R"(<animator entry="Loop">
        <parameter name="once" type="trigger"/>
        <state name="Loop" clip="loop"/><state name="Once" clip="once"/>
        <transition from="*" to="Once" when="once"/>
      </animator>)",
                              {{"loop", R"(<clip loop="1" length="0.1">
                                  <event t="0" call="Act"/><event t="0.05" call="Count"/>
                                  <event t="0.1" call="End"/></clip>)"},
                               {"once", R"(<clip length="0.2"><event t="0.2" call="Count"/></clip>)"}});
    auto count = [&](const char* name) { return std::count(calls.begin(), calls.end(), name); };
    Frame(0.01);
    EXPECT_EQ(count("Act"), 1) << "an event at the start fires on the first step";
    // This makes 1.04 s in all, ten full passes of 0.1 s and part of an eleventh. The total lies
    // clear of any event time, so rounding in the summed steps cannot shift the counts.
    Frames(103, 0.01);
    struct Expected {
        const char* event;
        long afterSmallSteps, afterOneBigStep;
    };
    // 1.04 s in small steps, then a step of 0.3 s that skips three passes.
    const Expected expected[] = {{"Act", 11, 14}, {"Count", 10, 13}, {"End", 10, 13}};
    for (const auto& e : expected)
        EXPECT_EQ(count(e.event), e.afterSmallSteps) << e.event;
    Frame(0.3);
    for (const auto& e : expected)
        EXPECT_EQ(count(e.event), e.afterOneBigStep) << e.event;

    animator.SetTrigger("once");
    Frame(0.01);
    // Drops the calls of the loop, so that what follows belongs to Once alone.
    calls.clear();
    Frame(0.3); // past the end of the clip, where its only event lies, in one step
    Frames(20, 0.02);
    // The event lies at the very end of the clip and must fire once, neither lost to the long step
    // nor repeated while the state rests at its end.
    EXPECT_EQ(calls, std::vector<std::string>{"Count"});
    EXPECT_EQ(animator.CurrentState(), "Once");
}

TEST_F(AnimatorTest, AnimatedObjectDestroyedByAnEventIsLeftAloneAfterwards) {
    Animator& animator = Make(R"(<animator><lookat bone="Arm/Hand"/><state name="A" clip="a"/></animator>)",
                              {{"a", R"(<clip length="1">
                                  <curve path="Arm" property="position"><key t="0" v="0 0 0"/><key t="1" v="1 0 0"/></curve>
                                  <curve path="Arm/Hand" property="scale"><key t="0" v="1"/><key t="1" v="2"/></curve>
                                  <event t="0.1" call="Act"/><event t="0.5" call="Count"/></clip>)"}});
    Ref<Object> arm(*animator.GetObject().Find("Arm"));
    Ref<Object> target(world->CreateObject("Target"));
    // Runs in each look-at pass, also after the target is gone, hence the test of the reference.
    core::Subscription look = animator.OnLookAt.Connect([&] {
        if (target) {
            animator.SetLookAtWeight(1);
            animator.SetLookAtPosition(target->GetTransform().Position());
        }
    });
    // Destroying Arm takes Hand with it, so both curves and the look-at bone lose their objects in
    // mid-clip. The clip does not loop, so this runs once, while both references still hold.
    receiver->onAct = [&] {
        arm->Destroy();
        target->Destroy();
    };
    Frames(50, 0.02);
    EXPECT_FALSE(arm);
    EXPECT_FALSE(target);
    // Count, at 0.5 s, shows that the animator itself carries on after losing its targets.
    EXPECT_EQ(calls, (std::vector<std::string>{"Act", "Count"}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AnimatorTest, AnEventThatEndsTheAnimatorStopsTheRestOfThePass) {
    const std::string controller = R"(<animator><state name="A" clip="a"/><state name="B"/></animator>)";
    const std::string clip = R"(<clip length="1"><curve path="Arm" property="position">
        <key t="0" v="0 0 0"/><key t="1" v="1 0 0"/></curve>
        <event t="0.1" call="Act"/><event t="0.2" call="Count"/></clip>)";
    struct Case {
        const char* what;
        std::function<void(Animator&)> act;
    };
    // The ways in which a handler can end the current pass. After any of them the event at 0.2 s
    // must not fire, although the same step has already passed it.
    const Case cases[] = {
        {"object disabled", [](Animator& a) { a.GetObject().SetActive(false); }},
        {"animator disabled", [](Animator& a) { a.SetEnabled(false); }},
        {"object destroyed", [](Animator& a) { a.GetObject().Destroy(); }},
        {"animator destroyed", [](Animator& a) { a.Destroy(); }},
        {"another state played", [](Animator& a) { a.Play("B"); }},
        {"controller reset", [](Animator& a) { a.Reset(); }},
    };
    for (const auto& c : cases) {
        Animator& animator = Make(controller, {{"a", clip}});
        // Tells after the frame whether the object is still there, since some cases remove it and
        // others only the animator or its state.
        Ref<Object> figure(animator.GetObject());
        receiver->onAct = [&] { c.act(animator); };
        // One step of 0.3 s covers both events, at 0.1 and 0.2, so Act runs with Count still due.
        Frame(0.3);
        EXPECT_EQ(calls, std::vector<std::string>{"Act"}) << c.what;
        Frames(3);
        EXPECT_EQ(calls, std::vector<std::string>{"Act"}) << c.what;
        EXPECT_TRUE(errors.empty()) << c.what << ": " << errors.front();
        if (figure)
            figure->Destroy();
        Frame();
        calls.clear();
    }
}

TEST_F(AnimatorTest, InterfaceClipsMoveFadeScaleAndTintWidgets) {
    Ref<Object> popup = world->Instantiate(Prefab{"reward_popup"});
    ASSERT_TRUE(popup);
    // This figure comes from a prefab and not from Make, so its receiver has to be linked by hand.
    popup->GetComponent<Receiver>()->calls = &calls;
    Animator& animator = *popup->GetComponent<Animator>();
    ASSERT_TRUE(animator.HasController()) << errors.front();
    auto& group = *popup->GetComponent<CanvasGroup>();
    Object& panel = *popup->Find("Panel");
    auto& rect = *panel.GetComponent<RectTransform>();
    auto& amount = *popup->Find("Panel/Amount")->GetComponent<Label>();
    Frame();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);

    animator.Play("show");
    struct Expected {
        double at;
        float alpha, y, scale;
        glm::vec4 colour;
    };
    const Expected expected[] = {
        {0.1, 0.5f, -150, 0.65f, {1, 0.9333f, 0.6667f, 1}},
        {0.3, 1, -50, 0.95f, {1, 0.8f, 0, 1}},
        {0.5, 1, 0, 1.05f, {1, 0.9333f, 0.6667f, 1}},
        {0.8, 1, 0, 1, {1, 1, 1, 1}},
    };
    double at = 0;
    for (const auto& e : expected) {
        // The table gives times since Play, so the step is the difference to the row before: 0.1,
        // 0.2, 0.2 and 0.3 s.
        Frame(e.at - at);
        at = e.at;
        EXPECT_NEAR(group.Alpha(), e.alpha, 1e-3f) << e.at;
        EXPECT_NEAR(rect.AnchoredPosition().y, e.y, 1e-2f) << e.at;
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 0.0f) << e.at;
        EXPECT_NEAR(panel.GetTransform().LocalScale().x, e.scale, 1e-3f) << e.at;
        const glm::vec4 c = amount.GetColour().Vec();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c[i], e.colour[i], 2e-3f) << e.at << " channel " << i;
    }
    EXPECT_EQ(calls, std::vector<std::string>{"End"});
    // The clip lasts 0.6 s and 0.8 s have passed, which gives 1.333. The time since Play counts in
    // full, including the first frame.
    EXPECT_NEAR(animator.NormalizedTime(), 0.8f / 0.6f, 1e-3f);

    animator.Play("idle");
    Frame();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AnimatorTest, PoolHandsTheFigureOutAgainInItsEntryState) {
    // The animator on the pooled object itself, and on a model hung below it.
    for (const char* prefab : {"walker", "carried_walker"}) {
        Ref<Object> walker = world->Pool().Take(Prefab{prefab});
        ASSERT_TRUE(walker) << prefab;
        // Searches the object itself as well as those below it, which covers both prefabs.
        Animator& animator = *walker->GetComponentInChildren<Animator>();
        const Transform& leg = animator.GetObject().Find("LegL")->GetTransform();
        animator.SetFloat("Speed", 3);
        Frames(40); // mid-stride, the leg swung forward
        ASSERT_EQ(animator.CurrentState(), "Walk") << prefab;
        ASSERT_GT(Angle(leg.LocalRotation() * glm::vec3(0, 0, 1), {0, 0, 1}), 5.0f) << prefab;
        world->Pool().Return(*walker);
        Frame();
        Ref<Object> again = world->Pool().Take(Prefab{prefab});
        // The pool must hand back the same object, or the animator and leg held from before would
        // not be the ones under test.
        ASSERT_EQ(again.Get(), walker.Get()) << prefab;
        // No frame runs between Take and these checks, so state, parameters and pose must have
        // been reset by the pool's return or hand-out.
        EXPECT_EQ(animator.CurrentState(), "Idle") << prefab;
        EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f) << prefab;
        EXPECT_NEAR(Angle(leg.LocalRotation() * glm::vec3(0, 0, 1), {0, 0, 1}), 0.0f, 0.01f)
            << prefab << ": the standing pose shows before the next step";
        // A Speed left over from the first use would lead to Walk within these frames.
        Frames(5);
        EXPECT_EQ(animator.CurrentState(), "Idle") << prefab;
        EXPECT_FALSE(animator.IsInTransition()) << prefab;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AnimatorTest, LookAtTurnsTheHeadTowardTheTargetWithinItsLimit) {
    Animator& animator = Make(R"(<animator><lookat bone="Arm/Hand" limit="60"/>
        <state name="A"/></animator>)");
    Object& hand = *animator.GetObject().Find("Arm/Hand");
    // Moves the head away from the origin, so that a target position mistaken for a direction
    // would give a wrong angle.
    animator.GetObject().GetTransform().SetPosition({3, 0, 3});
    hand.GetTransform().SetLocalPosition({0, 1, 0});
    const glm::vec3 head = hand.GetTransform().Position();
    float weight = 0;
    glm::vec3 target{0.0f};
    animator.GetObject().AddComponent<Receiver>();
    // Reads weight and target by reference, so the loop below steers it by setting the two
    // variables.
    core::Subscription look = animator.OnLookAt.Connect([&] {
        animator.SetLookAtWeight(weight);
        animator.SetLookAtPosition(target);
    });
    struct Case {
        glm::vec3 offset;
        float weight;
        float turned;
    };
    // A target straight to the side is 90 degrees off and one behind 180; both stop at the limit
    // of 60. Half the weight turns half the way, 22.5 of 45. For (2, 2, 2) the angle is
    // acos(1/sqrt(3)), or 54.74.
    const Case cases[] = {
        {{1, 0, 1}, 1, 45},  {{1, 0, 1}, 0.5f, 22.5f}, {{5, 0, 0}, 1, 60},
        {{0, 0, -4}, 1, 60}, {{0, 3, 0}, 1, 60},       {{0, -1, 1}, 1, 45},
        {{7, 0, 0}, 0, 0},   {{0, 0, 2}, 1, 0},        {{2, 2, 2}, 1, 54.74f},
    };
    for (const auto& c : cases) {
        weight = c.weight;
        target = head + c.offset;
        Frame();
        const glm::vec3 forward = hand.GetTransform().Rotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(Angle(forward, {0, 0, 1}), c.turned, 0.05f) << c.offset.x << " " << c.offset.z;
        // The head points at its target only when the limit does not cut the turn. At half weight
        // it stays 22.5 degrees short, which the wider tolerance of 30 lets through.
        if (c.turned > 0 && c.turned < 60) {
            EXPECT_NEAR(Angle(forward, c.offset), 0.0f, c.weight < 1 ? 30.0f : 0.05f);
        }
        // A side axis that stays level shows that the head has turned without rolling.
        const glm::vec3 right = hand.GetTransform().Rotation() * glm::vec3(1, 0, 0);
        EXPECT_NEAR(right.y, 0.0f, 0.01f)
            << "the head stays upright looking at " << c.offset.x << " " << c.offset.y << " " << c.offset.z;
    }
    // The last case had full weight. Without a handler to set it again, that weight must not carry
    // over to the next pass.
    look.Reset();
    Frame();
    EXPECT_NEAR(Angle(hand.GetTransform().Rotation() * glm::vec3(0, 0, 1), {0, 0, 1}), 0.0f, 0.01f)
        << "a pass without a look-at leaves the head as animated";
}

TEST_F(AnimatorTest, CurvesDriveChannelsAndSwitchesAndLeaveUnanimatedValuesAtRest) {
    // An empty path means the animated object itself, where the Receiver sits. Still has no clip,
    // so entering it leaves both curves without a value.
    Animator& animator = Make(R"(<animator entry="Fade">
        <parameter name="next" type="trigger"/>
        <state name="Fade" clip="fade" enter="Count"/><state name="Still"/>
        <transition from="Fade" to="Still" when="next"/>
      </animator>)",
                              {{"fade", R"(<clip length="1">
                                  <curve path="" channel="alpha"><key t="0" v="0"/><key t="1" v="1"/></curve>
                                  <curve path="Arm/Hand" property="active"><key t="0" v="1"/><key t="0.5" v="0"/></curve>
                                </clip>)"}});
    Object& hand = *animator.GetObject().Find("Arm/Hand");
    std::vector<std::string> entered;
    // Connected before the first frame, so the entry state is reported as well.
    core::Subscription follow =
        animator.OnStateEntered.Connect([&](const std::string& s) { entered.push_back(s); });
    Frames(20, 0.02);
    // After 0.4 s the curve from 0 to 1 over one second stands at 0.4, and Hand is still before
    // its switch at 0.5.
    EXPECT_NEAR(receiver->alpha, 0.4f, 1e-3f);
    EXPECT_TRUE(hand.IsActive());
    Frames(10, 0.02);
    EXPECT_FALSE(hand.IsActive());
    animator.SetEnabled(false);
    Frames(10, 0.02);
    EXPECT_NEAR(receiver->alpha, 0.6f, 1e-3f) << "a disabled animator holds its pose";
    animator.SetEnabled(true);
    Frame(0.02);
    // The 0.2 s spent disabled do not count: the clip goes on from 0.6 and gains one step of 0.02.
    EXPECT_NEAR(receiver->alpha, 0.62f, 1e-3f);
    animator.SetTrigger("next");
    Frame();
    // The transition names no fade, so a single frame completes it. Alpha falls back to the
    // receiver's own 0.25, not to the curve's start, and Hand is switched on again.
    EXPECT_FLOAT_EQ(receiver->alpha, 0.25f);
    EXPECT_TRUE(hand.IsActive());
    EXPECT_EQ(entered, (std::vector<std::string>{"Fade", "Still"}));
    EXPECT_EQ(calls, std::vector<std::string>{"Count"}) << "the enter hook of Fade";
}

} // namespace
} // namespace engine
