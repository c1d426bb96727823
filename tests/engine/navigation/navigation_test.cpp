/*
 * Walks agents over small floors in a simulated world and checks where they arrive, how fast they
 * go and what happens when ground, obstacles or agents change on the way. Helpers build the
 * geometry from components, and the navigation system turns it into a mesh that answers path and
 * nearest-point queries. A destination set on an agent takes effect as frames run, so most tests
 * step the world through WalkUntilReached, which also calls a hook after each frame to measure the
 * walk. The last test swaps the fixture's world for a new one to fix the order in which its
 * systems are made.
 */
#include "../scene/world_fixture.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace engine::testing {
namespace {

// Seconds per frame, so 20 frames make one second of walking in the counts below.
constexpr double Step = 0.05;

/// Remembers on which frame its trigger volume first heard someone come in.
class Doorbell final : public Component, public TriggerReceiver {
public:
    void OnTriggerEnter(Collider& /*other*/) override {
        // Only the first entry counts; later ones leave the recorded frame alone. The value -1
        // means that nothing has come in yet.
        if (rangAt < 0)
            rangAt = GetWorld().Time().frameCount;
    }
    int64_t rangAt = -1;
};

class NavigationTest : public WorldTest {
protected:
    NavigationTest() {
        // Registered by name so that scene text can create these components, as the scene file
        // test does.
        RegisterNavigationComponents(world->Registry());
        navigation = Navigation::Of(*world);
    }

    // A floor whose top is at y = 0.
    NavGround& Floor(glm::vec3 centre, glm::vec3 size) {
        auto& ground = world->CreateObject("Floor").AddComponent<NavGround>();
        // The heights passed in are ignored: a box 1 thick centred at -0.5 reaches from -1 to 0,
        // which puts its top at 0.
        ground.SetBox({centre.x, -0.5f, centre.z}, {size.x, 1, size.z});
        return ground;
    }
    NavObstacle& Wall(glm::vec3 centre, glm::vec3 size) {
        auto& wall = world->CreateObject("Wall").AddComponent<NavObstacle>();
        // Unlike Floor, this uses the height it is given: a centre at 1.5 with a height of 3
        // stands on the floor.
        wall.SetBox(centre, size);
        return wall;
    }
    NavAgent& Agent(const std::string& name, glm::vec3 at) {
        Object& object = world->CreateObject(name);
        // Placed before the component is added, so the agent comes into being at its starting
        // point.
        object.GetTransform().SetPosition(at);
        return object.AddComponent<NavAgent>();
    }
    // Runs frames until the agent is there or the time is up; the seconds it took, or -1.
    double WalkUntilReached(NavAgent& agent, double limit, const std::function<void()>& eachFrame = {}) {
        // The time returned is that at the start of the arriving frame, one Step less than was
        // walked: arrival on the very first frame gives 0, so callers test for 0 or more. The hook
        // runs before the arrival check and therefore sees the last frame too.
        for (double t = 0; t < limit; t += Step) {
            Frame(Step);
            if (eachFrame)
                eachFrame();
            if (agent.ReachedDestination())
                return t;
        }
        return -1;
    }
    // Leaves out the height, because an agent's y may differ slightly from the goal's.
    static float FlatDistance(glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    // Keeps the navigation system alive for the test and has to be let go before the world it was
    // made for is replaced.
    std::shared_ptr<Navigation> navigation;
};

TEST_F(NavigationTest, AnAgentWalksRoundAWallToItsGoalWithinItsSpeed) {
    Floor({0, 0, 0}, {20, 0, 20});
    Wall({0, 1.5f, 0}, {0.4f, 3, 12});
    NavAgent& agent = Agent("Walker", {-5, 0, 0});
    agent.SetSpeed(3);
    int searches = 0;
    // This connection is dropped at once by resetting the subscription it returns. Counting relies
    // on the second one, which lasts as long as its holder.
    agent.OnSearchPath.Connect([&] { ++searches; }).Reset();
    core::Subscriptions held;
    agent.OnSearchPath.Connect(held, [&] { ++searches; });
    agent.SetDestination({5, 0, 0});

    float widest = 0;
    float fastest = 0;
    glm::vec3 last = agent.GetTransform().Position();
    const double took = WalkUntilReached(agent, 30, [&] {
        const glm::vec3 at = agent.GetTransform().Position();
        // The wall is 0.4 thick, so its faces lie 0.2 from x = 0, and the agent's radius adds 0.4.
        // Its ends are at z = 6 and -6, beyond which crossing x = 0 is allowed.
        EXPECT_FALSE(std::abs(at.x) < 0.2f + 0.4f && std::abs(at.z) < 6.0f) << "inside the wall at " << at.x;
        widest = std::max(widest, std::abs(at.z));
        // Measured from the ground covered in the frame, not from the speed the agent reports, so
        // a jump in position would show up too.
        fastest = std::max(fastest, FlatDistance(at, last) / static_cast<float>(Step));
        last = at;
    });
    ASSERT_GE(took, 0) << "never arrived; stopped at " << last.x << " " << last.z;
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {5, 0, 0}), 0.2f);
    EXPECT_GT(widest, 6.0f) << "went round the wall's end";
    EXPECT_LE(fastest, 3.0f * 1.01f);
    EXPECT_GE(searches, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(NavigationTest, ThePathSearchCallbackMayMoveTheDestination) {
    Floor({0, 0, 0}, {20, 0, 20});
    NavAgent& agent = Agent("Walker", {0, 0, 0});
    // Whatever was asked, the callback sends the agent to its own target, as a figure chasing a point does.
    core::Subscriptions held;
    // The callback sets a destination while a search for another is under way. The walk must end
    // at the callback's point, and setting it must not call back without end.
    agent.OnSearchPath.Connect(held, [&] { agent.SetDestination({0, 0, 6}); });
    agent.SetDestination({6, 0, 0});
    ASSERT_GE(WalkUntilReached(agent, 10), 0);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {0, 0, 6}), 0.2f);
}

