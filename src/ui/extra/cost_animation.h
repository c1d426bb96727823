#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/controls.h"

namespace engine {
class Animator;
} // namespace engine

namespace ui {

/// Plays a price button's "move" animation at the moment the button becomes affordable.
class CostAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("button", button_); }

protected:
    void Start() override;
    void Step() override;

private:
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Animator> animator_;
    bool wasAvailable_ = true;
};

} // namespace ui
