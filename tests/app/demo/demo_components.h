#pragma once

#include "engine/motion/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace engine {
class ComponentRegistry;
}

namespace demo {

/// A figure strolling about the square: its agent walks it to a random spot within `radius` of `centre`,
/// round whatever stands in the way; there it stands a while, then walks on. Its animator walks while the
/// agent moves it, and a greeting stops it to wave at the main camera.
class Stroller final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("centre", centre_)("radius", radius_)("rest", rest_);
    }
    /// Stops and waves, then walks on.
    void Greet();

private:
    void Start() override;
    void Step() override;
    engine::Routine Stroll();
    void LookAtCamera();

    glm::vec3 centre_{0.0f};
    float radius_ = 10.0f;
    /// The longest stand between two walks, in seconds.
    float rest_ = 2.5f;
    engine::Ref<engine::NavAgent> agent_;
    engine::Ref<engine::Animator> animator_;
};

/// Counts the taps on a button, shows the count in a label and keeps it in the data folder, so that a
/// test watching from outside the game can see a click arrive.
class TapCounter final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("button", button_)("label", label_)("text", text_)("greets", greets_);
    }
    int Count() const { return count_; }

private:
    void Start() override;

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Label> label_;
    /// The strollers below this object wave at each tap.
    engine::Ref<engine::Object> greets_;
    /// The label's text, with # standing for the count (braces name prefab parameters in scene files).
    std::string text_ = "#";
    int count_ = 0;
};

/// Keeps how far the list has been scrolled (0 at its top, 1 at its end) in the data folder, so that a
/// test watching from outside the game can see a scroll arrive.
class ScrollReporter final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("scroll", scroll_); }

private:
    void Start() override;

    engine::Ref<engine::ScrollView> scroll_;
    int written_ = -1;
};

/// Keeps, in the data folder, each focus change and pause that reaches the scene, one a line ("focus 0",
/// "pause 1"), so that a test can see that the end of the game is announced before it comes.
class LifeReporter final : public engine::Component {
private:
    void Start() override;
    void OnAppPause(bool paused) override;
    void Note(const std::string& line);

    std::string lines_;
};

/// Makes the demo's components known to its scene files.
void RegisterComponents(engine::ComponentRegistry& registry);

/// The file in the data folder that holds the tap count.
inline constexpr const char* kTapFile = "demo_taps.txt";
/// The file in the data folder that holds the list's scroll, in hundredths.
inline constexpr const char* kScrollFile = "demo_scroll.txt";
/// The file in the data folder that holds the focus changes and pauses.
inline constexpr const char* kLifeFile = "demo_life.txt";

} // namespace demo
