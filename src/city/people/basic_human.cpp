/*
 * Dresses, animates and retires the figures that walk the city. Once a model is attached,
 * animation, look and emotion calls pass through BasicHuman to the model's HumanAnimation and the
 * figure's EmojiController. Shop volumes report comings and goings to the same figure until
 * Despawn raises a flag that makes them ignore it. The despawn sequence then returns the model at
 * the end of the frame and lets the figure itself go a frame later. Models, bubbles and cameras
 * are held by reference handles that are checked at each use, since any of them may be absent.
 */
#include "city/people/basic_human.h"

#include "city/main_controller.h"
#include "city/sound_player.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_components.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "state/delta_time.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace city {

// The names stand in the order of the enum, and the state's number is the index: Walk is 3 and
// gives "Walk". A new state needs its name at the same position, because the index is not
// range-checked.
const char* StateName(HumanAnimationState state) {
    static constexpr const char* kNames[] = {"Idle",      "IdleCrossed", "IdleZombie", "Walk",
                                             "WalkHappy", "WalkZombie",  "Run",        "Throw",
                                             "Salut",     "Dance",       "DanceSexy",  "male_emotion_happy"};
    return kNames[static_cast<int>(state)];
}

namespace {

// Takes the camera's viewing direction instead of the direction to the camera, so all bubbles lie
// parallel to the screen wherever their figures stand. A forward vector of almost no length cannot
// be normalized and gives the identity rotation.
glm::quat FacingCamera(const engine::Object& camera) {
    glm::vec3 forward = camera.GetTransform().Forward();
    if (glm::length(forward) < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    return glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0));
}

} // namespace

// The animator is looked up again as long as it is null, so a call made before OnEnable still
// works. With no animator on the object the call does nothing.
void HumanAnimation::Play(HumanAnimationState state) {
    if (!_anim)
        _anim = GetObject().GetComponent<engine::Animator>();
    if (_anim)
        _anim->Play(StateName(state));
}

void RandomIdleAnimation::Start() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator)
        return;
    Follow(animator->OnStateEntered, [this, animator](const std::string& state) {
        // The prefix covers Idle, IdleCrossed and IdleZombie. With the default bounds 1 and 2 the
        // index is 1 each time, since the upper bound is left out; raise it to 3 to get 1 or 2.
        if (state.starts_with("Idle"))
            animator->SetInteger("IdleAnimationIndex",
                                 core::Random::Range(MinRandValueAnimation, MaxRandValueAnimation));
    });
}

// A second target does not interrupt the first. If it arrives during the turn towards the first,
// RampUp starts the turn away when it finishes; if the first is already fully held, the second
// waits until StopLook.
void HumanAnimation::Look(engine::Object& target) {
    if (!_lookTarget) {
        _lookTarget = engine::Ref<engine::Object>(target);
        StartRamp(true);
    } else {
        _nextLookTarget = engine::Ref<engine::Object>(target);
    }
}

// Keeps the target while the weight falls, so the head eases back instead of snapping. A waiting
// target is not dropped: RampDown turns to it once the weight reaches 0.
void HumanAnimation::StopLook() {
    if (_lookTarget)
        StartRamp(false);
}

void HumanAnimation::StartRamp(bool up) {
    // One ramp at a time: turning away ends a turn towards that is still under way.
    Stop(ramp);
    // A disabled figure gets no ramp, so the weight stays where it is until a later ramp starts.
    if (IsActiveAndEnabled())
        ramp = Run(up ? RampUp() : RampDown());
}

// Starts from the present weight, not from 0, so a turn resumed halfway does not jump. A full turn
// takes one second. The cap matters on long frames: 0.9 plus a 0.3 second frame gives 1.0, not
// 1.2.
engine::Routine HumanAnimation::RampUp() {
    while (_lookWeight < 1.0f) {
        co_await engine::NextFrame();
        _lookWeight = std::min(1.0f, _lookWeight + static_cast<float>(Time().delta) * kLookInPerSecond);
    }
    if (_nextLookTarget)
        StartRamp(false);
}

