/*
 * Runs a state machine whose states play clips on the properties of an object and those below it.
 * Bind resolves the controller's curves to shared bindings and records rest values; StepAll then
 * moves the enabled animators of one world. A step advances time, fires clip events, follows at
 * most one transition, writes the pose and last turns the look bone. Handlers called on the way
 * may change the state, so Enter and Reset raise generation_, and code that has called a handler
 * compares it before going on.
 */
#include "engine/motion/animator.h"

#include "core/log.h"
#include "engine/motion/clip_bindings.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Controller = AnimatorController;

// A looping clip far shorter than a frame would otherwise fire its events without bound.
constexpr long MaxPassesPerStep = 64;

// Holds the enabled animators of all worlds as plain pointers, in the order they were enabled.
// Disabling, destruction and the destructor each remove the entry, so that no pointer outlives its
// animator.
std::vector<Animator*>& LiveAnimators() {
    static std::vector<Animator*> live;
    return live;
}

// Roll about z is applied first, then pitch about x, then yaw about y, because the rightmost
// factor acts first.
glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

} // namespace

/// One property of one object that some state's clip drives, with its value at rest.
struct Animator::Binding {
    // Relative to the animator's object; empty means that object itself.
    std::string path;
    ClipProperty property = ClipProperty::Position;
    std::string channel;
    // May be destroyed while bound, so WritePose looks it up again on each write and skips it when
    // it is gone.
    Ref<Object> target;
    /// The widget or channel component written, for properties that live on one.
    Ref<Component> component;
    // Filled only for Channel properties; the others have their own setter call in WritePose.
    std::function<void(Component&, float)> set;
    // Properties with a single number, such as alpha, use only x; rotations use restRotation
    // instead.
    glm::vec4 rest{0.0f};
    glm::quat restRotation{1, 0, 0, 0};
    // Working values that WritePose refills: the current state's pose, and beside it the pose of
    // the state being faded out.
    glm::vec4 value{0.0f}, fromValue{0.0f};
    glm::quat rotation{1, 0, 0, 0}, fromRotation{1, 0, 0, 0};
};

namespace {

// The interface component that a curve writes, kept in the binding; a clip naming an object without one
// fails.
template <typename W>
W& Widget(Object& target, Ref<Component>& into, const std::string& file, int line, const char* kind) {
    W* found = target.GetComponent<W>();
    if (!found)
        throw ClipError(file, line, "\"" + target.Name() + "\" has no " + kind);
    // The type is forgotten here, and WritePose casts back by property alone, so W must stay in
    // step with the cast used there.
    into = Ref<Component>(found);
    return *found;
}

} // namespace

Animator::Animator() = default;
Animator::~Animator() { std::erase(LiveAnimators(), this); }

void Animator::Describe(Fields& fields) { fields("controller", controllerName_); }

void Animator::Wake() {
    // A controller set before waking is kept, with its state.
    if (!controllerName_.empty() && !controller_)
        SetController(controllerName_);
}

void Animator::OnEnable() { LiveAnimators().push_back(this); }
void Animator::OnDisable() { std::erase(LiveAnimators(), this); }
void Animator::OnDestroy() { std::erase(LiveAnimators(), this); }
void Animator::OnPoolReset() { Reset(); }

// Loading and binding report errors by throwing ClipError. A failure leaves the animator without a
// controller, so steps do nothing, but the name is kept.
bool Animator::SetController(const std::string& name) {
    controllerName_ = name;
    try {
        Bind(Controller::Load(GetWorld(), name));
        return true;
    } catch (const ClipError& e) {
        core::Log::Error("animator of \"{}\": {}", GetObject().Path(), e.what());
    }
    controller_.reset();
    bindings_.clear();
    curveBindings_.clear();
    lookBinding_ = -1;
    return false;
}

