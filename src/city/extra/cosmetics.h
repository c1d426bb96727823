#pragma once

#include "city/effects/rotate_tween.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Image;
class Label;
class MeshRenderer;
class Particles;
class RectTransform;
class ShadowProjectorManager;
} // namespace engine

// Small components for looks that no shipped scene carries; the engine runs them on the objects they sit on.

namespace city {

/// A hit flash that fades, and an outline that pulses for a while, on the object's model.
class HitObjectEffect final : public engine::Component, public engine::TriggerReceiver {
public:
    static constexpr float kHitFlash = 500;
    static constexpr float kOutlineWidth = 0.03f;
    static constexpr float kPulsesPerSecond = 5;

    void Describe(engine::Fields& fields) override;
    /// The shader's two values: the flash, 500 at a hit and 0 at rest, and the outline's width.
    float HitTime() const { return hitTimeShown_; }
    float OutlineWidth() const { return outlineWidth_; }
    bool CanPingPong() const { return CanPingPong_; }
    /// A hit by a press on the object.
    void Press();
    /// A hit by something touching the object.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Start() override;
    void Step() override;
    void SetHitTime(float value);
    engine::Routine Outline();

    bool UsePingPong = false;
    int MaskClick = 100;
    float TimePingPongSet = 3;
    float hitTime = 0;
    float TimePingPong = 3;
    bool CanPingPong_ = false;
    float hitTimeShown_ = 0;
    float outlineWidth_ = 0;
    engine::Ref<engine::MeshRenderer> mat;
    engine::Colour restTint_;
    engine::RoutineHandle outline_;
};

/// A speedometer needle with its percent text, swung to a percent by Animate.
class SpeedMeterRotation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Animate(float currentPercent, std::function<void()> callback);
    float CurrentPercent() const { return _currentPercentFloat; }

private:
    void Wake() override;
    void OnTurned(float percent);

    engine::Ref<engine::RectTransform> _pivotArrowImage;
    engine::Ref<engine::Label> _textPercent;
    float _currentPercentFloat = 0;
    engine::RotateMode _modeR = engine::RotateMode::Fast;
    float _duration = 1;
    float _durationPunch = 0;
    float _elasticity = 0;
    float _durationShake = 0.3f;
    int _vibrato = 10;
    int _randomShake = 90;
    float _minAngle = 90;
    float _maxAngle = 270;
    float _minPercent = 0;
    float _maxPercent = 100;
    float _shakeDir = 5;
    engine::Ref<engine::Animator> _animator;
    std::function<void()> _callback;
};

/// A rotation that never came to be: it does nothing.
class RotationPingPong final : public engine::Component {};

/// Swings a picture's colour between two colours.
class Color2DSpritePingPong final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("startColor", _startColor)("endColor", _endColor)("speed", _speed);
    }

private:
    void Start() override;
    void Step() override;

    engine::Colour _startColor{1, 1, 1, 1};
    engine::Colour _endColor{1, 1, 1, 1};
    float _speed = 1;
    engine::Ref<engine::Image> image_;
};

/// A bubble that pops up a little after it is shown, but only when a new set of daily quests can be taken.
class BubbleAnimation final : public engine::Component {
public:
    static constexpr float kDelay = 2;
    static constexpr float kGrowSeconds = 0.5f;

    void Describe(engine::Fields& fields) override { fields("animTime", _animTime); }

private:
    void OnEnable() override;

    float _animTime = 1;
};

/// Breathes: grows to 1.15 and back for ever.
class x3AnimationMono final : public engine::Component {
public:
    static constexpr float kScale = 1.15f;
    static constexpr float kSeconds = 2;

private:
    void Start() override;
};

/// Puts a particle effect in front of the main camera while enabled.
class ParticleAddOnCame final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    engine::Object* Instance() const { return ParticleObject.Get(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 PositionParticle{0};
    glm::vec3 RotationParticle{0};
    engine::Prefab particle;
    bool DestroyParticleOnDisable = true;
    engine::Ref<engine::Object> ParticleObject;
};

/// Removes its object once its particles have all died.
class DestroyParticleAfterDone final : public engine::Component {
private:
    void Start() override;
    void Step() override;

    engine::Ref<engine::Particles> system_;
};

/// Sets the render queues of its object's materials when it wakes, entry i for material i.
class RenderQueue final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("queues", m_queues); }

private:
    void Wake() override;

    std::vector<int> m_queues{3000};
};

/// Registers a surface with the scene's shadow projector manager, found by its object's tag.
class AddShadowReceiver final : public engine::Component {
public:
    static constexpr const char* kDefaultTag = "ShadowProjectorManager";

    void Describe(engine::Fields& fields) override { fields("receiver", receiver)("tag", tag); }

private:
    void Wake() override;

    engine::Ref<engine::Object> receiver;
    std::string tag = kDefaultTag;
    engine::Ref<engine::Object> managerObject;
    engine::Ref<engine::ShadowProjectorManager> manager;
};

} // namespace city
