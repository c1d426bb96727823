/*
 * Pins down the order in which a world calls its components and what its searches, clock,
 * singletons and transforms promise. Most tests place Probe components, run frames through the
 * WorldTest helpers and compare the shared list of calls with the expected one. A Probe can also
 * run an action inside a callback, which is how tests destroy, disable, throw or raise events in
 * the middle of a frame. Destruction takes effect at the end of a frame, so tests run a frame
 * before checking that something is gone.
 */
#include "engine/scene/singleton.h"
#include "world_fixture.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

/// Records its life-cycle calls and runs an optional action in any of them.
class Probe : public Component {
public:
    // Keeps a reference to the list, so several probes write into one sequence; the list must
    // outlive them all.
    Probe(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    // Keyed by the bare step, such as "late", without the probe's name. On an active object wake
    // and enable run inside AddComponent, before a caller can set an action for them.
    std::map<std::string, std::function<void()>> actions;

private:
    // Records first and acts second, so the step is in the list even when its action throws.
    void Note(const std::string& step) {
        calls_.push_back(name_ + "." + step);
        if (auto it = actions.find(step); it != actions.end())
            it->second();
    }
    void Wake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedStep() override { Note("fixed"); }
    void Step() override { Note("step"); }
    void LateStep() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    // One callback serves both directions; the two names let a test tell them apart.
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }

    Calls& calls_;
    std::string name_;
};

class Lifecycle : public WorldTest {
protected:
    // The world goes first: its last disable and destroy steps still write to `calls`.
    ~Lifecycle() override { world.reset(); }

    // The base class is built first, so the world already exists here.
    Scene& scene = world->CreateScene("Test");
    Calls calls;
};

TEST_F(Lifecycle, WakesAllInHierarchyOrderThenEnablesThenStartsBeforeFirstStep) {
    auto& builder = world->CreateScene("Builder");
    Object& root = builder.CreateObject("Root");
    // With the root inactive, adding the probes wakes neither of them, and one SetActive below
    // wakes the whole subtree together.
    root.SetActive(false);
    Object& child = world->CreateObject("Child");
    child.SetParent(&root);
    root.AddComponent<Probe>(calls, "root");
    child.AddComponent<Probe>(calls, "child");
    EXPECT_TRUE(calls.empty());
    root.SetActive(true);
    // Both wakes come before the first enable, so a component may rely in OnEnable on what the
    // others in its subtree set up in Wake.
    EXPECT_EQ(calls, (Calls{"root.wake", "child.wake", "root.enable", "child.enable"}));
    calls.clear();
    // A fixed step as long as the frame gives exactly one fixed call for each probe.
    world->SetFixedDelta(0.02);
    Frame(0.02);
    EXPECT_EQ(calls, (Calls{"root.start", "child.start", "root.fixed", "child.fixed", "root.step",
                            "child.step", "root.late", "child.late"}));
}