// Builds everything in local lists and stores it only at the end, so a throw leaves the earlier
// binding whole. Rest values are read from the objects as they stand at this moment.
bool Animator::Bind(const std::shared_ptr<const AnimatorController>& controller) {
    std::vector<Binding> bindings;
    std::vector<std::vector<int>> curveBindings;
    auto bind = [&](const std::string& path, ClipProperty property, const std::string& channel,
                    const std::string& file, int line) {
        // Curves of different states on the same property share one binding. If two states both
        // move "Arm", both get the same index, which lets a fade mix their values and a state
        // without that curve fall back to rest.
        for (std::size_t i = 0; i < bindings.size(); ++i)
            if (bindings[i].path == path && bindings[i].property == property &&
                bindings[i].channel == channel)
                return static_cast<int>(i);
        Object* target = path.empty() ? &GetObject() : GetObject().Find(path);
        if (!target)
            throw ClipError(file, line, "no object \"" + path + "\" below \"" + GetObject().Name() + "\"");
        Binding b;
        b.path = path;
        b.property = property;
        b.channel = channel;
        b.target = Ref<Object>(target);
        const Transform& t = target->GetTransform();
        switch (property) {
        case ClipProperty::Position:
            b.rest = glm::vec4(t.LocalPosition(), 0);
            break;
        case ClipProperty::Rotation:
            b.restRotation = t.LocalRotation();
            break;
        case ClipProperty::Scale:
            b.rest = glm::vec4(t.LocalScale(), 0);
            break;
        case ClipProperty::AnchoredPosition:
            b.rest = glm::vec4(
                Widget<RectTransform>(*target, b.component, file, line, "RectTransform").AnchoredPosition(),
                0, 0);
            break;
        case ClipProperty::GroupAlpha:
            b.rest.x = Widget<CanvasGroup>(*target, b.component, file, line, "CanvasGroup").Alpha();
            break;
        case ClipProperty::Colour:
            b.rest = Widget<Graphic>(*target, b.component, file, line, "image or label").GetColour().Vec();
            break;
        case ClipProperty::Active:
            b.rest.x = target->IsActive() ? 1.0f : 0.0f;
            break;
        case ClipProperty::Channel: {
            auto found = ClipBindings::FindChannel(*target, channel);
            if (!found.component)
                throw ClipError(file, line,
                                "\"" + target->Name() + "\" has no component with the channel \"" + channel +
                                    "\"");
            b.component = Ref<Component>(found.component);
            b.set = std::move(found.set);
            b.rest.x = found.get(*found.component);
            break;
        }
        }
        bindings.push_back(std::move(b));
        return static_cast<int>(bindings.size() - 1);
    };
    for (const auto& state : controller->States()) {
        // A state without a clip still gets an empty list, so that curveBindings_ can be indexed
        // by state number.
        auto& indices = curveBindings.emplace_back();
        if (state.clip)
            for (const auto& curve : state.clip->Curves())
                indices.push_back(
                    bind(curve.path, curve.property, curve.channel, state.clip->File(), curve.line));
    }
    int look = -1;
    // The look bone gets a rotation binding even when no curve turns it. WritePose then puts it
    // back to its animated or rest rotation before TurnHead, and turns do not add up from step to
    // step.
    if (!controller->Look().bone.empty())
        look = bind(controller->Look().bone, ClipProperty::Rotation, {}, controller->File(),
                    controller->Look().line);

    controller_ = controller;
    bindings_ = std::move(bindings);
    curveBindings_ = std::move(curveBindings);
    lookBinding_ = look;
    Reset();
    return true;
}

// Returns parameters to their initial values and drops any fade. The raised generation_ makes an
// event loop that is running further up the call stack stop.
void Animator::Reset() {
    values_.clear();
    if (controller_)
        for (const auto& p : controller_->Parameters())
            values_.push_back(p.initial);
    fade_ = Fade{};
    entered_ = false;
    ++generation_;
    // The entry state's first pose shows at once, so that an object taken from the pool after this frame's
    // motion step is not drawn as it was returned. The state itself is entered on the next step.
    if (controller_) {
        // Set only for WritePose to read and cleared again below. No event or entry message is
        // sent here; those wait for Step to call Enter.
        current_ = Playing{controller_->EntryState(), 0, true};
        WritePose();
    }
    current_ = Playing{};
}

