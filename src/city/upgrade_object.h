#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace city {

/// A shop's building stage that drops into place, part after part, when it is first shown.
class UpgradeObject final : public engine::Component {
public:
    static constexpr float kLift = 25.0f;

    void Describe(engine::Fields& fields) override;

    /// Seconds the i-th part takes to land.
    static float FallSeconds(int i);
    void Animate();

private:
    std::vector<engine::Ref<engine::MeshRenderer>> customChildrens;
};

} // namespace city
