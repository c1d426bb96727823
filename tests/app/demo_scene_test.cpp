/*
 * Loads the demo square into a test world and checks its strollers frame by frame. The fixture
 * builds the world and gathers the figures, then each test advances time in fixed steps and reads
 * positions, velocities and animator states. One test watches undisturbed walks for collisions,
 * distance and facing; the other greets everyone and follows the wave from its start to the
 * walking after it. Both finish by requiring that no errors were recorded.
 */
#include "../engine/scene/world_fixture.h"

#include "app/game_app.h"
#include "core/random.h"
#include "demo/demo_components.h"
#include "engine/motion/animator.h"
#include "engine/motion/motion.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>

namespace app {
namespace {

using engine::Object;

// The walks are random; the test's checks hold for any seed, this one makes a failure repeatable.
constexpr uint64_t kSeed = 3;

/// The engine's test square, loaded with every component the game knows and the square's own.
class DemoScene : public engine::testing::WorldTest {
protected:
    // The order matters: the seed comes before anything can draw a random number, and the content
    // folder and both sets of components are in place before the scene that needs them is loaded.
    // The first frame runs before the strollers are collected.
    DemoScene() {
        core::Random::Seed(kSeed);
        world->SetContentDir(MARROWBY_TEST_DIR "/app/content");
        RegisterComponents(*world);
        motion = engine::AttachMotion(*world);
        demo::RegisterComponents(world->Registry());
        world->LoadScene("EngineDemo");
        Frame();
        Object& all = *world->FindObject("Strollers");
        for (std::size_t i = 0; i < all.ChildCount(); ++i)
            strollers.push_back(&all.Child(i));
    }

    // Drops the height, so distances to obstacles are measured on the ground plane alone.
    static glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

    core::Subscription motion;
    std::vector<Object*> strollers;
};

TEST_F(DemoScene, StrollersWalkRoundWhatStandsOnTheSquareFacingTheirWay) {
    ASSERT_EQ(strollers.size(), 6u);
    struct Seen {
        std::set<std::string> states;
        float walked = 0;
        int moving = 0;
        int facing = 0;
        glm::vec3 last{0.0f};
    };
    std::map<Object*, Seen> seen;
    // Starting from the real position keeps the first frame from counting the way from the origin
    // as walked.
    for (Object* s : strollers)
        seen[s].last = s->GetTransform().Position();
    // The fountain's rim is cut out as an octagon 5.6 across, the planters as squares 1.8 across.
    const glm::vec2 planters[] = {{5, 6}, {-5.5f, 5}};
    for (int frame = 0; frame < 1200; ++frame) {
        Frame(0.05);
        for (Object* s : strollers) {
            auto& mine = seen[s];
            const glm::vec3 at = s->GetTransform().Position();
            ASSERT_GT(glm::length(Ground(at)), 2.9f) << s->Name() << " walked into the fountain";
            for (const glm::vec2& p : planters) {
                const glm::vec2 d = glm::abs(Ground(at) - p);
                // Inside means within half the 1.8 width on both axes. For the planter at (5, 6),
                // standing at (5.5, 6.8) fails with offsets 0.5 and 0.8, while (6, 6) passes
                // because 1.0 clears the edge.
                ASSERT_FALSE(d.x < 0.9f && d.y < 0.9f) << s->Name() << " walked through a planter";
            }
            mine.states.insert(s->GetComponent<engine::Animator>()->CurrentState());
            mine.walked += glm::distance(at, mine.last);
            mine.last = at;
            const glm::vec3 velocity = s->GetComponent<engine::NavAgent>()->Velocity();
            // Slow frames are left out, since the direction of a tiny velocity says little and a
            // zero one cannot be normalised.
            if (glm::length(velocity) > 1.0f) {
                ++mine.moving;
                const glm::vec3 forward = s->GetTransform().Rotation() * glm::vec3(0, 0, 1);
                // Both vectors have length one, so 0.8 allows about 37 degrees between them.
                mine.facing += glm::dot(forward, glm::normalize(velocity)) > 0.8f ? 1 : 0;
            }
        }
    }
    for (Object* s : strollers) {
        const auto& mine = seen[s];
        EXPECT_GT(mine.walked, 15.0f) << s->Name();
        EXPECT_TRUE(mine.states.contains("Walk") && mine.states.contains("Idle")) << s->Name();
        // Turning takes a moment, so a walker faces its way most of the time rather than always.
        EXPECT_GT(mine.facing, mine.moving * 3 / 4) << s->Name() << " walks without facing its way";
    }
    // The message is only evaluated when the check fails, and then the list has a first entry to
    // show.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DemoScene, AGreetingStopsEveryStrollerToWaveThenTheyWalkOn) {
    Frames(100, 0.05);
    for (Object* s : strollers)
        s->GetComponent<demo::Stroller>()->Greet();
    Frames(10, 0.05);
    for (Object* s : strollers) {
        EXPECT_TRUE(s->GetComponent<engine::Animator>()->IsInState("Wave")) << s->Name();
        EXPECT_LT(glm::length(s->GetComponent<engine::NavAgent>()->Velocity()), 0.5f) << s->Name();
    }
    Frames(40, 0.05);
    for (Object* s : strollers)
        EXPECT_FALSE(s->GetComponent<engine::Animator>()->IsInState("Wave"))
            << s->Name() << " waves for ever";
    // Sums the movement of each frame rather than comparing start and end, so a stroller that
    // returns to where it began still counts as having walked.
    std::map<Object*, float> walked;
    for (int frame = 0; frame < 400; ++frame) {
        std::map<Object*, glm::vec3> before;
        for (Object* s : strollers)
            before[s] = s->GetTransform().Position();
        Frame(0.05);
        for (Object* s : strollers)
            walked[s] += glm::distance(before[s], s->GetTransform().Position());
    }
    for (Object* s : strollers)
        EXPECT_GT(walked[s], 2.0f) << s->Name() << " walks on";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace app
