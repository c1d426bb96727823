#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <glm/vec3.hpp>

#include <initializer_list>
#include <string>
#include <vector>

class Spell;

namespace city {
class EmojiController;
}

namespace engine {
class Animator;
class MeshRenderer;
class NavAgent;
} // namespace engine

// The city's first generation of figures: a person on a navigation agent that heads for a point, poses
// there and waits, with its record of tags, health and size. The shipped scenes use the walking figures of
// city/people; these remain for scenes written for them.

namespace city {

/// A person walking on its own navigation agent as a customer, a boss or a manager.
class PeopleController final : public engine::Component {
public:
    enum class Type { Customer = 0, Boss = 1, Manager = 2 };
    enum class AnimationState {
        CrossArms = 1,
        Crouch,
        Dead1,
        Dead2,
        Death1,
        Death2,
        Falling,
        RoboWalk,
        Crying,
        ZombieIdle,
        ZombieWalk,
        HandHips,
        Throw,
        Idle,
        IdleCrossed,
        SexyDance,
        Sitting,
        Run,
        Walk,
        Salut,
    };
    static constexpr float managerWorkTime = 5.0f;
    static constexpr float kArrivalDistance = 3.5f;
    static constexpr float kStuckSpeed = 0.005f;
    static constexpr int kStuckFrames = 501;
    static constexpr double kPoseSeconds = 3;
    static constexpr double kStuckPoseSeconds = 6;
    static constexpr const char* kCallToArms = "call_to_arm";

    void Describe(engine::Fields& fields) override;

    void SetAnimation(AnimationState state);
    void SetAnimation(std::initializer_list<AnimationState> states);
    void SetBoss();
    void SetCustomer();
    void PlayAlmostDead();
    void Reset();
    void ManagerAwake();
    void WalkAnimation();
    void OnTap();
    bool IsSleep() const { return type == Type::Manager && managerWorkTimeLeft < 0; }
    engine::Routine WaitForAnimation(int time);

    Type GetType() const { return type; }
    bool IsIdling() const { return idling; }
    engine::Object* CurrentWaypoint() const { return currentWaypoint.Get(); }
    void SetWaypoint(engine::Object* point) { currentWaypoint = engine::Ref<engine::Object>(point); }
    float ManagerWorkTimeLeft() const { return managerWorkTimeLeft; }
    int DummyFrames() const { return dummyFrames; }
    EmojiController* Emoji() const { return emoji.Get(); }

private:
    void Start() override;
    void Step() override;
    engine::Routine Pose(double seconds);

    Type type = Type::Customer;
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::Animator> animator;
    glm::vec3 previousPosition{0};
    engine::Ref<EmojiController> emoji;
    engine::Ref<engine::Object> currentWaypoint;
    bool idling = false;
    int dummyFrames = 0;
    float walkSpeed = 1;
    float walkAcceleration = 1;
    Spell* spell = nullptr;
    float managerWorkTimeLeft = 0;
    float defaultAgentSpeed = 0;
};

/// The record of an older person: where it belongs, its tags, the taps it takes and its size.
class Humanoid final : public engine::Component {
public:
    enum class Alignment { Neutral = 0, Fantasy = 1, Apocalypse = 2, Common = 3, Boss = 4 };
    enum class ClickResponse { Nothing = 0, MoneyBlow = 1, MoneyHit = 2, Awake = 3 };
    static constexpr int kAlmostDeadHealth = 7;
    static constexpr float kShrinkPerTap = 0.025f;
    static constexpr float kBossScale = 2;

    void Describe(engine::Fields& fields) override;

    void Init();
    bool HasTag(const std::string& tag) const;
    bool IsManager() const { return isManager; }
    ClickResponse Clicked();
    void Tap();
    bool Die() const { return health <= 0; }
    void Live();
    void BossLive();
    void Go() {}

    int Health() const { return health; }
    float Scale() const { return scale; }

private:
    void Start() override { Init(); }

    Alignment alignment = Alignment::Apocalypse;
    std::vector<std::string> tags;
    int health = 1;
    float scale = 1;
    engine::Ref<PeopleController> pc;
    bool IsHappy = false;
    bool isManager = false;
};

/// A robber of the older figures; it does nothing.
class RobberHuman final : public engine::Component {};

/// A big spender of the older figures; it does nothing.
class BigFishHuman final : public engine::Component {};

/// Collects the meshes below it when enabled, for a fall that was never drawn.
class FallAnimation final : public engine::Component {
public:
    const std::vector<engine::MeshRenderer*>& FallAnimatedObject() const { return fallAnimatedObject_; }

private:
    void OnEnable() override;

    std::vector<engine::MeshRenderer*> fallAnimatedObject_;
};

} // namespace city