TEST_F(NavigationTest, PathsAndNearestPointsRespectGaps) {
    Floor({-6, 0, 0}, {8, 0, 8});
    Floor({6, 0, 0}, {8, 0, 8});
    EXPECT_TRUE(navigation->IsPathPossible({-8, 0, -2}, {-4, 0, 3}));
    EXPECT_FALSE(navigation->IsPathPossible({-6, 0, 0}, {6, 0, 0}));

    // The floors end at x = -2 and x = 2. From -0.5 the left edge is nearer, 1.5 against 2.5, and
    // the walkable area stops one agent radius before it.
    const auto inGap = navigation->NearestPoint({-0.5f, 0, 0});
    ASSERT_TRUE(inGap);
    EXPECT_NEAR(inGap->x, -2.0f - navigation->Settings().agentRadius, 0.3f);
    EXPECT_NEAR(inGap->y, 0.0f, 0.2f);
    // The floor ends at x = 10, 50 away: too far for a nearest point, so the result is empty.
    EXPECT_FALSE(navigation->NearestPoint({60, 0, 0}));

    // An agent sent across the gap gets as near as it can and stops at the edge.
    NavAgent& agent = Agent("Walker", {-6, 0, 0});
    agent.SetDestination({6, 0, 0});
    Frames(200, Step);
    EXPECT_LT(agent.GetTransform().Position().x, -1.5f);
}

TEST_F(NavigationTest, AgentsPassEachOtherWithoutOverlapping) {
    Floor({0, 0, 0}, {30, 0, 30});
    NavAgent& a = Agent("A", {-6, 0, 0});
    NavAgent& b = Agent("B", {6, 0, 0});
    a.SetDestination({6, 0, 0});
    b.SetDestination({-6, 0, 0});
    // Starts larger than any distance the two can have here, so the first frame replaces it.
    float closest = 100;
    for (int i = 0; i < 200 && !(a.ReachedDestination() && b.ReachedDestination()); ++i) {
        Frame(Step);
        closest = std::min(closest, FlatDistance(a.GetTransform().Position(), b.GetTransform().Position()));
    }
    EXPECT_TRUE(a.ReachedDestination() && b.ReachedDestination());
    EXPECT_GT(closest, 0.6f) << "two agents of radius 0.4 kept apart";
}

