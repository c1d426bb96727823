#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
} // namespace engine

namespace ui {

/// Tells the city's camera spots how much of the screen the HUD's side columns cover, so that the selected
/// shop's front is framed between them, whatever the window's shape.
class HudFrame final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("left", left_)("right", right_); }

private:
    void Step() override;
    void OnDisable() override;

    engine::Ref<engine::Object> left_;
    engine::Ref<engine::Object> right_;
};

/// Moves a HUD element to another place once the window is wider than the phone-shaped canvas, where its
/// portrait place would sit on the street's middle.
class WidePlacement final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("at", wideAt_)("size", wideSize_); }

private:
    void Wake() override;
    void Step() override;

    glm::vec2 wideAt_{0.0f};
    glm::vec2 wideSize_{0.0f};
    glm::vec2 authoredAt_{0.0f};
    glm::vec2 authoredSize_{0.0f};
};

} // namespace ui
