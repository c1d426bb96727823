#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace city {

/// Short feedback animations for interface elements: a punch of the scale, or a stretch of the width or
/// the height that springs back.
class ChargingAnimation final : public engine::Singleton<ChargingAnimation> {
public:
    enum class DotAnimations { PunchScale = 0, YScale = 1, XScale = 2 };

    void Describe(engine::Fields& fields) override {
        fields("chargeTime", _chargeTime)("delayBetweenSpawns", _delayBetweenSpawns)("parentToSpawn",
                                                                                     _parentToSpawn);
    }

    void PlayTweenAnimation(DotAnimations animation, engine::Transform& target, float time);
    /// Ends the target's animations at their end state, which for these is the state before they began.
    void StopTweenAnimation(engine::Transform& target);
    /// Flies `count` pooled objects from one point to another, one after the other.
    void ChagreAnimation(int count, const engine::Prefab& prefab, glm::vec3 start, glm::vec3 final);

private:
    float _chargeTime = 1;
    float _delayBetweenSpawns = 0.1f;
    engine::Ref<engine::Object> _parentToSpawn;
};

} // namespace city
