#pragma once

#include "city/effects/effect_targets.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace city {

/// The amount that floats up over a paying customer, the boss or a gift, and adds up while it shows.
class CustomerInfoHit final : public engine::Component, public HitLabel {
public:
    static constexpr float kRise = 2.5f;
    static constexpr float kShowSeconds = 1.2f;

    void Setup(double amount, bool diamond) override;
    void AddValue(double amount) override;
    bool IsAlive() const override { return alive; }
    double Money() const { return _money; }

private:
    void Wake() override;
    void OnDisable() override;
    void Show();
    engine::Routine Float();

    double _money = 0;
    bool alive = false;
    bool diamond = false;
    engine::RoutineHandle floating;
};

} // namespace city
