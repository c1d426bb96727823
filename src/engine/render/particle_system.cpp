/*
 * Simulates particles and gathers them for drawing. Update cuts time into short steps; Step moves
 * and ages the living, removes the expired and, while playing, spawns from bursts and rate;
 * Collect applies the curves and emits one batch. Particles are kept in world space or in the
 * emitter's own, as `worldSpace` says, and Spawn, Step and Collect must agree on which.
 */
#include "engine/render/particle_system.h"

#include "core/random.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Needs keys sorted by time; outside them the nearest end value holds. Keys (0, 1) and (1, 0) at t
// = 0.25 give 0.75.
template <typename T>
T Between(const std::vector<std::pair<float, T>>& keys, float t, T none) {
    if (keys.empty())
        return none;
    if (t <= keys.front().first)
        return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            const float f = span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f;
            return glm::mix(keys[i - 1].second, keys[i].second, f);
        }
    return keys.back().second;
}

float Pick(const glm::vec2& range) {
    return core::Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

// Longest step of a simulation, so that a long pre-run still follows its arcs.
constexpr float kLongestStep = 1.0f / 30.0f;

} // namespace

float LifeCurve::At(float t) const { return Between(keys, t, 1.0f); }

glm::vec4 LifeGradient::At(float t) const { return Between(keys, t, glm::vec4(1.0f)); }

ParticleSystem::ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {}

void ParticleSystem::SetSettings(ParticleSettings settings) {
    settings_ = std::move(settings);
    const auto cap = static_cast<std::size_t>(std::clamp(settings_.maxParticles, 0, kHardCap));
    // Particles are appended at the back, so the newest are cut. Those that stay keep the speed,
    // size and colour they were born with.
    if (particles_.size() > cap)
        particles_.resize(cap);
}

void ParticleSystem::Play() {
    if (!playing_) {
        playing_ = true;
        // A system stopped midway resumes where it was; one that ran to its end starts over.
        if (!settings_.looping && time_ >= settings_.duration)
            time_ = 0.0f;
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // Drops the fraction of a particle saved up. `time_` is kept for Play, and without `clear` the
    // living fly on.
    owed_ = 0.0f;
    if (clear)
        Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) {
        Clear();
        time_ = 0.0f;
        owed_ = 0.0f;
        playing_ = true;
    }
    // Without `restart` a stopped system stays stopped: its particles move but the rate and bursts
    // add none.
    Update(seconds);
}

void ParticleSystem::Update(float seconds) {
    seconds = std::max(seconds, 0.0f);
    while (seconds > 0.0f) {
        const float step = std::min(seconds, kLongestStep);
        Step(step);
        seconds -= step;
    }
}

void ParticleSystem::Spawn() {
    const auto cap = static_cast<std::size_t>(std::clamp(settings_.maxParticles, 0, kHardCap));
    // Particles over the cap are dropped, not put off until there is room.
    if (particles_.size() >= cap)
        return;
    const auto& s = settings_;
    glm::vec3 direction(0, 0, 1), offset(0.0f);
    if (s.shape == EmitterShape::Sphere) {
        // An even z with an even angle spreads directions evenly over the sphere.
        const float z = core::Random::Range(-1.0f, 1.0f), a = core::Random::Range(0.0f, glm::two_pi<float>());
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(a), r * std::sin(a), z};
        // The cube root fills the volume evenly instead of crowding the centre: a draw of 0.125
        // lands at half the radius.
        offset = direction * s.radius * std::cbrt(core::Random::Value());
    } else if (s.shape == EmitterShape::Cone) {
        // The angle is measured from the axis +z, so 90 gives a half sphere.
        const float cosMax = std::cos(glm::radians(std::clamp(s.angle, 0.0f, 180.0f)));
        const float z = core::Random::Range(cosMax, 1.0f),
                    a = core::Random::Range(0.0f, glm::two_pi<float>());
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(a), r * std::sin(a), z};
        // The square root does the same for a disc. Sharing `a` with the direction makes particles
        // lean away from the axis.
        const float spread = s.radius * std::sqrt(core::Random::Value());
        offset = glm::vec3(std::cos(a), std::sin(a), 0.0f) * spread;
    }
    Particle p{};
    p.velocity = direction * Pick(s.speed);
    p.position = offset;
    // Placed once at birth, so a moving emitter leaves these behind. The velocity takes no
    // translation.
    if (s.worldSpace) {
        p.position = glm::vec3(placement_ * glm::vec4(offset, 1.0f));
        p.velocity = glm::mat3(placement_) * p.velocity;
    }
    // Keeps Collect from dividing by zero.
    p.lifetime = std::max(Pick(s.lifetime), 0.001f);
    p.size = Pick(s.size);
    p.rotation = glm::radians(Pick(s.rotation));
    p.spin = glm::radians(Pick(s.spin));
    p.colour = glm::mix(s.colour, s.colour2, core::Random::Value());
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    const auto& s = settings_;
    glm::vec3 pull(0.0f, -9.81f * s.gravity, 0.0f);
    // Gravity points down in the world, so for particles in local space it is turned into the
    // emitter's axes.
    if (!s.worldSpace)
        pull = glm::inverse(glm::mat3(placement_)) * pull;
    // Drag 3 at a step of 1/30 keeps 0.9 of the speed; the floor of 0 stops strong drag from
    // reversing it.
    const float keep = std::max(0.0f, 1.0f - s.drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + pull * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Tested after the movement, so that living particles finish their flight.
    if (!playing_)
        return;
    const float before = time_;
    time_ += dt;
    for (const auto& burst : s.bursts)
        if (burst.time >= before && burst.time < time_)
            Emit(burst.count);
    // Rate 10 adds a third per step of 1/30, so a particle appears about every third step.
    owed_ += s.rate * dt;
    while (owed_ >= 1.0f) {
        owed_ -= 1.0f;
        Spawn();
    }
    if (time_ >= s.duration) {
        if (s.looping && s.duration > 0.0f) {
            time_ = std::fmod(time_, s.duration);
            // With duration 2, a time of 2.01 wraps to 0.01. The next window begins there, so
            // bursts before it are fired now.
            for (const auto& burst : s.bursts)
                if (burst.time < time_)
                    Emit(burst.count);
        } else {
            playing_ = false;
            owed_ = 0.0f;
        }
    }
}

void ParticleSystem::Collect(std::vector<ParticleBatchDraw>& out) const {
    if (particles_.empty())
        return;
    ParticleBatchDraw batch;
    batch.shape = settings_.look;
    batch.additive = settings_.additive;
    batch.particles.reserve(particles_.size());
    for (const auto& p : particles_) {
        const float life = p.age / p.lifetime;
        // Local particles are placed when drawn and so follow the emitter.
        const glm::vec3 at =
            settings_.worldSpace ? p.position : glm::vec3(placement_ * glm::vec4(p.position, 1.0f));
        batch.particles.push_back({at, p.size * settings_.sizeOverLife.At(life),
                                   p.colour * settings_.colourOverLife.At(life), p.rotation});
    }
    out.push_back(std::move(batch));
}

} // namespace engine
