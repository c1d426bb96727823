/*
 * Checks how particles are born, move, change and die, and how their settings are read from XML.
 * The system tests start from quiet settings, switch on just what they need, advance time by hand
 * and then look at the count or at the collected draw data. Each seeds the shared random source
 * first, so a run can be repeated. The library test parses one text that sets many fields, then a
 * row of broken ones whose errors must name file and line.
 */
#include "engine/render/particle_system.h"
#include "engine/render/render_error.h"

#include "core/random.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Settings under which nothing appears unless a test emits it or adds a rate or bursts. Both ends
// of a range are equal, so no chance enters, and a life of 10 seconds outlasts the times simulated
// here unless a test shortens it.
ParticleSettings Still() {
    ParticleSettings s;
    s.rate = 0.0f;
    s.lifetime = {10.0f, 10.0f};
    s.speed = {0.0f, 0.0f};
    s.looping = false;
    return s;
}

// Returns the particles of the first batch, or none when nothing was collected, since indexing an
// empty list would be undefined.
std::vector<ParticleDraw> Drawn(const ParticleSystem& system) {
    std::vector<ParticleBatchDraw> out;
    system.Collect(out);
    return out.empty() ? std::vector<ParticleDraw>{} : out[0].particles;
}

TEST(ParticleSystem, LiveParticlesNeverPassTheCap) {
    core::Random::Seed(7);
    auto s = Still();
    s.maxParticles = 100;
    ParticleSystem system(s);
    system.Emit(500);
    EXPECT_EQ(system.Count(), 100);
    s.maxParticles = 1000000;
    system.SetSettings(s);
    // The 100 particles from before still live and count towards the limit. The setting of a
    // million is far above it, so the hard cap decides.
    system.Emit(ParticleSystem::kHardCap + 10);
    EXPECT_EQ(system.Count(), ParticleSystem::kHardCap);
    s.maxParticles = 20;
    system.SetSettings(s);
    EXPECT_EQ(system.Count(), 20) << "a lower cap trims at once";
}

TEST(ParticleSystem, RateAndBurstsFollowTheCyclesAndStopWithAStoppedSystem) {
    core::Random::Seed(1);
    auto s = Still();
    s.rate = 10.0f;
    s.duration = 1.0f;
    s.looping = true;
    s.bursts = {{0.0f, 5}, {0.5f, 3}};
    ParticleSystem system(s);
    system.Play();
    // Stops a millisecond short of 2 seconds, so that the burst at the start of a third cycle does
    // not fire and add 5.
    system.Update(2.0f - 1e-3f);
    // Two cycles: 20 from the rate (give or take the last one owed) and both bursts twice.
    EXPECT_NEAR(system.Count(), 20 + 16, 1);
    system.Stop();
    // No particle has reached its 10 seconds yet, so the count can change only if the stopped
    // system still emits.
    system.Update(1.0f);
    EXPECT_NEAR(system.Count(), 36, 1) << "stopping lets the living live";
    EXPECT_TRUE(system.IsAlive());
    system.Stop(true);
    EXPECT_FALSE(system.IsAlive());

    s.looping = false;
    ParticleSystem once(s);
    once.Play();
    // Three seconds run well past the one-second cycle, yet just one cycle may emit: 10 from the
    // rate and 5 + 3 from the bursts.
    once.Update(3.0f);
    EXPECT_FALSE(once.IsPlaying()) << "a single cycle ends by itself";
    EXPECT_NEAR(once.Count(), 10 + 8, 1);
}

TEST(ParticleSystem, ParticlesFallDieAndChangeOverTheirLives) {
    core::Random::Seed(3);
    auto s = Still();
    s.lifetime = {2.0f, 2.0f};
    s.gravity = 1.0f;
    s.size = {1.0f, 1.0f};
    s.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    s.colourOverLife.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    ParticleSystem system(s);
    system.Emit(1);
    system.Update(1.0f);
    const auto half = Drawn(system);
    ASSERT_EQ(half.size(), 1u);
    // Falling for one second at about 9.8 gives half of that, 4.9. The wide tolerance leaves room
    // for movement worked out in steps.
    EXPECT_NEAR(half[0].position.y, -4.9f, 0.2f);
    // One second is half of the 2-second life, so size and alpha, both going from 1 to 0, stand at
    // 0.5.
    EXPECT_NEAR(half[0].size, 0.5f, 1e-3f);
    EXPECT_NEAR(half[0].colour.a, 0.5f, 1e-3f);
    // Brings the age to 2.01 seconds, just past the life of 2.
    system.Update(1.01f);
    EXPECT_EQ(system.Count(), 0);
}