engine::Routine HumanAnimation::RampDown() {
    while (_lookWeight > 0.0f) {
        co_await engine::NextFrame();
        _lookWeight = std::max(0.0f, _lookWeight - static_cast<float>(Time().delta) * kLookOutPerSecond);
    }
    // The old target has to be cleared before Look is called, or Look would put the next one back
    // in the queue instead of turning to it. The queue is emptied first for the same reason: a
    // target left there would make RampUp turn away again.
    _lookTarget.Reset();
    if (engine::Object* next = _nextLookTarget.Get()) {
        _nextLookTarget.Reset();
        Look(*next);
    }
}

void HumanAnimation::OnEnable() {
    if (!_anim)
        _anim = GetObject().GetComponent<engine::Animator>();
}

void HumanAnimation::OnDisable() {
    // A model going back to the pool comes out of it looking straight ahead.
    _lookTarget.Reset();
    _nextLookTarget.Reset();
    _lookWeight = 0.0f;
}

void HumanAnimation::LateStep() {
    if (!_anim)
        return;
    engine::Object* target = _lookTarget.Get();
    // A target that no longer exists forces the weight to 0. The position is sent again each time,
    // so the head follows a target that moves.
    _anim->SetLookAtWeight(target ? _lookWeight : 0.0f);
    if (target)
        _anim->SetLookAtPosition(target->GetTransform().Position());
}

// Turns a known id into a path, such as "happy" into "emoji/happy.svg". The "buy_" ids are spelled
// out because DoBuyEmotion builds them from a currency. "stop" is not listed, and its empty result
// is what closes the bubble.
std::string EmojiController::GlyphOf(const std::string& id) {
    static const std::set<std::string> kKnown = {EMO_ANGRY,         EMO_SAD,
                                                 EMO_HAPPY,         EMO_NOTHAPPY,
                                                 EMO_LAUGHT,        EMO_CRY,
                                                 EMO_SLEEP,         EMO_SLEEP2,
                                                 EMO_MONEY,         EMO_DIAMOND,
                                                 EMO_NO_ENERGY,     EMO_SKILL_BUILD,
                                                 EMO_SKILL_SELLOUT, EMO_SKILL_PROFITUP,
                                                 EMO_SKILL_CLICK,   EMO_SKILL_NOT_AVAILABLE,
                                                 EMO_SKILL_TRAP,    EMO_TRAPPED,
                                                 EMO_QUEST,         EMO_QUEST_COMPLETE,
                                                 "buy_usd",         "buy_coin",
                                                 "buy_cap"};
    return kKnown.count(id) ? "emoji/" + id + ".svg" : std::string();
}

// The id is remembered even when nothing can show it. A bubble animator takes over the whole
// display; ShowGlyph and its timer serve only figures without one.
void EmojiController::DoEmotion(const std::string& id) {
    last = id;
    if (_animator)
        _animator->SetTrigger(id);
    else
        ShowGlyph(id);
}

bool EmojiController::IsShowing() const {
    engine::Object* bubble = _bubble.Get();
    return bubble && bubble->ActiveInHierarchy();
}

