#pragma once

#include "engine/render/render_list.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A value over a particle's life (0 at birth, 1 at death), straight between keys; no keys reads 1.
struct LifeCurve {
    std::vector<std::pair<float, float>> keys;
    float At(float t) const;
};

/// A colour over a particle's life, straight between keys; no keys reads opaque white.
struct LifeGradient {
    std::vector<std::pair<float, glm::vec4>> keys;
    glm::vec4 At(float t) const;
};

/// A number of particles let out at once, `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

enum class EmitterShape { Point, Sphere, Cone };

/// How a particle system emits and moves its particles; ranges are picked at random within per particle.
struct ParticleSettings {
    float duration = 1.0f;
    bool looping = true;
    bool playOnStart = true;
    float rate = 10.0f;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;
    glm::vec2 lifetime{1.0f, 1.0f};
    glm::vec2 speed{2.0f, 2.0f};
    glm::vec2 size{0.3f, 0.3f};
    /// Starting turn and turning speed of a particle, in degrees and degrees a second.
    glm::vec2 rotation{0.0f, 0.0f};
    glm::vec2 spin{0.0f, 0.0f};
    /// Each particle starts with a colour between these two.
    glm::vec4 colour{1.0f};
    glm::vec4 colour2{1.0f};
    /// Multiples of the pull of 9.81 units a second squared, downwards.
    float gravity = 0.0f;
    /// Fraction of its speed a particle loses each second.
    float drag = 0.0f;
    EmitterShape shape = EmitterShape::Cone;
    /// Half the opening of the cone in degrees, and the radius particles start within.
    float angle = 25.0f;
    float radius = 0.0f;
    /// Particles stay where they were let out (true), or move along with the emitter.
    bool worldSpace = true;
    LifeCurve sizeOverLife;
    LifeGradient colourOverLife;
    ParticleShape look = ParticleShape::Disc;
    bool additive = false;
};

/// The live particles of one emitter, stepped on the CPU; it emits along its placement's +z.
class ParticleSystem {
public:
    /// No system holds more live particles than this, whatever its settings ask.
    static constexpr int kHardCap = 5000;

    explicit ParticleSystem(ParticleSettings settings = {});

    const ParticleSettings& Settings() const { return settings_; }
    void SetSettings(ParticleSettings settings);

    /// Where the emitter is; particles let out from now on start from here.
    void SetPlacement(const glm::mat4& placement) { placement_ = placement; }

    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    /// Lets out `count` particles at once, within the cap, playing or not.
    void Emit(int count);
    /// Runs the system on for `seconds` at once; `restart` first clears it and starts it from the beginning.
    void Simulate(float seconds, bool restart);
    /// One frame of `seconds`.
    void Update(float seconds);

    bool IsPlaying() const { return playing_; }
    /// Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int Count() const { return static_cast<int>(particles_.size()); }
    float Time() const { return time_; }

    /// Appends the live particles as drawn this frame.
    void Collect(std::vector<ParticleBatchDraw>& out) const;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
        glm::vec4 colour;
    };

    void Step(float dt);
    void Spawn();

    ParticleSettings settings_;
    glm::mat4 placement_{1.0f};
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float owed_ = 0.0f;
};

/// Reads particle files, each one system's settings, and keeps them once loaded.
///
///     <particles duration="1" looping="0" rate="0" max="300" lifetime="0.8 1.4" speed="6 10"
///                size="0.3" gravity="1.5" shape="cone" angle="30" colour="#ffd34d" colour2="#fff1a8">
///       <burst time="0" count="40"/>
///       <size t="0" value="1"/> <size t="1" value="0"/>
///       <colour t="0.7" value="#ffffffff"/> <colour t="1" value="#ffffff00"/>
///     </particles>
///
/// Other fields: play (on start), rotation, spin, drag, radius, world, look ("disc" or "square"), additive.
class ParticleLibrary {
public:
    explicit ParticleLibrary(std::filesystem::path folder);
    /// The settings of `folder`/NAME.xml, read on first use; throws RenderLoadError.
    const ParticleSettings& Get(std::string_view name);
    static ParticleSettings Parse(std::string_view text, const std::string& file);

private:
    std::filesystem::path folder_;
    std::map<std::string, ParticleSettings, std::less<>> loaded_;
};

} // namespace engine
