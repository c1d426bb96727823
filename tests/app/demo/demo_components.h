#pragma once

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

/// A figure strolling round the square: it walks to a spot a little further round the ring between `inner`
/// and `outer` from the centre, so it never crosses what stands in the middle, looks about, walks on, and
/// bobs its body as it goes.
class Stroller final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("centre", centre_)("inner", inner_)("outer", outer_)("speed", speed_)("body", body_);
    }

private:
    void Start() override;
    engine::Routine Walk();

    glm::vec3 centre_{0.0f};
    float inner_ = 5.0f;
    float outer_ = 10.0f;
    float speed_ = 2.0f;
    float yaw_ = 0.0f;
    engine::Ref<engine::Object> body_;
};

/// Counts the taps on a button, shows the count in a label and keeps it in the data folder, so that a
/// test watching from outside the game can see a click arrive.
class TapCounter final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("button", button_)("label", label_)("text", text_);
    }
    int Count() const { return count_; }

private:
    void Start() override;

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Label> label_;
    /// The label's text, with # standing for the count (braces name prefab parameters in scene files).
    std::string text_ = "#";
    int count_ = 0;
};

/// Makes the demo's components known to its scene files.
void RegisterComponents(engine::ComponentRegistry& registry);

/// The file in the data folder that holds the tap count.
inline constexpr const char* kTapFile = "demo_taps.txt";

} // namespace demo