// Finds a parameter's index, or -1 when the name is unknown or has another type, which is logged.
// Without a controller it returns -1 silently. Setters then do nothing and getters return zero or
// false.
int Animator::Parameter(std::string_view name, Controller::ParameterType type, const char* use) const {
    if (!controller_)
        return -1;
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        core::Log::Error("animator of \"{}\": no parameter \"{}\" in {}", GetObject().Path(), name,
                         controller_->File());
        return -1;
    }
    if (controller_->Parameters()[index].type != type) {
        core::Log::Error("animator of \"{}\": the parameter \"{}\" is not {}", GetObject().Path(), name, use);
        return -1;
    }
    return index;
}

// The trigger stays set until a transition that tests it is taken, or until ResetTrigger or Reset
// clears it.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, Controller::ParameterType::Trigger, "a trigger"); i >= 0)
        values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, Controller::ParameterType::Trigger, "a trigger"); i >= 0)
        values_[i] = 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, Controller::ParameterType::Integer, "an integer"); i >= 0)
        values_[i] = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, Controller::ParameterType::Float, "a float"); i >= 0)
        values_[i] = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, Controller::ParameterType::Bool, "a bool"); i >= 0)
        values_[i] = value ? 1 : 0;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, Controller::ParameterType::Integer, "an integer");
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, Controller::ParameterType::Float, "a float");
    return i >= 0 ? static_cast<float>(values_[i]) : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, Controller::ParameterType::Bool, "a bool");
    return i >= 0 && values_[i] != 0;
}

// Switches at once and without a fade. Naming the current state restarts it. The new pose is not
// written here but by the next step.
void Animator::Play(std::string_view state) {
    if (!controller_) {
        core::Log::Warning("animator of \"{}\" has no controller to play \"{}\"", GetObject().Path(), state);
        return;
    }
    const int index = controller_->FindState(state);
    if (index < 0) {
        core::Log::Error("animator of \"{}\": no state \"{}\" in {}", GetObject().Path(), state,
                         controller_->File());
        return;
    }
    Enter(index, 0);
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    if (!controller_)
        return none;
    // Before the first step no state has been entered, so the entry state, whose pose already
    // shows, is reported.
    const int state = current_.state >= 0 ? current_.state : controller_->EntryState();
    return controller_->States()[state].name;
}

bool Animator::IsInState(std::string_view state) const { return controller_ && CurrentState() == state; }

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->FindState(state) >= 0;
}

float Animator::Length(int state) const {
    const auto& clip = controller_->States()[state].clip;
    return clip ? clip->Length() : 0.0f;
}

// Counts passes and is not capped at 1: time 5 in a 2-second clip gives 2.5. A state with no
// length gives 0 until its first step and 1 afterwards.
float Animator::NormalizedTime() const {
    if (!controller_ || current_.state < 0)
        return 0;
    const float length = Length(current_.state);
    if (length <= 0)
        return current_.fresh ? 0.0f : 1.0f;
    return static_cast<float>(current_.time / length);
}

// Lasts for one step: TurnHead clears the weight just before raising OnLookAt, so this has to be
// called from a handler of that signal to have an effect. The position is kept.
void Animator::SetLookAtWeight(float weight) { lookWeight_ = std::clamp(weight, 0.0f, 1.0f); }
void Animator::SetLookAtPosition(const glm::vec3& position) { lookPosition_ = position; }

void Animator::StepAll(World& world) {
    // Handlers may enable, disable or destroy animators during the loop, which would change the
    // live list under it. The copied references are checked again before use, and an animator
    // enabled meanwhile waits for the next call.
    std::vector<Ref<Animator>> animators;
    for (Animator* a : LiveAnimators())
        if (&a->GetWorld() == &world)
            animators.emplace_back(a);
    const auto delta = static_cast<float>(world.Time().delta);
    for (auto& ref : animators) {
        Animator* a = ref.Get();
        if (!a || !a->IsActiveAndEnabled())
            continue;
        // A failure in one animator is logged and the rest still move.
        try {
            a->Step(delta);
        } catch (const std::exception& e) {
            core::Log::Exception(e, "animator of \"" + a->GetObject().Path() + "\"");
        }
    }
}