TEST_F(Lifecycle, FramePhasesAndHooksRunInThePromisedOrder) {
    Object& object = scene.CreateObject("Object");
    auto& probe = object.AddComponent<Probe>(calls, "c");
    std::vector<core::Subscription> hooks;
    // Triggers is registered before Navigation but runs after it, so the expected order can only
    // come from the phases and not from the order of registration.
    for (auto [phase, name] : {std::pair{Phase::Input, "input"},
                               {Phase::Fixed, "physics"},
                               {Phase::Motion, "motion"},
                               {Phase::Triggers, "triggers"},
                               {Phase::Navigation, "navigation"},
                               {Phase::Draw, "draw"}})
        hooks.push_back(world->Hook(phase, [this, name = std::string(name)] { calls.push_back(name); }));
    probe.actions["late"] = [&] {
        // The list is passed as a parameter, not captured: the lambda is a temporary that is gone
        // when the routine resumes, and its captures would be gone with it. The parameter refers
        // to the fixture's list, which is still there.
        probe.Run([](Calls& c) -> Routine {
            co_await EndOfFrame();
            c.push_back("end of frame");
        }(calls));
        // Asked for during the late step, yet the routine still reaches its end of frame before
        // the component is disabled and destroyed. The draw hook comes after that and no longer
        // meets the object.
        object.Destroy();
    };
    // Drops the wake and enable recorded while the probe was being added.
    calls.clear();
    Frame(0.02);
    EXPECT_EQ(calls, (Calls{"input", "c.start", "c.fixed", "physics", "c.step", "motion", "c.late",
                            "navigation", "triggers", "end of frame", "c.disable", "c.destroy", "draw"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndEmptiesRefs) {
    Object& object = scene.CreateObject("Doomed");
    Object& child = world->CreateObject("Child");
    child.SetParent(&object);
    auto& probe = child.AddComponent<Probe>(calls, "child");
    Ref<Object> objectRef = object;
    Ref<Probe> probeRef = probe;
    object.Destroy();
    // A second Destroy in the same frame changes nothing; the count of child.destroy below stays
    // at 1.
    object.Destroy();
    // Until the frame ends the object is whole: refs hold and searches by path still find its
    // child.
    EXPECT_TRUE(objectRef);
    EXPECT_EQ(world->FindObject("Doomed/Child"), &child);
    Frame();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    // An emptied ref can be tested or read with Get, which gives null, but using it through the
    // arrow throws. A ref that was never set behaves the same.
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_THROW(objectRef->Name(), EmptyRef);
    EXPECT_THROW(Ref<Object>()->Name(), EmptyRef);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.destroy"), 1);
    EXPECT_EQ(world->FindObject("Doomed", Include::Inactive), nullptr);
}

TEST_F(Lifecycle, CallbacksMayDisableDestroyAndUnsubscribeEachOther) {
    core::Signal<> event;
    Object& a = scene.CreateObject("A");
    Object& b = scene.CreateObject("B");
    auto& first = a.AddComponent<Probe>(calls, "a");
    auto& second = b.AddComponent<Probe>(calls, "b");
    int secondHeard = 0;
    // Follow ties the handler to the component, so it is dropped when the component is destroyed;
    // no Subscription has to be kept.
    first.Follow(event, [&] {
        second.SetEnabled(false);
        b.Destroy();
        a.Destroy();
    });
    second.Follow(event, [&] { ++secondHeard; });
    // A was created first and steps first, so the raise happens before B's turn in the same phase.
    first.actions["step"] = [&] { event.Raise(); };
    Frame();
    EXPECT_EQ(secondHeard, 1) << "a handler present when the raise began still hears it";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.step"), 0) << "b was disabled before its step";
    EXPECT_EQ(event.HandlerCount(), 0u) << "subscriptions end with their component";
    // Both followers are gone after the frame, so this raise reaches nobody and the count stays at
    // 1.
    event.Raise();
    EXPECT_EQ(secondHeard, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Lifecycle, AFailingCallbackIsLoggedAndEndsOnlyItself) {
    Object& object = scene.CreateObject("Object");
    auto& failing = object.AddComponent<Probe>(calls, "bad");
    object.AddComponent<Probe>(calls, "good");
    // Throws in every step. The exception must not reach the other component, the later phases or
    // the next frame.
    failing.actions["step"] = [] { throw std::runtime_error("broken step"); };
    Frames(2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "good.step"), 2);
    // The failing component still gets its late step: only the call that threw is cut short, and
    // the component is not disabled.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "bad.late"), 2);
    // One error for each of the two frames, so repeated failures are not merged.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("broken step"), std::string::npos);
    EXPECT_NE(errors[0].find("Object"), std::string::npos);
}

TEST_F(Lifecycle, DeactivatingDisablesTheSubtreeAndReactivatingEnablesWithoutSecondWakeOrStart) {
    Object& parent = scene.CreateObject("Parent");
    Object& child = scene.CreateObject("Child");
    child.SetParent(&parent);
    child.AddComponent<Probe>(calls, "c");
    Frame();
    calls.clear();
    parent.SetActive(false);
    // The child's own flag stays on while the parent's keeps it inactive, so reactivating the
    // parent is enough to bring it back.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.IsActive());
    // A whole frame passes while inactive and must leave no trace in the list.
    Frame();
    parent.SetActive(true);
    Frame();
    // The one frame after reactivation gives fixed, step and late, but no second wake or start.
    EXPECT_EQ(calls, (Calls{"c.disable", "c.enable", "c.fixed", "c.step", "c.late"}));
}

TEST_F(Lifecycle, StartWaitsForTheFirstEnabledFrame) {
    Object& object = scene.CreateObject("Object");
    auto& probe = object.AddComponent<Probe>(calls, "c");
    // The probe has woken already, since its object is active; only Start is still owed.
    probe.SetEnabled(false);
    Frame();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.start"), 0);
    probe.SetEnabled(true);
    // Two frames, to show that Start runs in the first and is not repeated in the second.
    Frames(2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.wake"), 1);
}

TEST_F(Lifecycle, SearchesSeeActiveObjectsUnlessAskedOtherwise) {
    Object& shop = scene.CreateObject("Shop");
    Object& door = scene.CreateObject("Door");
    door.SetParent(&shop);
    door.SetTag("Entrance");
    door.AddComponent<Probe>(calls, "door");
    // Shares both name and tag with the other door, so a search that ignored the active state
    // would return the wrong object or one too many.
    Object& hidden = scene.CreateObject("Door");
    hidden.SetTag("Entrance");
    hidden.SetActive(false);
    hidden.AddComponent<Probe>(calls, "hidden");

    EXPECT_EQ(world->FindObject("Shop/Door"), &door);
    // A bare name matches an object at any depth, while a path needs the right parent:
    // "Other/Door" finds nothing.
    EXPECT_EQ(world->FindObject("Door"), &door);
    EXPECT_EQ(world->FindObject("Other/Door"), nullptr);
    EXPECT_EQ(world->FindAllWithTag("Entrance").size(), 1u);
    EXPECT_EQ(world->FindAllWithTag("Entrance", Include::Inactive).size(), 2u);
    EXPECT_EQ(world->FindComponents<Probe>().size(), 1u);
    EXPECT_EQ(world->FindComponents<Component>(Include::Inactive).size(), 2u) << "search by interface";
    // The door is still active itself but no longer in the hierarchy, so with the hidden one off
    // as well no door is left to find.
    shop.SetActive(false);
    EXPECT_EQ(world->FindWithTag("Entrance"), nullptr);
    EXPECT_EQ(world->FindComponent<Probe>(), nullptr);
}

/// The components a walk of the whole hierarchy meets, in its order: what a search must give.
template <typename T>
std::vector<T*> WalkFor(const World& world, Include include) {
    std::vector<T*> found;
    // Visits the objects one by one and appends those of their components that are a T, so derived
    // classes count. Returning true keeps the walk going.
    world.VisitObjects(include, [&](const Object& o) {
        o.AddComponentsTo(found);
        return true;
    });
    return found;
}

// A base and a derived class, so that a search for Marker must also find each LateMarker, in its
// right place among the others.
class Marker : public Component {};
class LateMarker final : public Marker {};

// The components are added in an order unlike that of the hierarchy, across three scenes, so a
// search that returned them as they were created would fail. Each change is then followed by a
// comparison with a plain walk.
TEST_F(Lifecycle, ComponentSearchesKeepHierarchyOrderWhateverTheirNumber) {
    auto& second = world->CreateScene("Second");
    Object& far = second.CreateObject("Far");
    far.AddComponent<Marker>();
    Object& shop = scene.CreateObject("Shop");
    Object& sign = scene.CreateObject("Sign");
    Object& door = scene.CreateObject("Door");
    door.SetParent(&shop);
    sign.SetParent(&shop);
    door.AddComponent<LateMarker>();
    shop.AddComponent<Marker>();
    sign.AddComponent<Marker>();
    shop.AddComponent<LateMarker>();
    Object& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Marker>();
    Marker& dropped = far.AddComponent<Marker>();
    // Destroyed before any frame has run, so the component is still waiting for its removal when
    // the first comparison is made.
    dropped.Destroy();
    auto& builder = world->CreateScene("Builder");
    Object& loose = builder.CreateObject("Loose");
    loose.AddComponent<Marker>();
    // Enough of one class that a search of it walks the hierarchy.
    for (int i = 0; i < 80; ++i)
        scene.CreateObject("Crowd").AddComponent<Probe>(calls, "crowd");

    // Checks the base class, the derived class and the crowded class, each with and without
    // inactive objects; `when` names the stage that failed.
    auto agree = [&](const char* when) {
        for (Include include : {Include::ActiveOnly, Include::Inactive}) {
            EXPECT_EQ(world->FindComponents<Marker>(include), WalkFor<Marker>(*world, include)) << when;
            EXPECT_EQ(world->FindComponents<LateMarker>(include), WalkFor<LateMarker>(*world, include))
                << when;
            EXPECT_EQ(world->FindComponents<Probe>(include), WalkFor<Probe>(*world, include)) << when;
        }
    };
    agree("as built");
    // Far, Loose, Sign, the door's LateMarker and the shop's two. The hidden marker and the
    // destroyed one do not count.
    EXPECT_EQ(world->FindComponents<Marker>().size(), 6u);
    door.SetSiblingIndex(0);
    shop.SetSiblingIndex(scene.RootCount() - 1);
    agree("reordered");
    hidden.SetActive(true);
    sign.SetActive(false);
    // Takes Far out of its own scene and under the door, so its marker must move within the
    // results too.
    far.SetParent(&door);
    agree("moved and switched");
    world->Frame();
    shop.Destroy();
    world->Frame();
    agree("destroyed");
    // Both LateMarkers were in the shop's subtree and went with it.
    EXPECT_EQ(world->FindComponents<LateMarker>().size(), 0u);
}

TEST_F(Lifecycle, AppPauseReachesWokenComponentsOfActiveObjects) {
    Object& on = scene.CreateObject("On");
    on.AddComponent<Probe>(calls, "on");
    Object& off = scene.CreateObject("Off");
    // Switched off before its probe is added, so the probe never wakes and must hear neither pause
    // nor resume.
    off.SetActive(false);
    off.AddComponent<Probe>(calls, "off");
    calls.clear();
    world->SetAppPaused(true);
    // Pausing when already paused is no change, so it calls nobody.
    world->SetAppPaused(true);
    world->SetAppPaused(false);
    EXPECT_EQ(calls, (Calls{"on.pause", "on.resume"}));
}

TEST_F(Lifecycle, FrameTimeFollowsTheClockClampedAndScaled) {
    Frame(0.1);
    EXPECT_NEAR(world->Time().delta, 0.1, 1e-9);
    // Scaling affects delta but not unscaledDelta: 0.1 s at scale 2 is 0.2 s of game time.
    world->SetTimeScale(2);
    Frame(0.1);
    EXPECT_NEAR(world->Time().delta, 0.2, 1e-9);
    EXPECT_NEAR(world->Time().unscaledDelta, 0.1, 1e-9);
    Frame(600);
    EXPECT_NEAR(world->Time().unscaledDelta, FrameTime::MaxDelta, 1e-9)
        << "a long pause counts as one long frame";
    // Real time is not clamped: 0.1 + 0.1 + 600 seconds, although the last frame counted for
    // MaxDelta only.
    EXPECT_NEAR(world->Time().realtimeSinceStart, 600.2, 1e-6);
    clock_->Advance(-5000);
    world->Frame();
    EXPECT_EQ(world->Time().delta, 0.0) << "a clock moved back gives no negative time";
}

TEST_F(Lifecycle, FixedStepsCatchUpWithGameTime) {
    Object& object = scene.CreateObject("Object");
    object.AddComponent<Probe>(calls, "c");
    world->SetFixedDelta(0.02);
    Frame(0.05);
    Frame(0.05);
    // The two frames make 0.1 s, five steps of 0.02. One frame of 0.05 is two and a half steps, so
    // the remainder has to carry over; dropping it would give four.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.fixed"), 5);
    EXPECT_NEAR(world->Time().fixedTime, 0.1, 1e-9);
}

TEST_F(Lifecycle, FrameHooksMayUnsubscribeOthersDestroyObjectsAndFailAlone) {
    Object& target = scene.CreateObject("Target");
    target.AddComponent<Probe>(calls, "target");
    Ref<Object> ref = target;
    // Declared before the first hook, whose lambda refers to it, and filled in after it so that it
    // runs second.
    core::Subscription second;
    int secondRuns = 0, drawRuns = 0;
    auto first = world->Hook(Phase::Motion, [&] {
        second.Reset();
        target.Destroy();
        throw std::runtime_error("tween broke");
    });
    second = world->Hook(Phase::Motion, [&] { ++secondRuns; });
    auto draw = world->Hook(Phase::Draw, [&] { ++drawRuns; });
    Frame();
    // Unlike a signal's handler, a hook unsubscribed earlier in its own phase does not run any
    // more.
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(drawRuns, 1) << "the frame went on after the failing hook";
    // The failing hook had asked for the destruction before it threw, and that request still
    // holds.
    EXPECT_FALSE(ref);
    EXPECT_EQ(errors.size(), 1u);
}

class Controller final : public Singleton<Controller> {};

TEST_F(Lifecycle, SingletonIsTheLatestWokenCopyAndSurvivesTheDestructionOfAReplacedOne) {
    EXPECT_EQ(Controller::Instance(), nullptr);
    Object& first = scene.CreateObject("First");
    auto& one = first.AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), &one);
    Object& second = scene.CreateObject("Second");
    auto& two = second.AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), &two);
    // Only the copy that is the current instance may clear it; the older one goes without touching
    // its successor.
    first.Destroy();
    Frame();
    EXPECT_EQ(Controller::Instance(), &two);
    second.Destroy();
    Frame();
    EXPECT_EQ(Controller::Instance(), nullptr);
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPlace) {
    Object& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEuler({0, 90, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2));
    Object& child = scene.CreateObject("Child");
    child.GetTransform().SetLocalPosition({0, 0, 4});
    // The child is at (0, 0, 4) in the world and must stay there, so its local values are worked
    // out anew; under a parent scaled by 2 its local scale becomes 0.5.
    child.SetParent(&parent);
    const glm::vec3 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.z, 4, 1e-4);
    EXPECT_NEAR(child.GetTransform().LocalScale().x, 0.5f, 1e-5);
    // From here the position is local: one unit along the parent's z, scaled to 2 and turned to
    // +x, lands at 10 + 2 = 12.
    child.GetTransform().SetLocalPosition({0, 0, 1});
    const glm::vec3 moved = child.GetTransform().Position();
    EXPECT_NEAR(moved.x, 12, 1e-4) << "parent's +z turned 90 degrees about y points along +x, scaled twice";
    EXPECT_NEAR(child.GetTransform().Forward().z, 1, 1e-4) << "the world rotation was kept as well";
    // Would close a loop in the hierarchy. It is refused with one logged error and the parent
    // stays where it was.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr) << "an object cannot go under its own descendant";
    EXPECT_EQ(errors.size(), 1u);
}

