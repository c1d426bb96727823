#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class Animator;
} // namespace engine

namespace city {

class MainController;

/// Plays a sound effect of the city, at a pitch from 0.9 to 1.1 when asked.
void PlayCitySound(const std::string& id, bool randomPitch = true);

/// The states a figure's animator plays, by name.
enum class HumanAnimationState {
    Idle,
    IdleCrossed,
    IdleZombie,
    Walk,
    WalkHappy,
    WalkZombie,
    Run,
    Throw,
    Salut,
    Dance,
    DanceSexy,
    male_emotion_happy,
};
const char* StateName(HumanAnimationState state);

/// The animator of one figure model, with a head that turns smoothly towards what it looks at.
class HumanAnimation final : public engine::Component {
public:
    /// Weight per second gained while turning towards a target and lost while turning away.
    static constexpr float kLookInPerSecond = 1.0f;
    static constexpr float kLookOutPerSecond = 2.0f;

    void Play(HumanAnimationState state);
    /// Looks at the target; while another is held it waits its turn, replacing any earlier one waiting.
    void Look(engine::Object& target);
    void StopLook();

    float LookWeight() const { return _lookWeight; }
    engine::Object* LookTarget() const { return _lookTarget.Get(); }
    engine::Object* NextLookTarget() const { return _nextLookTarget.Get(); }
    bool IsRamping() const { return ramp.Running(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateStep() override;
    engine::Routine RampUp();
    engine::Routine RampDown();
    void StartRamp(bool up);

    engine::Animator* _anim = nullptr;
    engine::Ref<engine::Object> _lookTarget;
    engine::Ref<engine::Object> _nextLookTarget;
    float _lookWeight = 0.0f;
    engine::RoutineHandle ramp;
};

/// Chooses a figure's idle variant: each time its animator enters an idle state, the animator's
/// "IdleAnimationIndex" becomes a random whole number from the lower bound up to, not including, the upper.
class RandomIdleAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("MinRandValueAnimation", MinRandValueAnimation)("MaxRandValueAnimation",
                                                               MaxRandValueAnimation);
    }

    int MinRandValueAnimation = 1;
    int MaxRandValueAnimation = 2;

private:
    void Start() override;
};

/// The emoji animations by id, as a data asset; the bubble's animator holds the real ones, so a lookup here
/// finds nothing.
struct EmojiesData {
    struct Data {
        std::string animation;
        std::string id;
    };
    std::vector<Data> _emojies;
    Data GetEmoji(const std::string&) const { return {}; }
};

/// The speech bubble over a figure's head: shows one emotion at a time and always faces the screen.
class EmojiController final : public engine::Component {
public:
    static constexpr const char* EMO_ANGRY = "angry";
    static constexpr const char* EMO_SAD = "sad";
    static constexpr const char* EMO_HAPPY = "happy";
    static constexpr const char* EMO_NOTHAPPY = "nothappy";
    static constexpr const char* EMO_LAUGHT = "laught";
    static constexpr const char* EMO_BUY = "buy";
    static constexpr const char* EMO_CRY = "cry";
    static constexpr const char* EMO_SLEEP = "sleep";
    static constexpr const char* EMO_SLEEP2 = "sleep2";
    static constexpr const char* EMO_MONEY = "money";
    static constexpr const char* EMO_DIAMOND = "diamond";
    static constexpr const char* EMO_NO_ENERGY = "noenergy";
    static constexpr const char* EMO_SKILL_BUILD = "build";
    static constexpr const char* EMO_SKILL_SELLOUT = "sellout";
    static constexpr const char* EMO_SKILL_PROFITUP = "profitup";
    static constexpr const char* EMO_SKILL_CLICK = "click";
    static constexpr const char* EMO_SKILL_NOT_AVAILABLE = "notavailable";
    static constexpr const char* EMO_SKILL_TRAP = "trap";
    static constexpr const char* EMO_TRAPPED = "trapped";
    static constexpr const char* EMO_QUEST = "quest";
    static constexpr const char* EMO_QUEST_COMPLETE = "quest_complete";

    void Describe(engine::Fields& fields) override { fields("bubble", _bubble); }

    /// Seconds a passing feeling stays in the bubble; a skill's, a quest's or a trap's stays until stopped.
    static constexpr double kPassingSeconds = 2.5;

    void DoEmotion(const std::string& id);
    void StopEmotion() { DoEmotion("stop"); }
    /// The last trigger sent, for views and checks that ask what the figure shows.
    const std::string& LastEmotion() const { return last; }
    /// The picture file the bubble shows for an emotion, empty for one it does not know.
    static std::string GlyphOf(const std::string& id);
    /// Whether the bubble is up now.
    bool IsShowing() const;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateStep() override;
    void ShowGlyph(const std::string& id);
    engine::Routine HideLater();

    engine::Ref<engine::Object> _bubble;
    engine::Animator* _animator = nullptr;
    engine::Ref<engine::Object> _mainCamera;
    std::string last;
    engine::RoutineHandle hiding;
};

/// The base of every figure in the city: its pooled model, bubble, tap gate, flags and the hooks the concrete
/// figures fill in.
class BasicHuman : public engine::Component {
public:
    static constexpr int64_t tapDelayMS = 350;

    const std::string& Alignment() const { return _alignment; }
    void SetAlignment(const std::string& id) { _alignment = id; }
    bool IsAlive() const { return _isAlive; }
    void SetIsAlive(bool alive) { _isAlive = alive; }