void Animator::Enter(int state, float fade) {
    // Only a state that was really entered can be faded from. A fade already running is replaced,
    // and the state it was leaving is dropped.
    if (fade > 0 && entered_ && current_.state >= 0)
        fade_ = Fade{true, current_, 0, fade};
    else
        fade_ = Fade{};
    // The fresh mark lets events at time 0 fire on the first step.
    current_ = Playing{state, 0, true};
    entered_ = true;
    ++generation_;
    const auto& entered = controller_->States()[state];
    // Taken before the handlers run. If one of them calls Play, the number differs and the left
    // state's onEnter message is not sent.
    const int generation = generation_;
    OnStateEntered.Raise(entered.name);
    if (!entered.onEnter.empty() && StillPlaying(generation))
        ClipBindings::Send(GetObject(), entered.onEnter);
}

// Tells a caller that has just run a handler whether it may go on: no state was entered and no
// reset made since, and neither this component nor an object above it is going away.
bool Animator::StillPlaying(int generation) const {
    if (generation != generation_ || !IsActiveAndEnabled())
        return false;
    for (const Object* o = &GetObject(); o; o = o->Parent())
        if (o->IsDestroyPending())
            return false;
    // A destroyed component is no longer found on its object, although it lives to the end of the frame.
    const auto animators = GetObject().GetComponents<Animator>();
    return std::find(animators.begin(), animators.end(), this) != animators.end();
}

void Animator::Step(float delta) {
    if (!controller_)
        return;
    if (!entered_)
        Enter(controller_->EntryState(), 0);
    // Copied after a possible Enter, so a first step still carries the fresh mark. FireEvents and
    // the End test need both ends of the time step.
    const Playing before = current_;
    // Speed scales the clip's time only: a step of 0.1 at speed 2 moves 0.2 into the clip, while
    // the fade below advances by 0.1.
    current_.time += delta * controller_->States()[current_.state].speed;
    current_.fresh = false;
    if (fade_.active) {
        // The state being left keeps moving during the fade, but its events no longer fire.
        fade_.from.time += delta * controller_->States()[fade_.from.state].speed;
        fade_.from.fresh = false;
        fade_.elapsed += delta;
        fade_.active = fade_.elapsed < fade_.duration;
    }
    const int generation = generation_;
    if (!FireEvents(before, current_)) {
        // A handler stopped this animator or moved it to another state; the new state shows at once.
        if (!IsActiveAndEnabled() || !controller_)
            return;
    } else if (generation == generation_) {
        // Skipped when a handler has already changed the state, so that one step does not leave
        // the new state straight away.
        FollowTransitions(before);
    }
    // The pose comes first because TurnHead starts from the animated rotation, which WritePose
    // would otherwise overwrite.
    WritePose();
    TurnHead();
}

bool Animator::FireEvents(const Playing& before, const Playing& after) {
    const auto& clip = controller_->States()[after.state].clip;
    if (!clip || clip->Events().empty())
        return true;
    const double lo = before.time, hi = after.time;
    const int generation = generation_;
    // The start of the step is left out and its end included, so an event on the border between
    // two steps fires once. A fresh state includes its start too.
    auto due = [&](double at) { return (at > lo || (before.fresh && at >= lo)) && at <= hi; };
    const double length = clip->Length();
    // Time runs on past the end of such a clip, but its events are not repeated.
    if (!clip->Loops() || length <= 0) {
        for (const auto& event : clip->Events())
            if (due(event.time)) {
                ClipBindings::Send(GetObject(), event.handler);
                if (!StillPlaying(generation))
                    return false;
            }
        return true;
    }
    // An event at the very end of a pass belongs to that pass, so counting starts one pass early.
    const long first = std::max(0L, static_cast<long>(std::floor(lo / length)) - 1);
    // With length 1 and a step from 0.9 to 1.1, passes 0 and 1 are checked, so an event at 1.0 and
    // one at 0 both fire.
    const long last = std::min(static_cast<long>(std::floor(hi / length)), first + MaxPassesPerStep);
    for (long pass = first; pass <= last; ++pass)
        for (const auto& event : clip->Events())
            if (due(static_cast<double>(pass) * length + event.time)) {
                ClipBindings::Send(GetObject(), event.handler);
                if (!StillPlaying(generation))
                    return false;
            }
    return true;
}

