/*
 * Moves a figure on a navigation agent towards a waypoint and keeps the record of taps that wears
 * it down. The controller's Reset sets the base speeds, and each Step applies them to the agent,
 * measures the real speed and decides whether the figure has arrived or is stuck. Either outcome
 * starts a timed pose that blocks further decisions until it clears the waypoint. The record turns
 * clicks into lost health and size, and calls on the controller to wake a manager, to show the
 * near-death pose and to start a new life.
 */
#include "city/extra/people_controller.h"

#include "city/city_host.h"
#include "city/people/basic_human.h"
#include "core/random.h"
#include "engine/motion/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/drawn_components.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/spell.h"
#include "tables/data_tables.h"

#include <algorithm>

namespace city {
namespace {

using State = PeopleController::AnimationState;

// Each list holds interchangeable states, one of which is drawn at random whenever the situation
// arises.
constexpr std::initializer_list<State> kWalking{State::Walk, State::RoboWalk, State::ZombieWalk};
constexpr std::initializer_list<State> kManagerAtWork{State::Idle, State::IdleCrossed, State::ZombieIdle};
constexpr std::initializer_list<State> kAlmostDead{State::Crouch, State::Crying, State::ZombieIdle};
constexpr std::initializer_list<State> kArrived{State::Crying, State::CrossArms, State::Falling,
                                                State::SexyDance, State::Sitting};

constexpr float kMinWorkSeconds = 5;
constexpr float kMaxWorkSeconds = 15;
constexpr float kCallToArmsSpeed = 3;
constexpr float kCallToArmsAcceleration = 5;
constexpr float kBossSpeed = 0.5f;
// A default speed below this counts as not set yet, and Reset then reads it from the agent.
constexpr float kLeastDefaultSpeed = 0.01f;

} // namespace

void PeopleController::Describe(engine::Fields& fields) {
    fields("type", type, {{"Customer", Type::Customer}, {"Boss", Type::Boss}, {"Manager", Type::Manager}});
    fields("currentWaypoint", currentWaypoint)("walkSpeed", walkSpeed)("walkAcceleration", walkAcceleration);
    fields("defaultAgentSpeed", defaultAgentSpeed);
}

void PeopleController::Start() {
    if (auto* found = GetObject().GetComponentInChildren<engine::Animator>())
        animator = engine::Ref<engine::Animator>(found);
    // The animator has to be found before this call, because the lookup inside SetAnimation covers
    // the object itself but not its children. Reset then replaces the idle state with one that
    // suits the type.
    SetAnimation(State::Idle);
    if (auto* bubble = GetObject().GetComponentInChildren<EmojiController>())
        emoji = engine::Ref<EmojiController>(bubble);
    Reset();
}

void PeopleController::SetAnimation(AnimationState state) {
    // The lookup is repeated here so that a state can be set before Start has run.
    if (!animator)
        if (auto* own = GetComponent<engine::Animator>())
            animator = engine::Ref<engine::Animator>(own);
    if (engine::Animator* a = animator.Get())
        a->SetInteger("state", static_cast<int>(state));
}

void PeopleController::SetAnimation(std::initializer_list<AnimationState> states) {
    // The list must not be empty, and the upper bound must be exclusive: three walking states
    // allow 0, 1 or 2, and a 3 would read past the end.
    const int pick = core::Random::Range(0, static_cast<int>(states.size()));
    SetAnimation(*(states.begin() + pick));
}

void PeopleController::Reset() {
    if (type == Type::Manager) {
        ManagerAwake();
    } else {
        if (auto* own = GetComponent<engine::NavAgent>())
            agent = engine::Ref<engine::NavAgent>(own);
        if (engine::NavAgent* a = agent.Get()) {
            // The first pass takes the agent's own speed as the default, and later ones restore
            // it, because Step may have raised the agent's speed. With a default of 2 and a rally
            // at 6, the agent returns to 2 before walkSpeed is read from it below.
            if (defaultAgentSpeed < kLeastDefaultSpeed)
                defaultAgentSpeed = a->Speed();
            else
                a->SetSpeed(defaultAgentSpeed);
            walkSpeed = defaultAgentSpeed = a->Speed();
            walkAcceleration = a->Acceleration();
        }
        Adventure* adventure = CityHost::Current().GetAdventure();
        // A design without the rally spell simply never hurries its figures.
        spell =
            adventure && data::spell::get(kCallToArms, false) ? adventure->GetSpell(kCallToArms) : nullptr;
        WalkAnimation();
    }
    // Starting from the present place keeps a figure that was just moved from showing the jump as
    // speed in its first step.
    previousPosition = GetTransform().Position();
}

void PeopleController::ManagerAwake() {
    managerWorkTimeLeft = core::Random::Range(kMinWorkSeconds, kMaxWorkSeconds);
    SetAnimation(kManagerAtWork);
}

void PeopleController::WalkAnimation() { SetAnimation(kWalking); }

void PeopleController::SetBoss() {
    type = Type::Boss;
    if (engine::NavAgent* a = agent.Get())
        a->SetSpeed(defaultAgentSpeed * kBossSpeed);
}

void PeopleController::SetCustomer() {
    type = Type::Customer;
    if (engine::NavAgent* a = agent.Get())
        a->SetSpeed(defaultAgentSpeed);
}

void PeopleController::PlayAlmostDead() {
    SetAnimation(kAlmostDead);
    // The agent halts as well, so the figure does not slide along its path in a crouching or
    // crying pose.
    if (engine::NavAgent* a = agent.Get())
        a->SetStopped(true);
}

void PeopleController::OnTap() {
    if (IsSleep())
        ManagerAwake();
}

engine::Routine PeopleController::WaitForAnimation(int time) { co_await engine::Seconds(time); }

void PeopleController::Step() {
    engine::NavAgent* a = agent.Get();
    if (type == Type::Manager || !a)
        return;
    // Both values are computed from the walking ones each frame, so nothing needs undoing when the
    // spell runs out: a walk speed of 2 becomes 6 under the spell and 2 again afterwards.
    const bool rallied = spell && spell->GetLeftTime() >= 1;
    a->SetSpeed(rallied ? walkSpeed * kCallToArmsSpeed : walkSpeed);
    a->SetAcceleration(rallied ? walkAcceleration * kCallToArmsAcceleration : walkAcceleration);

    const glm::vec3 position = GetTransform().Position();
    // The speed comes from the distance really covered, not from the agent's setting, so a blocked
    // figure shows as standing. A frame without elapsed time counts as speed 0 and avoids a
    // division by zero.
    const double delta = Time().delta;
    const float speed =
        delta > 0 ? static_cast<float>(glm::distance(position, previousPosition) / delta) : 0.0f;
    if (engine::Animator* anim = animator.Get())
        anim->SetFloat("Speed_f", speed);
    // Updated before the early return below, so the measurement stays frame to frame during poses
    // and without a waypoint.
    previousPosition = position;

    engine::Object* point = currentWaypoint.Get();
    if (!point || idling)
        return;
    if (glm::distance(position, point->GetTransform().Position()) <= kArrivalDistance) {
        SetAnimation(kArrived);
        // Without this flag the next frame would find the figure still within range and start
        // another pose.
        idling = true;
        Run(Pose(kPoseSeconds));
    } else if (speed < kStuckSpeed && ++dummyFrames >= kStuckFrames) {
        // Stuck on the way: give up the point, throw up its hands and stand a while.
        dummyFrames = 0;
        // A figure that gives up loses its point at once, while one that has arrived keeps it
        // until its pose ends. The slow frames counted above need not be consecutive; the 501st
        // triggers this.
        currentWaypoint.Reset();
        SetAnimation(State::Throw);
        idling = true;
        Run(Pose(kStuckPoseSeconds));
    }
}

engine::Routine PeopleController::Pose(double seconds) {
    co_await engine::Seconds(seconds);
    // The point is cleared before the flag, so Step does not judge the old target again. A point
    // set during the pose is cleared with it, so a new one belongs after IsIdling turns false.
    currentWaypoint.Reset();
    idling = false;
}

void Humanoid::Describe(engine::Fields& fields) {
    fields("alignment", alignment,
           {{"Neutral", Alignment::Neutral},
            {"Fantasy", Alignment::Fantasy},
            {"Apocalypse", Alignment::Apocalypse},
            {"Common", Alignment::Common},
            {"Boss", Alignment::Boss}});
    fields("tags", tags)("health", health)("scale", scale)("pc", pc)("IsHappy", IsHappy);
}

void Humanoid::Init() {
    // The tag is looked up once here, so a later change to the tags has no effect on clicks until
    // Init runs again.
    isManager = HasTag("manager");
    if (!pc)
        if (auto* own = GetComponent<PeopleController>())
            pc = engine::Ref<PeopleController>(own);
}

bool Humanoid::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

Humanoid::ClickResponse Humanoid::Clicked() {
    // Managers are dealt with first and never lose health or size to a click.
    if (isManager) {
        PeopleController* controller = pc.Get();
        if (controller && controller->IsSleep()) {
            controller->OnTap();
            return ClickResponse::Awake;
        }
        return ClickResponse::Nothing;
    }
    Tap();
    if (health <= 0) {
        engine::Object& object = GetObject();
        object.GetWorld().Pool().Return(object);
        // A person placed in the scene rather than taken from the pool leaves the street all the same.
        object.SetActive(false);
        return ClickResponse::MoneyBlow;
    }
    // Equality makes the pose start once on the way down: from health 8 the first tap leaves 7 and
    // triggers it, while a person who starts with 7 or less never shows it.
    if (health == kAlmostDeadHealth)
        if (PeopleController* controller = pc.Get())
            controller->PlayAlmostDead();
    return ClickResponse::MoneyHit;
}

void Humanoid::Tap() {
    --health;
    // Size never drops below 1: a boss at 2 needs 40 taps to shrink to it, and a person already at
    // 1 stays there.
    scale = std::max(scale - kShrinkPerTap, 1.0f);
    GetTransform().SetLocalScale(glm::vec3(scale));
}

void Humanoid::Live() {
    // Reset goes first because it may still have to read the default speed from the agent, which
    // SetCustomer then hands back to it. With health 1 the next tap is the last.
    if (PeopleController* controller = pc.Get())
        controller->Reset();
    health = 1;
    scale = 1;
    GetTransform().SetLocalScale(glm::vec3(1));
    if (PeopleController* controller = pc.Get())
        controller->SetCustomer();
}

void Humanoid::BossLive() {
    if (PeopleController* controller = pc.Get())
        controller->Reset();
    scale = kBossScale;
    GetTransform().SetLocalScale(glm::vec3(kBossScale));
    if (PeopleController* controller = pc.Get())
        controller->SetBoss();
}

void FallAnimation::OnEnable() {
    // The list is rebuilt at each enabling and includes hidden meshes. It holds plain pointers, so
    // it is valid only as long as those meshes exist.
    fallAnimatedObject_ =
        GetObject().GetComponentsInChildren<engine::MeshRenderer>(engine::Include::Inactive);
}

} // namespace city