// World places are kept between reads; every change above a figure must still reach it at once.
TEST_F(Lifecycle, WorldPlacesFollowEveryChangeAboveThem) {
    Object& town = scene.CreateObject("Town");
    Object& street = scene.CreateObject("Street");
    Object& square = scene.CreateObject("Square");
    Object& walker = scene.CreateObject("Walker");
    street.SetParent(&town);
    square.SetParent(&town);
    walker.SetParent(&street);
    walker.GetTransform().SetLocalPosition({1, 0, 2});
    // The product of the local matrices down the chain, in the order the engine composes them.
    auto expected = [](const Object& object) {
        std::vector<const Object*> chain;
        // Climbs to the top and inserts each object at the front, so the chain reads from the top
        // down, the order in which the matrices are multiplied.
        for (const Object* o = &object; o; o = o->Parent())
            chain.insert(chain.begin(), o);
        glm::mat4 m = chain.front()->GetTransform().LocalMatrix();
        for (std::size_t i = 1; i < chain.size(); ++i)
            m = m * chain[i]->GetTransform().LocalMatrix();
        return m;
    };
    // The changes build on one another in this order: the walker is under the street for the first
    // four and under the square from the fifth on, so each touches something above it at that
    // moment.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the top moves",
         [&] {
             town.GetTransform().SetLocalPosition({5, 0, -3});
         }},
        {"the parent turns",
         [&] {
             street.GetTransform().SetLocalEuler({0, 30, 0});
         }},
        {"the top grows", [&] { town.GetTransform().SetLocalScale(glm::vec3(2)); }},
        {"the parent is placed in the world",
         [&] {
             street.GetTransform().SetPosition({0, 1, 0});
         }},
        {"the walker goes elsewhere", [&] { walker.SetParent(&square, false); }},
        {"its new parent turns",
         [&] { square.GetTransform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0))); }},
        {"its parent leaves the top", [&] { square.SetParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes) {
        // Read first, so that what is kept is the place before the change.
        (void)walker.GetTransform().LocalToWorld();
        (void)walker.GetTransform().Rotation();
        (void)walker.GetTransform().WorldToLocal();
        change();
        const glm::mat4 m = expected(walker);
        // Compared exactly, which works only while both sides multiply the same matrices in the
        // same order; another grouping could round differently.
        EXPECT_EQ(walker.GetTransform().LocalToWorld(), m) << what;
        EXPECT_EQ(walker.GetTransform().WorldToLocal(), glm::inverse(m)) << what;
        // The fourth column of the matrix is the position and the third the z axis, which carries
        // the scale and so is normalised. These may be reached by another route than the matrix,
        // hence the small tolerance.
        EXPECT_NEAR(glm::length(walker.GetTransform().Position() - glm::vec3(m[3])), 0, 1e-5) << what;
        EXPECT_NEAR(glm::length(walker.GetTransform().Forward() - glm::normalize(glm::vec3(m[2]))), 0, 1e-5)
            << what;
    }
}

} // namespace
} // namespace engine::testing