// All conditions must hold, so a transition without any holds at once.
bool Animator::Holds(const Controller::Transition& transition, const Playing& before) const {
    using Test = Controller::Condition::Test;
    for (const auto& c : transition.conditions) {
        const double v = c.parameter >= 0 ? values_[c.parameter] : 0;
        bool holds = false;
        switch (c.test) {
        case Test::IsSet:
            holds = v != 0;
            break;
        case Test::IsClear:
            holds = v == 0;
            break;
        case Test::Greater:
            holds = v > c.value;
            break;
        case Test::Less:
            holds = v < c.value;
            break;
        case Test::AtLeast:
            holds = v >= c.value;
            break;
        case Test::AtMost:
            holds = v <= c.value;
            break;
        case Test::Equal:
            holds = v == c.value;
            break;
        case Test::NotEqual:
            holds = v != c.value;
            break;
        case Test::End: {
            const double length = Length(current_.state);
            const auto& clip = controller_->States()[current_.state].clip;
            // A state without a clip has length 0 and ends at once, which also keeps the null clip
            // from being used below.
            if (length <= 0)
                holds = true;
            else if (clip->Loops())
                holds = std::floor(before.time / length) < std::floor(current_.time / length);
            else
                holds = current_.time >= length;
            break;
        }
        }
        if (!holds)
            return false;
    }
    return true;
}

// The first transition that holds wins, in the controller's order, and ends the search.
void Animator::FollowTransitions(const Playing& before) {
    // Transitions from any state come first. Without a trigger they do not re-enter the state they lead
    // to, which would otherwise restart it on every step while their condition holds.
    for (const bool any : {true, false})
        for (const auto& t : controller_->Transitions()) {
            // A negative from marks a transition from any state.
            if (any != (t.from < 0))
                continue;
            if (any ? (t.to == current_.state && !t.usesTrigger) : t.from != current_.state)
                continue;
            if (!Holds(t, before))
                continue;
            // Only the triggers tested by the transition taken are used up; others stay set. They
            // are cleared before Enter, so that a handler setting one again is not undone.
            for (const auto& c : t.conditions)
                if (c.parameter >= 0 &&
                    controller_->Parameters()[c.parameter].type == Controller::ParameterType::Trigger)
                    values_[c.parameter] = 0;
            Enter(t.to, t.fade);
            return;
        }
}

void Animator::WritePose() {
    if (current_.state < 0)
        return;
    auto sample = [this](const Playing& playing, bool into) {
        // Starts from rest, so that a property the state's clip does not drive returns there
        // instead of keeping the last state's value.
        for (auto& b : bindings_) {
            (into ? b.value : b.fromValue) = b.rest;
            (into ? b.rotation : b.fromRotation) = b.restRotation;
        }
        const auto& clip = controller_->States()[playing.state].clip;
        if (!clip)
            return;
        const float length = clip->Length();
        // At time 5 a 2-second clip is sampled at 1 when it loops and at its end, 2, when it does
        // not.
        float time = static_cast<float>(playing.time);
        if (length <= 0)
            time = 0;
        else if (clip->Loops())
            time = std::fmod(time, length);
        else
            time = std::min(time, length);
        const auto& curves = clip->Curves();
        const auto& indices = curveBindings_[playing.state];
        for (std::size_t i = 0; i < curves.size(); ++i) {
            // The index list was built in the order of the clip's curves, so position i means the
            // same curve in both.
            Binding& b = bindings_[indices[i]];
            const glm::vec4 v = curves[i].Sample(time);
            if (b.property == ClipProperty::Rotation)
                (into ? b.rotation : b.fromRotation) = FromEuler(glm::vec3(v));
            else
                (into ? b.value : b.fromValue) = v;
        }
    };
    sample(current_, true);
    float weight = 1;
    if (fade_.active) {
        sample(fade_.from, false);
        // 0.05 into a fade of 0.2 gives 0.25: a quarter of the new pose and the rest from the old
        // one.
        weight = std::clamp(fade_.elapsed / fade_.duration, 0.0f, 1.0f);
    }
    for (auto& b : bindings_) {
        Object* target = b.target.Get();
        if (!target)
            continue;
        if (weight < 1) {
            b.value = glm::mix(b.fromValue, b.value, weight);
            // Rotations are turned along the arc between them, since mixing their components would
            // not keep unit length.
            b.rotation = glm::slerp(b.fromRotation, b.rotation, weight);
        }
        Transform& t = target->GetTransform();
        switch (b.property) {
        case ClipProperty::Position:
            t.SetLocalPosition(glm::vec3(b.value));
            break;
        case ClipProperty::Rotation:
            t.SetLocalRotation(b.rotation);
            break;
        case ClipProperty::Scale:
            t.SetLocalScale(glm::vec3(b.value));
            break;
        case ClipProperty::AnchoredPosition:
            // The cast relies on Bind having stored a component of this type for this property; a
            // component that is gone is skipped.
            if (auto* rect = static_cast<RectTransform*>(b.component.Get()))
                rect->SetAnchoredPosition(glm::vec2(b.value));
            break;
        case ClipProperty::GroupAlpha:
            if (auto* group = static_cast<CanvasGroup*>(b.component.Get()))
                group->SetAlpha(b.value.x);
            break;
        case ClipProperty::Colour:
            if (auto* graphic = static_cast<Graphic*>(b.component.Get()))
                graphic->SetColour(Colour{b.value.r, b.value.g, b.value.b, b.value.a});
            break;
        case ClipProperty::Active: {
            // Mixed on/off values switch half-way through a fade.
            const bool on = (weight < 1 ? glm::mix(b.fromValue.x, b.value.x, weight) : b.value.x) >= 0.5f;
            if (target->IsActive() != on)
                target->SetActive(on);
            break;
        }
        case ClipProperty::Channel:
            if (Component* c = b.component.Get())
                b.set(*c, b.value.x);
            break;
        }
    }
}

