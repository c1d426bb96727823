#pragma once

#include <glm/vec3.hpp>

namespace city {

/// A HUD counter that holds back the amounts still flying towards it, so it climbs as they arrive.
class AnimatableNumber {
public:
    virtual ~AnimatableNumber() = default;
    /// An amount has been launched towards the counter; it is credited already.
    virtual void AnimationStarted(double amount) = 0;
    /// A share of a launched amount has arrived.
    virtual void AnimationEnded(double amount) = 0;
};

/// A floating number over a paying figure, the boss or a gift.
class HitLabel {
public:
    virtual ~HitLabel() = default;
    virtual void Setup(double amount, bool diamond) = 0;
    virtual void AddValue(double amount) = 0;
    /// From Setup until its animation has ended and it went back to the pool.
    virtual bool IsAlive() const = 0;
};

/// The HUD's booster row: where a newly granted booster flies to, in screen pixels.
class BoosterTarget {
public:
    virtual ~BoosterTarget() = default;
    virtual glm::vec3 GetTargetPosition() const = 0;
};

} // namespace city
