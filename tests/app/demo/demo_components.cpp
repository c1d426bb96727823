/*
 * Moves the demo's figures and reports what reaches the scene by writing small text files into the
 * data folder. A stroller's endless routine picks destinations, while its per-frame step passes
 * the agent's speed to the animator and the animator's wave state back to the agent. A tap on the
 * button is counted, shown, logged, passed on to the strollers as a greeting and then written out.
 * Scroll, focus and pause changes arrive as callbacks too and go straight to their files. The
 * component names registered at the end tie these types to the scene files.
 */
#include "demo_components.h"

#include "core/log.h"
#include "core/numeric.h"
#include "core/random.h"
#include "core/safe_file.h"
#include "engine/navigation/navigation.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "platform/app_settings.h"
#include "platform/data_folder.h"

#include <glm/glm.hpp>

#include <cmath>

namespace demo {

namespace {
// How long a walk may take before the stroller gives up on its spot and picks another.
constexpr double kLongestWalk = 12.0;
// Agents slower than this count as standing, so the animator does not walk on the spot while braking.
constexpr float kStandingSpeed = 0.3f;
} // namespace

// Without both parts the look-at callback is not followed and the routine never runs. LookAtCamera
// and Stroll rely on that, as they use the pointers without checking them again.
void Stroller::Start() {
    agent_ = GetComponent<engine::NavAgent>();
    animator_ = GetComponent<engine::Animator>();
    if (!agent_ || !animator_) {
        core::Log::Error("{}: a stroller needs a NavAgent and an Animator", GetObject().Path());
        return;
    }
    Follow(animator_->OnLookAt, [this] { LookAtCamera(); });
    Run(Stroll());
}

void Stroller::Step() {
    if (!agent_ || !animator_)
        return;
    const float speed = glm::length(agent_->Velocity());
    animator_->SetFloat("Speed", speed < kStandingSpeed ? 0.0f : speed);
    // Derived afresh from the animator's state on each step, so the same line that halts the agent
    // for a wave releases it once the wave is over. Greet therefore only has to set the trigger.
    agent_->SetStopped(animator_->IsInState("Wave"));
}

void Stroller::Greet() {
    if (animator_)
        animator_->SetTrigger("Wave");
}

void Stroller::LookAtCamera() {
    const auto* camera = engine::Camera::Main(GetWorld());
    if (!camera || !animator_->IsInState("Wave"))
        return;
    animator_->SetLookAtWeight(1.0f);
    animator_->SetLookAtPosition(camera->GetTransform().Position());
}

engine::Routine Stroller::Stroll() {
    auto navigation = engine::Navigation::Of(GetWorld());
    while (true) {
        // Uniform over the disc: the square root spreads the spots evenly out to the rim.
        const float angle = glm::radians(core::Random::Range(0.0f, 360.0f));
        // With a radius of 10, a draw of 0.25 gives a reach of 5: a quarter of the spots fall
        // within half the radius, which holds a quarter of the area.
        const float reach = radius_ * std::sqrt(core::Random::Range(0.0f, 1.0f));
        const glm::vec3 wish = centre_ + reach * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
        const auto spot = navigation->NearestPoint(wish, {2, 2, 2});
        const glm::vec3 here = GetTransform().Position();
        // A spot off the mesh, nearer than 2 or out of reach is dropped. Waiting a frame before
        // the next draw keeps the loop from spinning without yielding when no spot will do.
        if (!spot || glm::distance(*spot, here) < 2.0f || !navigation->IsPathPossible(here, *spot)) {
            co_await engine::NextFrame();
            continue;
        }
        agent_->SetDestination(*spot);
        // The deadline is fixed when the walk begins, so time spent waving counts towards it: a
        // walk begun at 30 is given up after 42.
        const double giveUp = GetWorld().Time().time + kLongestWalk;
        co_await engine::Until(
            [this, giveUp] { return agent_->ReachedDestination() || GetWorld().Time().time > giveUp; });
        co_await engine::Seconds(core::Random::Range(0.5f, rest_));
    }
}

void TapCounter::Start() {
    if (!button_)
        return;
    Follow(button_->OnClick, [this] {
        ++count_;
        if (label_) {
            std::string text = text_;
            // Only the first # is replaced, and in a copy, so text_ keeps its mark for the next
            // tap. A text without one is shown unchanged.
            if (auto at = text.find('#'); at != std::string::npos)
                text.replace(at, 1, std::to_string(count_));
            label_->SetText(std::move(text));
        }
        core::Log::Info("{} tapped {} times", button_->GetObject().Path(), count_);
        if (greets_)
            for (auto* stroller : greets_->GetComponentsInChildren<Stroller>())
                stroller->Greet();
        core::WriteFileSafely(platform::DataFolder::CurrentPath() + "/" + kTapFile, std::to_string(count_));
    });
}

void ScrollReporter::Start() {
    if (!scroll_)
        return;
    Follow(scroll_->OnValueChanged, [this](glm::vec2 position) {
        // Normalised positions run from 1 at the top to 0 at the end.
        const int hundredths = core::SaturatingCast<int>(std::round(100.0f * (1.0f - position.y)));
        if (hundredths == written_)
            return;
        written_ = hundredths;
        core::WriteFileSafely(platform::DataFolder::CurrentPath() + "/" + kScrollFile,
                              std::to_string(hundredths));
    });
}

void LifeReporter::Start() {
    Follow(platform::AppSettings::OnFocusChanged(),
           [this](bool focused) { Note(focused ? "focus 1" : "focus 0"); });
}

void LifeReporter::OnAppPause(bool paused) { Note(paused ? "pause 1" : "pause 0"); }

void LifeReporter::Note(const std::string& line) {
    // The whole history is kept and written out each time, so the file holds the earlier lines as
    // well as the newest.
    lines_ += line + "\n";
    core::WriteFileSafely(platform::DataFolder::CurrentPath() + "/" + kLifeFile, lines_);
}

void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<Stroller>("Stroller");
    registry.Add<TapCounter>("TapCounter");
    registry.Add<ScrollReporter>("ScrollReporter");
    registry.Add<LifeReporter>("LifeReporter");
}

} // namespace demo
