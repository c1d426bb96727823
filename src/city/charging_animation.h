#pragma once

#include "engine/motion/curve.h"
#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"

#include <glm/vec3.hpp>

#include <utility>

namespace engine {
class Transform;
}

namespace city {

/// Short feedback animations for interface elements: a punch of the scale, or a stretch of the width or
/// the height that springs back.
class ChargingAnimation final : public engine::Singleton<ChargingAnimation> {
public:
    enum class DotAnimations { PunchScale = 0, YScale = 1, XScale = 2 };

    /// One object of a fly-in: how it moves over its life, how long it lives, what it is made from.
    struct ChargingAnimationObject {
        ChargingAnimationObject(engine::AnimationCurve curve, float lifetime, engine::Prefab prefab,
                                float modifed)
            : curve(std::move(curve)), lifetime(lifetime), prefab(std::move(prefab)), modifed(modifed) {}

        engine::AnimationCurve curve;
        float lifetime = 0;
        engine::Prefab prefab;
        float modifed = 0;
    };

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