TEST(ParticleSystem, EmitsAlongThePlacementAndLocalParticlesMoveWithTheEmitter) {
    core::Random::Seed(5);
    auto s = Still();
    s.speed = {5.0f, 5.0f};
    s.angle = 0.0f;
    // Turned -90 degrees about x, the emitter's +z points up: a fountain.
    const glm::mat4 up = glm::translate(glm::mat4(1.0f), {10, 0, 0}) *
                         glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0));
    for (bool world : {true, false}) {
        s.worldSpace = world;
        ParticleSystem system(s);
        system.SetPlacement(up);
        system.Emit(1);
        system.Update(0.5f);
        // The shift is applied in the emitter's own axes, but a turn about x leaves x alone, so
        // the emitter goes from 10 to 6. It must come after the update: a world particle then
        // stays at x 10, while a local one is carried along to 6. Both have risen 5 x 0.5 = 2.5.
        system.SetPlacement(glm::translate(up, {-4, 0, 0}));
        const auto p = Drawn(system);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NEAR(p[0].position.y, 2.5f, 1e-3f);
        EXPECT_NEAR(p[0].position.x, world ? 10.0f : 6.0f, 1e-3f);
    }
}

TEST(ParticleSystem, SimulateWithRestartStartsAgainFromNothing) {
    core::Random::Seed(9);
    auto s = Still();
    s.bursts = {{0.0f, 4}};
    ParticleSystem system(s);
    system.Emit(30);
    // The tiny step is enough to fire the burst at time zero. The 30 emitted before must be gone,
    // leaving 4, and the system plays although Play was not called.
    system.Simulate(0.0001f, true);
    EXPECT_EQ(system.Count(), 4);
    EXPECT_TRUE(system.IsPlaying());
    system.Emit(6);
    EXPECT_EQ(system.Count(), 10);
}

TEST(ParticleLibrary, ReadsEveryFieldAndRejectsMistakesWithTheirLine) {
    const auto s = ParticleLibrary::Parse(
        R"(<particles duration="2" looping="0" rate="5" max="300" lifetime="0.8 1.4" speed="6"
            gravity="1.5" shape="sphere" radius="0.5" look="square" additive="1" colour="#ff0000" world="0">
             <burst time="0.2" count="40"/>
             <size t="1" value="0"/><size t="0" value="2"/>
             <colour t="1" value="#ffffff00"/>
           </particles>)",
        "fx.xml");
    EXPECT_EQ(s.duration, 2.0f);
    EXPECT_FALSE(s.looping);
    EXPECT_EQ(s.maxParticles, 300);
    EXPECT_EQ(s.lifetime, glm::vec2(0.8f, 1.4f));
    // A single number fills both ends of a range, as the lifetime's two numbers do not.
    EXPECT_EQ(s.speed, glm::vec2(6.0f));
    EXPECT_EQ(s.shape, EmitterShape::Sphere);
    EXPECT_EQ(s.look, ParticleShape::Square);
    EXPECT_TRUE(s.additive);
    EXPECT_FALSE(s.worldSpace);
    EXPECT_EQ(s.colour2, s.colour) << "one colour given is both ends";
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 40);
    // The text gives the key at 1 before the key at 0. Halfway between 2 and 0 lies 1.
    EXPECT_EQ(s.sizeOverLife.At(0.5f), 1.0f) << "keys sorted by time";
    EXPECT_EQ(s.colourOverLife.At(1.0f).a, 0.0f);

    const std::vector<std::pair<const char*, const char*>> cases{
        {"<particles rat='5'/>", "fx.xml:1: <particles> has no field \"rat\""},
        {"<particles>\n<burts/>\n</particles>", "fx.xml:2: unknown element <burts>"},
        {"<particles>\n\n<size t='2' value='1'/>\n</particles>", "fx.xml:3: <size> wants t between 0 and 1"},
        {"<particles shape='cube'/>", "fx.xml:1: unknown shape \"cube\""},
        {"<particles looping='yes'/>", "fx.xml:1: looping wants true or false"},
        {"<particles max='many'/>", "fx.xml:1: max wants a whole number"},
        {"<particles colour='reddish'/>", "fx.xml:1: unknown colour \"reddish\""},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParticleLibrary::Parse(text, "fx.xml");
            // Reached when nothing was thrown. It records a failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error for " << text;
        } catch (const RenderLoadError& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith(message)) << text;
        }
    }
}

} // namespace
} // namespace engine