TEST_F(NavigationTest, TeleportStoppedAndTurningAgents) {
    Floor({0, 0, 0}, {30, 0, 30});
    NavAgent& agent = Agent("Walker", {0, 0, 0});
    agent.SetDestination({10, 0, 0});
    Frames(10, Step);
    ASSERT_GT(agent.GetTransform().Position().x, 0.5f);

    // A teleport drops the path: the agent stands where it was put.
    ASSERT_TRUE(agent.Teleport({-5, 3, 5}));
    EXPECT_FALSE(agent.HasDestination());
    Frames(20, Step);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {-5, 0, 5}), 0.05f);
    // The target was 3 above the floor; the agent ends up on the ground under it.
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.2f);
    // There is no ground near x = 80, so the teleport is refused and reports it through its
    // result.
    EXPECT_FALSE(agent.Teleport({80, 0, 0}));

    // Stopped, it keeps its destination but stays; released, it goes on.
    agent.SetDestination({5, 0, 5});
    agent.SetStopped(true);
    Frames(20, Step);
    // Taken one second after stopping and compared with the position a second later, so even a
    // slow creep would be noticed.
    const glm::vec3 held = agent.GetTransform().Position();
    Frames(20, Step);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), held), 0.01f);
    agent.SetStopped(false);
    EXPECT_GE(WalkUntilReached(agent, 10), 0);

    // Releasing an agent that is not stopped changes nothing: a component that keeps saying so each
    // frame still sees it arrive.
    agent.SetDestination({-5, 0, 5});
    EXPECT_GE(WalkUntilReached(agent, 10, [&] { agent.SetStopped(false); }), 0);

    // Moving the object by hand puts the agent there, as a teleport keeping its destination.
    agent.SetDestination({5, 0, -5});
    agent.GetTransform().SetPosition({-5, 0, -5});
    Frame(Step);
    // One frame has run since the object was put there, and the agent may already have set off for
    // its goal; the 0.3 leaves room for that.
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {-5, 0, -5}), 0.3f);
    EXPECT_GE(WalkUntilReached(agent, 10), 0);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {5, 0, -5}), 0.2f);
}

TEST_F(NavigationTest, AnAgentThatMustFaceItsPathTurnsBeforeItSpeedsUp) {
    Floor({0, 0, 0}, {30, 0, 30});
    NavAgent& eager = Agent("Eager", {0, 0, -5});
    NavAgent& careful = Agent("Careful", {0, 0, 5});
    careful.SetSlowWhenNotFacing(true);
    // Both face -x and are sent to +x.
    for (NavAgent* agent : {&eager, &careful}) {
        agent->GetTransform().SetEuler({0, -90, 0});
        agent->SetDestination(agent->GetTransform().Position() + glm::vec3(8, 0, 0));
    }
    Frames(4, Step);
    // Both start at x = 0, so x is the distance covered. In these 0.2 s the one that must turn
    // first may cover less than a quarter of what the other does.
    EXPECT_LT(careful.GetTransform().Position().x, 0.25f * eager.GetTransform().Position().x);
    // Forward.x starts at -1, and rising above -0.9 takes a turn of about 26 degrees.
    EXPECT_GT(careful.GetTransform().Forward().x, -0.9f) << "it has been turning meanwhile";
    EXPECT_GE(WalkUntilReached(careful, 10), 0);
    EXPECT_GT(careful.GetTransform().Forward().x, 0.9f);
}

TEST_F(NavigationTest, GeometryFromSceneFilesIsRebuiltWhenItChanges) {
    // The deck runs from x = 6 to 12 and the ground ends at x = 6, so they share just an edge. The
    // fence is 14 long on ground 12 deep and leaves no way round its ends.
    world->AddContentText("prefabs/deck.xml", R"(<prefab>
  <object name="Deck"><NavGround points="6 0 -2, 12 0 -2, 12 0 2, 6 0 2"/></object>
</prefab>)");
    world->AddContentText("scenes/Yard.xml", R"(<scene>
  <object name="Ground" at="0 -0.5 0"><NavGround size="12 1 12"/></object>
  <object name="Fence" at="0 1 0"><NavObstacle size="0.5 2 14"/></object>
  <object name="Deck" prefab="deck"/>
  <object name="Walker" at="-4 0 0"><NavAgent speed="4" radius="0.3"/></object>
</scene>)");
    auto load = world->LoadScene("Yard");
    // One frame lets the requested load finish; the scene is used only after the two assertions
    // below.
    Frame();
    ASSERT_THAT(errors, ::testing::IsEmpty());
    ASSERT_NE(load.GetScene(), nullptr);
    EXPECT_FALSE(navigation->IsPathPossible({-4, 0, 0}, {4, 0, 0})) << "the fence spans the ground";
    EXPECT_TRUE(navigation->IsPathPossible({4, 0, 0}, {10, 0, 0})) << "the deck touches the ground";

    world->FindObject("Fence")->SetActive(false);
    // No frame has run since the fence was switched off, so the query itself has to notice the
    // change and work on an up-to-date mesh.
    EXPECT_TRUE(navigation->IsPathPossible({-4, 0, 0}, {4, 0, 0}));
    auto* agent = world->FindObject("Walker")->GetComponent<NavAgent>();
    agent->SetDestination({10, 0, 0});
    EXPECT_GE(WalkUntilReached(*agent, 10), 0);

    world->UnloadScene(*load.GetScene());
    Frame();
    EXPECT_FALSE(navigation->HasMesh()) << "the scene took its ground with it";
    EXPECT_FALSE(navigation->NearestPoint({10, 0, 0}));
}