void EmojiController::ShowGlyph(const std::string& id) {
    engine::Object* bubble = _bubble.Get();
    if (!bubble)
        return;
    // Ends the timer of the previous emotion. Otherwise a feeling shown 2 seconds after another
    // would be hidden half a second later by the first one's 2.5 second timer.
    Stop(hiding);
    const std::string glyph = GlyphOf(id);
    bubble->SetActive(!glyph.empty());
    if (glyph.empty())
        return;
    if (auto* picture = bubble->GetComponentInChildren<engine::Billboard>(engine::Include::Inactive))
        picture->SetImage(glyph);
    // These stay up until another emotion, a stop or the disabling of the figure. An emotion that
    // should linger has to be added here as well as in GlyphOf.
    static const std::set<std::string> kLasting = {
        EMO_SKILL_SELLOUT,       EMO_SKILL_PROFITUP, EMO_SKILL_CLICK, EMO_SKILL_TRAP,
        EMO_SKILL_NOT_AVAILABLE, EMO_SKILL_BUILD,    EMO_TRAPPED,     EMO_QUEST,
        EMO_QUEST_COMPLETE,      EMO_NO_ENERGY,      EMO_SLEEP,       EMO_SLEEP2};
    if (!kLasting.count(id) && IsActiveAndEnabled())
        hiding = Run(HideLater());
}

engine::Routine EmojiController::HideLater() {
    co_await engine::Seconds(kPassingSeconds);
    if (engine::Object* bubble = _bubble.Get())
        bubble->SetActive(false);
}

void EmojiController::OnDisable() {
    // A figure taken from the pool again starts with an empty bubble.
    if (engine::Object* bubble = _bubble.Get())
        bubble->SetActive(false);
    last.clear();
}

void EmojiController::Start() { _animator = GetObject().GetComponent<engine::Animator>(); }

// The camera is looked up at each enabling, so a reused figure picks up the camera of that moment,
// not the one from its earlier life.
void EmojiController::OnEnable() {
    _mainCamera = engine::Ref<engine::Object>(GetWorld().FindWithTag("MainCamera"));
}

// Set anew every frame because the bubble hangs on a figure that turns as it walks and would
// otherwise turn with it.
void EmojiController::LateStep() {
    engine::Object* bubble = _bubble.Get();
    engine::Object* camera = _mainCamera.Get();
    if (bubble && camera)
        bubble->GetTransform().SetRotation(FacingCamera(*camera));
}

void BasicHuman::Wake() {
    // Only active objects are visited, so a bubble controller on an inactive child is not found
    // and the emotion calls then do nothing.
    GetObject().Visit(engine::Include::ActiveOnly, [this](const engine::Object& object) {
        if (auto* emoji = object.GetComponent<EmojiController>()) {
            _emoji = engine::Ref<EmojiController>(emoji);
            return false;
        }
        return true;
    });
    ResetHuman();
}

// An override has to call this version, or the figure's routines and its diamond mark would
// outlive the disabling.
void BasicHuman::OnDisable() {
    StopAllRoutines();
    _isDiamondMan = false;
}

MainController* BasicHuman::Main() const { return MainController::Instance(); }

void BasicHuman::TapTimestamp() { lastTapTimestamp = DeltaTime::TimeStampMS(); }

// The gap must be longer than the delay: with the default of 350, a tap after 350 ms is refused
// and one after 351 ms accepted. Asking does not record the tap; the caller does that with
// TapTimestamp.
bool BasicHuman::IsTapReady() const { return DeltaTime::TimeStampMS() - lastTapTimestamp > _tapDelay; }

void BasicHuman::SetDiamondMan() {
    _isDiamondMan = true;
    _tapDelay = 500;
}

// The flag is written before the hook runs, so an override sees the new value and has the last
// word on it. The base hook clears the flag, so after this call a figure is trapped only where an
// override lets it be.
void BasicHuman::SetTrapped(bool value) {
    _isTrapped = value;
    OnTrapStateChanged(value);
}

// Old routines are stopped before the hook, because stopping them afterwards would also end those
// OnSpawned has just started. The flag is lowered first too, so shop triggers count the figure
// again.
void BasicHuman::Spawned() {
    StopAllRoutines();
    despawning = false;
    OnSpawned();
}