// Turns the look bone toward the position that the OnLookAt handlers set, on top of the pose just
// written. Without a weight from a handler the bone keeps its animated rotation.
void Animator::TurnHead() {
    lookWeight_ = 0;
    OnLookAt.Raise();
    if (lookBinding_ < 0 || lookWeight_ <= 0 || current_.state < 0)
        return;
    Object* bone = bindings_[lookBinding_].target.Get();
    if (!bone)
        return;
    Transform& t = bone->GetTransform();
    const glm::quat rotation = t.Rotation();
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    glm::vec3 toward = lookPosition_ - t.Position();
    const float distance = glm::length(toward);
    // A target at the bone itself gives no direction, and dividing by the distance would fail.
    if (distance < 1e-5f)
        return;
    toward /= distance;
    // Rounding can push the dot product just past 1, for which acos gives no number.
    const float angle = std::acos(std::clamp(glm::dot(forward, toward), -1.0f, 1.0f));
    if (angle < 1e-5f)
        return;
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    glm::vec3 axis = glm::cross(forward, toward);
    // Straight behind: any axis across the forward one will do; the bone's up gives a turn of the head.
    if (glm::length(axis) < 1e-6f)
        axis = up;
    // The limit applies before the weight: a target 90 degrees away with a limit of 60 and weight
    // 0.5 turns the bone by 30.
    const float turn = std::min(angle, glm::radians(controller_->Look().limit)) * lookWeight_;
    const glm::quat arc = glm::angleAxis(turn, glm::normalize(axis));
    const glm::vec3 looking = arc * forward;
    // The shortest arc to a target above and aside would roll the head over; turning and nodding about the
    // bone's own up keeps it upright, as a head looks round.
    if (glm::length(glm::cross(looking, up)) < 1e-3f || glm::length(glm::cross(forward, up)) < 1e-3f) {
        // Looking along the bone's up leaves quatLookAt no sideways direction to build from, so
        // the plain arc is used.
        t.SetRotation(arc * rotation);
        return;
    }
    // Undoes the frame facing forward and applies the one facing the new direction. Both come from
    // quatLookAt, so its choice of forward axis cancels out.
    const glm::quat upright = glm::quatLookAt(looking, up) * glm::inverse(glm::quatLookAt(forward, up));
    t.SetRotation(glm::normalize(upright * rotation));
}

void RegisterMotionComponents(ComponentRegistry& registry) { registry.Add<Animator>("Animator"); }

} // namespace engine