TEST_F(NavigationTest, SpeedAccelerationAndStoppingDistanceShapeTheWalk) {
    Floor({0, 0, 0}, {40, 0, 40});
    struct Case {
        float speed, acceleration, stoppingDistance;
    };
    // The last two cases stop short of the goal. The second needs 5 * 5 / (2 * 2) = 6.25 units to
    // reach full speed, well within the 24 of the walk.
    const Case cases[] = {{2, 8, 0}, {5, 2, 0}, {3, 8, 2}, {4, 4, 3}};
    for (const auto& c : cases) {
        const std::string what =
            fmt::format("speed {} acceleration {} stop {}", c.speed, c.acceleration, c.stoppingDistance);
        NavAgent& agent = Agent("Walker", {-12, 0, 0});
        agent.SetSpeed(c.speed);
        agent.SetAcceleration(c.acceleration);
        agent.SetStoppingDistance(c.stoppingDistance);
        const glm::vec3 goal{12, 0, 0};
        agent.SetDestination(goal);
        float fastest = 0;
        int frames = 0;
        const double took = WalkUntilReached(agent, 40, [&] {
            const float speed = glm::length(agent.Velocity());
            ++frames;
            // Speed may grow by acceleration times Step per frame. With an acceleration of 2,
            // frame 10 allows 2 * 10 * 0.05 = 1, plus one percent and a small constant for
            // rounding.
            EXPECT_LE(speed, c.acceleration * frames * Step * 1.01 + 1e-3) << what << " frame " << frames;
            fastest = std::max(fastest, speed);
        });
        ASSERT_GE(took, 0) << what;
        // Even at full speed from the start the walk takes this long: (24 - 3) / 4 = 5.25 s in the
        // last case. Step is added because the returned time is one frame short.
        EXPECT_GE(took + Step, (24 - c.stoppingDistance) / c.speed) << what;
        EXPECT_LE(fastest, c.speed * 1.01f) << what;
        EXPECT_GT(fastest, c.speed * 0.9f) << what;
        // Braking takes it on a little; it comes to rest about the stopping distance short and stays.
        Frames(30, Step);
        const glm::vec3 rest = agent.GetTransform().Position();
        EXPECT_NEAR(FlatDistance(rest, goal), c.stoppingDistance, 0.3f) << what;
        EXPECT_NEAR(agent.RemainingDistance(), FlatDistance(rest, goal), 0.1f) << what;
        Frames(20, Step);
        EXPECT_LT(FlatDistance(agent.GetTransform().Position(), rest), 0.05f) << what;
        EXPECT_TRUE(agent.ReachedDestination()) << what;
        // Removed, with a frame to let it go, so that the next case's agent does not have to steer
        // round one standing near the same goal.
        agent.GetObject().Destroy();
        Frame(Step);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NavigationTest, AgentsAndGroundGoingAwayMidFrameLeaveTheOthersWalking) {
    struct Case {
        const char* what;
        // Runs once, inside the first agent's first path search or in a frame hook before navigation.
        std::function<void(NavAgent& self, NavAgent& other, NavGround& ground)> act;
        bool inSearch;
        // Whether each agent is expected to reach its goal after the act. False covers both one
        // that is gone and one that is switched off.
        bool selfWalksOn, otherWalksOn;
    };
    const Case cases[] = {
        {"destroys its own object", [](NavAgent& self, NavAgent&, NavGround&) { self.GetObject().Destroy(); },
         true, false, true},
        {"disables itself", [](NavAgent& self, NavAgent&, NavGround&) { self.SetEnabled(false); }, true,
         false, true},
        {"switches its object off",
         [](NavAgent& self, NavAgent&, NavGround&) { self.GetObject().SetActive(false); }, true, false, true},
        {"disables the other", [](NavAgent&, NavAgent& other, NavGround&) { other.SetEnabled(false); }, true,
         true, false},
        {"destroys the other", [](NavAgent&, NavAgent& other, NavGround&) { other.GetObject().Destroy(); },
         true, true, false},
        {"widens the ground and asks for a point",
         [this](NavAgent&, NavAgent&, NavGround& ground) {
             // Changes the ground and queries it at once, so the mesh is asked for in its new
             // shape while a path search is still under way.
             ground.SetBox({0, -0.5f, 0}, {24, 1, 24});
             EXPECT_TRUE(navigation->NearestPoint({0, 0, 0}));
         },
         true, true, true},
        {"both destroyed before the navigation step",
         [](NavAgent& self, NavAgent& other, NavGround&) {
             self.GetObject().Destroy();
             other.GetObject().Destroy();
         },
         false, false, false},
    };
    for (const auto& c : cases) {
        NavGround& ground = Floor({0, 0, 0}, {20, 0, 20});
        NavAgent& self = Agent("Self", {-6, 0, -3});
        NavAgent& other = Agent("Other", {-6, 0, 3});
        // The acts may destroy either agent, which would leave the plain references dangling. A
        // Ref tests false once its component is gone, so the checks after the run go through
        // these.
        Ref<NavAgent> selfRef(self), otherRef(other);
        bool done = false;
        auto once = [&] {
            // The flag is set before the act runs, so an act that leads to another search or
            // callback cannot run a second time.
            if (!std::exchange(done, true))
                c.act(self, other, ground);
        };
        core::Subscriptions held;
        core::Subscription hook;
        if (c.inSearch)
            self.OnSearchPath.Connect(held, once);
        else
            hook = world->Hook(Phase::Motion, once);
        self.SetDestination({6, 0, -3});
        other.SetDestination({6, 0, 3});
        Frames(120, Step);
        EXPECT_TRUE(done) << c.what;
        for (auto [ref, walks, goal] : {std::tuple{selfRef, c.selfWalksOn, glm::vec3(6, 0, -3)},
                                        std::tuple{otherRef, c.otherWalksOn, glm::vec3(6, 0, 3)}}) {
            // The component may be destroyed, disabled or on an inactive object. Each of these is
            // right only for an agent not expected to walk on, and there is no position left worth
            // checking.
            if (!ref || !ref->IsActiveAndEnabled()) {
                EXPECT_FALSE(walks) << c.what;
                continue;
            }
            EXPECT_EQ(ref->ReachedDestination(), walks) << c.what << ": " << ref->GetObject().Name();
            EXPECT_EQ(FlatDistance(ref->GetTransform().Position(), goal) < 0.2f, walks) << c.what;
        }
        EXPECT_TRUE(errors.empty()) << c.what << ": " << errors.front();
        // The hook refers to locals of this round, so it is released before the clean-up frame
        // runs.
        hook.Reset();
        // Inactive objects are included because one case switches its agent's object off;
        // otherwise it would stay in the world and be found by name in later rounds.
        for (auto* name : {"Floor", "Self", "Other"})
            if (Object* o = world->FindObject(name, Include::Inactive))
                o->Destroy();
        Frame(Step);
    }
}

TEST_F(NavigationTest, AnAgentWalkingIntoATriggerIsHeardTheFrameAfter) {
    // Physics comes first in a world of its own, so that the frame's order cannot come from the order in
    // which the two systems were made.
    navigation.reset();
    // The navigation system was let go first, since it was made for the world that this line
    // destroys.
    world = std::make_unique<World>();
    auto physics = Physics::Of(*world);
    navigation = Navigation::Of(*world);
    RegisterPhysicsComponents(world->Registry());
    Floor({0, 0, 0}, {20, 0, 20});
    Object& door = world->CreateObject("Door");
    door.GetTransform().SetPosition({3, 1, 0});
    auto& volume = door.AddComponent<BoxCollider>();
    volume.SetSize({2, 2, 4});
    volume.SetTrigger(true);
    auto& bell = door.AddComponent<Doorbell>();
    NavAgent& agent = Agent("Walker", {-5, 0, 0});
    agent.GetObject().AddComponent<SphereCollider>().SetRadius(0.3f);
    agent.SetDestination({8, 0, 0});
    int64_t cameIn = -1;
    for (int i = 0; i < 200 && bell.rangAt < 0; ++i) {
        Frame(Step);
        // The volume is 2 wide around x = 3, so its near face is at 2, and the agent's sphere of
        // radius 0.3 touches it from x = 1.7 on. Only the first such frame is kept.
        if (cameIn < 0 && agent.GetTransform().Position().x > 3 - 1 - 0.3f)
            cameIn = world->Time().frameCount;
    }
    ASSERT_GE(cameIn, 0);
    // Exactly one frame: the agent moves after that frame's physics step has looked for overlaps,
    // so the next step is the first to find it inside. An equal number would mean that navigation
    // ran before physics.
    EXPECT_EQ(bell.rangAt, cameIn + 1);
}

} // namespace
} // namespace engine::testing
