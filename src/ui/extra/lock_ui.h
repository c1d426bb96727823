#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace ui {

/// Keeps an interface element over a world object, a little above it.
class LockUI final : public engine::Component {
public:
    static constexpr float kScale = 0.75f;

    void Describe(engine::Fields& fields) override { fields("target", target_)("yOffset", yOffset_); }

protected:
    void Step() override;

private:
    engine::Ref<engine::Object> target_;
    /// Screen pixels above the target.
    float yOffset_ = 0;
};

} // namespace ui