// A null model is logged and leaves the earlier one in place. Position and rotation are reset so
// the model sits exactly on the figure. A model with neither wrapper nor animator leaves _animator
// empty, and SetAnimation then logs an error.
void BasicHuman::SetHumanModel(engine::Object* model) {
    if (!model) {
        core::Log::Error("BASIC HUMAN: Model is null! {}", GetObject().Name());
        return;
    }
    _modelHuman = engine::Ref<engine::Object>(*model);
    model->SetParent(&GetObject(), false);
    model->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    model->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    HumanAnimation* animation = model->GetComponent<HumanAnimation>();
    // A plain figure prefab gets its animation wrapper the first time it is worn.
    if (!animation && model->GetComponent<engine::Animator>())
        animation = &model->AddComponent<HumanAnimation>();
    _animator = engine::Ref<HumanAnimation>(animation);
}

void BasicHuman::SetAnimation(HumanAnimationState state) {
    if (HumanAnimation* animation = _animator.Get())
        animation->Play(state);
    else
        core::Log::Error("Basic Human: Animator not found!{}", GetObject().Name());
}

// The list must not be empty, since the pick is dereferenced unchecked. Three states give a pick
// of 0, 1 or 2.
void BasicHuman::SetAnimationRandom(std::initializer_list<HumanAnimationState> states) {
    const int pick = core::Random::Range(0, static_cast<int>(states.size()));
    SetAnimation(*(states.begin() + pick));
}

// The second animation starts after the delay whatever has been played in between. Run through
// RunOwn, the routine ends with the figure's others, and the second animation then never comes.
engine::Routine BasicHuman::PlayAnimationAndThen(HumanAnimationState state, float delay,
                                                 HumanAnimationState after) {
    SetAnimation(state);
    co_await engine::Seconds(delay);
    SetAnimation(after);
}

void BasicHuman::Look(engine::Object& target) {
    if (HumanAnimation* animation = _animator.Get())
        animation->Look(target);
}

void BasicHuman::StopLook() {
    if (HumanAnimation* animation = _animator.Get())
        animation->StopLook();
}

// Aims at where the target stands at the time of the call and does not follow it afterwards. At
// almost no distance there is no direction to turn to, so the rotation stays as it is.
void BasicHuman::RotateTo(engine::Object& target) {
    engine::Transform& own = GetTransform();
    glm::vec3 to = target.GetTransform().Position() - own.Position();
    if (glm::length(to) < 1e-4f)
        return;
    const glm::quat from = own.Rotation();
    const glm::quat end = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
    // Shared by the two callbacks below, which go on running after this method has returned; a
    // local variable would be gone by then.
    auto progress = std::make_shared<float>(0.0f);
    engine::Tweens::To(
        *this, [progress] { return *progress; },
        [this, progress, from, end](float t) {
            *progress = t;
            GetTransform().SetRotation(glm::slerp(from, end, t));
        },
        1.0f, 1.0f);
}

// Uses the first mesh with non-empty bounds, not the union of all of them. A centre at height 1
// and a size of 2 give a top at height 2. Without such a mesh the answer is the world origin.
glm::vec3 BasicHuman::GetTopBoundBox() const {
    for (auto* mesh : GetObject().GetComponentsInChildren<engine::MeshRenderer>(engine::Include::Inactive)) {
        engine::Bounds bounds = mesh->WorldBounds();
        if (bounds.IsEmpty())
            continue;
        glm::vec3 top = bounds.Centre();
        top.y += bounds.Size().y * 0.5f;
        return top;
    }
    return glm::vec3(0.0f);
}

// Without a main camera the answer is zero, which a caller cannot tell from a point in the corner
// of the screen.
glm::vec3 BasicHuman::ScreenPosition() const {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    return camera ? camera->WorldToScreenPoint(GetTransform().Position()) : glm::vec3(0.0f);
}

void PlayCitySound(const std::string& id, bool randomPitch) {
    if (auto* sound = SoundPlayController::Instance())
        sound->Play(id, randomPitch);
}

void BasicHuman::DoEmotion(const std::string& id) {
    if (EmojiController* emoji = _emoji.Get())
        emoji->DoEmotion(id);
}