    void Tap() { OnTap(); }
    void SetTapDelay(int64_t ms) { _tapDelay = ms; }
    void TapTimestamp();
    bool IsTapReady() const;

    void SetDiamondMan();
    bool IsDiamondMan() const { return _isDiamondMan; }
    void SetTrapped(bool value);
    bool IsTrapped() const { return _isTrapped; }
    void Spawned();

    void PreShopZoneEnter(const std::string& id) { OnPreShowZoneEnter(id); }
    void ShopEnter(const std::string& id) { OnShopEnter(id); }
    void PreShopZoneExit(const std::string& id) { OnPreShopZoneExit(id); }
    void ShopExit(const std::string& id) { OnShopExit(id); }

    void SetAnimation(HumanAnimationState state);
    void SetAnimationRandom(std::initializer_list<HumanAnimationState> states);
    engine::Routine PlayAnimationAndThen(HumanAnimationState state, float delay, HumanAnimationState after);
    void Look(engine::Object& target);
    void StopLook();
    void RotateTo(engine::Object& target);
    glm::vec3 GetTopBoundBox() const;
    /// Where the figure stands on screen, in pixels with y up.
    glm::vec3 ScreenPosition() const;

    void DoEmotion(const std::string& id);
    void DoEmotion(std::initializer_list<const char*> ids);
    void StopEmotion();
    void DoSadEmotion();
    void DoDiamondEmotion();
    void DoBuyEmotion(const std::string& currency);
    void DoSkillClickEmotion();
    void DoSkillSelloutEmotion();
    void DoSkillTrapEmotion();
    void DoSkillProfitupEmotion();
    void DoSkillNotAvailableEmotion();
    void DoSleepEmotion();
    void DoSkillBuildEmotion();
    void DoMoneyEmotion();
    void DoHappeEmotion();

    virtual void SetHumanModel(engine::Object* model);
    virtual void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }
    virtual void Stop();
    virtual void Despawn();
    virtual bool IsReadyToBuy() const { return false; }
    /// True from the start of the despawn sequence until the next spawn: the figure has left.
    bool IsDespawning() const { return despawning; }

    engine::Object* Model() const { return _modelHuman.Get(); }
    EmojiController* Emoji() const { return _emoji.Get(); }
    HumanAnimation* Animation() const { return _animator.Get(); }

protected:
    void Wake() override;
    void OnDisable() override;
    void Step() override { OnUpdate(); }

    virtual void OnUpdate() {}
    virtual void OnTap() {}
    virtual void OnSpawned() {}
    virtual void OnPreShowZoneEnter(const std::string&) {}
    virtual void OnShopEnter(const std::string&) {}
    virtual void OnPreShopZoneExit(const std::string&) {}
    virtual void OnShopExit(const std::string&) {}
    virtual void OnTrapStateChanged(bool) { _isTrapped = false; }
    virtual void ResetHuman() { StopAllRoutines(); }
    virtual void DespawnMainObject() {}

    MainController* Main() const;
    /// Runs one of the figure's own timed routines; a new spawn, a trap or a despawn ends them all.
    void RunOwn(engine::Routine routine) { Run(std::move(routine)); }

    float _speed = 3.5f;
    bool _isTrapped = false;

private:
    engine::Routine DespawnSequence();

    std::string _alignment;
    bool _isAlive = false;
    engine::Ref<EmojiController> _emoji;
    engine::Ref<HumanAnimation> _animator;
    engine::Ref<engine::Object> _modelHuman;
    bool _isDiamondMan = false;
    bool despawning = false;
    int64_t lastTapTimestamp = 0;
    int64_t _tapDelay = tapDelayMS;
};

/// A shop's volume, or the zone in front of it, that tells figures when they come and go.
class ShopTrigger final : public engine::Component, public engine::TriggerReceiver {
public:
    void Describe(engine::Fields& fields) override {
        fields("businessID", businessID)("isPreZone", isPreZone);
    }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    const std::string& BusinessID() const { return businessID; }
    bool IsPreZone() const { return isPreZone; }

private:
    static BasicHuman* FigureOf(engine::Collider& other);
    static BasicHuman* LiveFigureOf(engine::Collider& other);

    std::string businessID;
    bool isPreZone = false;
};

/// Names the figure that a collider on another object stands for.
class CustomerTrigger final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("human", _humanScript); }
    BasicHuman* GetHuman() const;

private:
    engine::Ref<engine::Object> _humanScript;
};

/// The active object tagged "MainCamera", kept in `cache` until it goes: a search of the whole city made
/// by every figure every frame would cost more than the rest of the frame's step.
engine::Object* MainCameraObject(engine::World& world, engine::Ref<engine::Object>& cache);

/// Grows a figure's tap box with its distance from the camera, so that far figures stay easy to hit.
class ColliderSizeControllerCharacters final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    static glm::vec3 SizeFor(const glm::vec3& kept, float distanceSquared, float minDistance,
                             float maxDistance, float minScale, float maxScale);

private:
    void Wake() override;
    void Start() override;
    engine::Routine Check();

    int TimeToCheckSize = 1;
    float minimumDistance = 1;
    float maximumDistance = 1000;
    float minimumDistanceScale = 1;
    float maximumDistanceScale = 4;
    glm::vec3 kept{1.0f};
    engine::Ref<engine::Object> camera_;
};

} // namespace city
