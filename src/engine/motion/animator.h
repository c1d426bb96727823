#pragma once

#include "core/signal.h"
#include "engine/motion/clip.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

/// The states, parameters and transitions of animators/NAME.xml, shared by every animator that uses it.
class AnimatorController {
public:
    enum class ParameterType { Float, Integer, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        double initial = 0;
    };
    struct State {
        std::string name;
        /// Null for a state that plays nothing and ends at once.
        std::shared_ptr<const Clip> clip;
        float speed = 1;
        /// An event handler called on the animated object's components when the state is entered.
        std::string onEnter;
    };
    struct Condition {
        enum class Test { IsSet, IsClear, Greater, Less, AtLeast, AtMost, Equal, NotEqual, End };
        /// Index into Parameters(); unused for End.
        int parameter = -1;
        Test test = Test::IsSet;
        double value = 0;
    };
    struct Transition {
        /// -1 for a transition from any state.
        int from = -1;
        int to = 0;
        /// Cross-fade seconds.
        float fade = 0;
        std::vector<Condition> conditions;
        bool usesTrigger = false;
    };
    struct LookAt {
        /// Path of the turned bone below the animated object; empty when the controller has no look-at.
        std::string bone;
        /// The largest angle in degrees that the bone turns away from its animated pose.
        float limit = 60;
        int line = 0;
    };

    /// Reads a controller from its text, loading its clips through the world. Throws ClipError.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& file,
                                                           const World& world);
    /// Reads animators/NAME.xml. Throws ClipError.
    static std::shared_ptr<const AnimatorController> Load(const World& world, const std::string& name);

    const std::string& File() const { return file_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    int EntryState() const { return entry_; }
    const LookAt& Look() const { return look_; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    std::string file_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int entry_ = 0;
    LookAt look_;
};

/// Plays the states of an animator controller on its object and the objects below it: samples and
/// cross-fades clips, fires clip events, follows transitions on triggers, parameters and clip ends, and
/// turns a head toward a look-at target. Stepped in the world's motion phase, after tweens.
class Animator final : public Component {
public:
    Animator();
    ~Animator() override;

    void Describe(Fields& fields) override;

    /// Loads animators/NAME.xml and binds its clips to the objects below; a failure is logged with file and
    /// line and leaves the animator without a controller. Returns whether it loaded.
    bool SetController(const std::string& name);
    bool HasController() const { return controller_ != nullptr; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    /// Switches to the state at once, from its start, ending any cross-fade.
    void Play(std::string_view state);
    /// Back to the entry state with every parameter at its initial value; the pool does this when it hands
    /// the object out again.
    void Reset();

    /// The current state's name; empty without a controller.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view state) const;
    bool HasState(std::string_view state) const;
    /// Passes played of the current state: 0 at its start, 1 at the end of the first pass, and on past 1.
    float NormalizedTime() const;
    bool IsInTransition() const { return fade_.active; }

    /// Look-at for the current pass, set from OnLookAt: a weight from 0 to 1 and a world position.
    void SetLookAtWeight(float weight);
    void SetLookAtPosition(const glm::vec3& position);

    /// Raised in every pass after the pose is written; handlers set the look-at there. The weight goes
    /// back to 0 before each raise, so a look ends when nobody sets it.
    core::Signal<> OnLookAt;
    /// Raised with the state's name whenever a state is entered.
    core::Signal<const std::string&> OnStateEntered;

    /// Steps every enabled animator of the world by its frame time; the motion phase calls this.
    static void StepAll(World& world);

private:
    struct Binding;
    struct Playing {
        int state = -1;
        double time = 0;
        /// Just entered: an event at time 0 fires on the first step.
        bool fresh = true;
    };
    struct Fade {
        bool active = false;
        Playing from;
        float elapsed = 0;
        float duration = 0;
    };

    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPoolReset() override;

    void Step(float delta);
    void Enter(int state, float fade);
    bool FireEvents(const Playing& before, const Playing& after);
    bool StillPlaying(int generation) const;
    void FollowTransitions(const Playing& before);
    bool Holds(const AnimatorController::Transition& transition, const Playing& before) const;
    void WritePose();
    void TurnHead();
    float Length(int state) const;
    int Parameter(std::string_view name, AnimatorController::ParameterType type, const char* use) const;
    bool Bind(const std::shared_ptr<const AnimatorController>& controller);

    std::string controllerName_;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Binding> bindings_;
    /// Per state, per curve of its clip: the binding it writes.
    std::vector<std::vector<int>> curveBindings_;
    int lookBinding_ = -1;
    std::vector<double> values_;
    Playing current_;
    Fade fade_;
    bool entered_ = false;
    int generation_ = 0;
    float lookWeight_ = 0;
    glm::vec3 lookPosition_{0.0f};
};

class ComponentRegistry;

/// Lets scene files name the animator.
void RegisterMotionComponents(ComponentRegistry& registry);

} // namespace engine