void BasicHuman::DoEmotion(std::initializer_list<const char*> ids) {
    DoEmotion(std::string(*(ids.begin() + core::Random::Range(0, static_cast<int>(ids.size())))));
}

void BasicHuman::StopEmotion() {
    if (EmojiController* emoji = _emoji.Get())
        emoji->StopEmotion();
}

void BasicHuman::DoSadEmotion() {
    DoEmotion({EmojiController::EMO_SAD, EmojiController::EMO_ANGRY, EmojiController::EMO_NOTHAPPY});
}
void BasicHuman::DoDiamondEmotion() { DoEmotion(EmojiController::EMO_DIAMOND); }
// "usd" becomes "buy_usd". On a bubble without an animator, a currency that GlyphOf does not list
// hides the bubble.
void BasicHuman::DoBuyEmotion(const std::string& currency) {
    DoEmotion(std::string(EmojiController::EMO_BUY) + "_" + currency);
}
// The braces pick the initializer_list overload. Without it, two char pointers could be read as
// the begin and end of a std::string.
void BasicHuman::DoSleepEmotion() { DoEmotion({EmojiController::EMO_SLEEP, EmojiController::EMO_SLEEP2}); }
void BasicHuman::DoSkillBuildEmotion() { DoEmotion(EmojiController::EMO_SKILL_BUILD); }
void BasicHuman::DoMoneyEmotion() { DoEmotion(EmojiController::EMO_MONEY); }
void BasicHuman::DoHappeEmotion() { DoEmotion({EmojiController::EMO_HAPPY, EmojiController::EMO_LAUGHT}); }
void BasicHuman::DoSkillClickEmotion() { DoEmotion(EmojiController::EMO_SKILL_CLICK); }
void BasicHuman::DoSkillSelloutEmotion() { DoEmotion(EmojiController::EMO_SKILL_SELLOUT); }
void BasicHuman::DoSkillTrapEmotion() { DoEmotion(EmojiController::EMO_SKILL_TRAP); }
void BasicHuman::DoSkillProfitupEmotion() { DoEmotion(EmojiController::EMO_SKILL_PROFITUP); }
void BasicHuman::DoSkillNotAvailableEmotion() { DoEmotion(EmojiController::EMO_SKILL_NOT_AVAILABLE); }

// Changes the animation only; running routines and the stored speed are left alone.
void BasicHuman::Stop() {
    SetAnimationRandom(
        {HumanAnimationState::Idle, HumanAnimationState::IdleCrossed, HumanAnimationState::IdleZombie});
}

void BasicHuman::Despawn() {
    // Has to come before Run, or it would end the despawn sequence as well. The flag is raised at
    // once, although the figure stays in the city until the sequence is through.
    StopAllRoutines();
    despawning = true;
    Run(DespawnSequence());
}

engine::Routine BasicHuman::DespawnSequence() {
    co_await engine::EndOfFrame();
    if (engine::Object* model = _modelHuman.Get()) {
        model->SetParent(nullptr, true);
        // Whoever wears the model next must not inherit this figure's size. A missing model is
        // only logged, so that the figure itself still leaves.
        model->GetTransform().SetLocalScale(glm::vec3(1.0f));
        GetWorld().Pool().Return(*model);
    } else {
        core::Log::Error("Despawned Human Model is null! {}", GetObject().Name());
    }
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    // Until this point Model() still answers the object already handed back to the pool;
    // IsDespawning tells callers that it is no longer this figure's own.
    _modelHuman.Reset();
    _animator.Reset();
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    // Comes last because an override that disables the figure triggers OnDisable, which stops all
    // routines, this one included.
    DespawnMainObject();
}

// A figure on the collider's own object wins over one named by a CustomerTrigger. Null means the
// collider belongs to no figure.
BasicHuman* ShopTrigger::FigureOf(engine::Collider& other) {
    engine::Object& object = other.GetObject();
    if (auto* human = object.GetComponent<BasicHuman>())
        return human;
    if (auto* trigger = object.GetComponent<CustomerTrigger>())
        return trigger->GetHuman();
    return nullptr;
}

// A figure on its way back to the pool walks on for a frame or two, also while its location is being left
// and the city has already forgotten that location's shops: it no longer enters or leaves anything.
BasicHuman* ShopTrigger::LiveFigureOf(engine::Collider& other) {
    BasicHuman* human = FigureOf(other);
    return human && !human->IsDespawning() ? human : nullptr;
}

void ShopTrigger::OnTriggerEnter(engine::Collider& other) {
    if (BasicHuman* human = LiveFigureOf(other))
        isPreZone ? human->PreShopZoneEnter(businessID) : human->ShopEnter(businessID);
}

// A figure that despawns inside a shop gets no exit call, so code that balances entries against
// exits has to account for it.
void ShopTrigger::OnTriggerExit(engine::Collider& other) {
    if (BasicHuman* human = LiveFigureOf(other))
        isPreZone ? human->PreShopZoneExit(businessID) : human->ShopExit(businessID);
}

BasicHuman* CustomerTrigger::GetHuman() const {
    engine::Object* object = _humanScript.Get();
    return object ? object->GetComponent<BasicHuman>() : nullptr;
}

void ColliderSizeControllerCharacters::Describe(engine::Fields& fields) {
    fields("TimeToCheckSize", TimeToCheckSize)("minimumDistance", minimumDistance)("maximumDistance",
                                                                                   maximumDistance)(
        "minimumDistanceScale", minimumDistanceScale)("maximumDistanceScale", maximumDistanceScale);
}

// Both limits are compared with the squared distance. With the defaults, a squared distance of
// 500.5 lies halfway between 1 and 1000 and gives a scale of 2.5; from about 31.6 units on the box
// keeps its largest size, 4 times the original. Limits that are equal or reversed would spoil the
// division, so they give the largest scale.
glm::vec3 ColliderSizeControllerCharacters::SizeFor(const glm::vec3& kept, float distanceSquared,
                                                    float minDistance, float maxDistance, float minScale,
                                                    float maxScale) {
    const float span = maxDistance - minDistance;
    const float t = span > 0 ? std::clamp((distanceSquared - minDistance) / span, 0.0f, 1.0f) : 1.0f;
    return kept * (minScale + (maxScale - minScale) * t);
}

// Remembers the box as it was set up. Every later size is worked out from this one, because
// scaling the current size would multiply the growth at each check.
void ColliderSizeControllerCharacters::Wake() {
    if (auto* box = GetObject().GetComponent<engine::BoxCollider>())
        kept = box->Size();
}

// A cached camera that has been switched off is replaced by a new search. While no camera is
// found, each call searches again and may answer null.
engine::Object* MainCameraObject(engine::World& world, engine::Ref<engine::Object>& cache) {
    if (!cache || !cache->ActiveInHierarchy())
        cache = engine::Ref<engine::Object>(world.FindWithTag("MainCamera"));
    return cache.Get();
}

void ColliderSizeControllerCharacters::Start() { Run(Check()); }

engine::Routine ColliderSizeControllerCharacters::Check() {
    co_await engine::Seconds(1.0);
    for (;;) {
        auto* box = GetObject().GetComponent<engine::BoxCollider>();
        engine::Object* camera = MainCameraObject(GetWorld(), camera_);
        if (box && camera) {
            glm::vec3 d = camera->GetTransform().Position() - GetTransform().Position();
            box->SetSize(SizeFor(kept, glm::dot(d, d), minimumDistance, maximumDistance, minimumDistanceScale,
                                 maximumDistanceScale));
        }
        // The lower bound of one second keeps an interval of zero or less from turning the endless
        // loop into constant work.
        co_await engine::Seconds(std::max(1, TimeToCheckSize));
    }
}

} // namespace city
