#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

#include <string>

namespace engine {
class Image;
class Label;
class World;
} // namespace engine

namespace city {

/// A floating money label of the interface that pulses when it appears and adds up repeated amounts
/// while it is still on screen; it comes from the object pool and goes back there after its pulse.
class MoneyAnimationMono final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The pooled template every label is made from; the main controller hands it over.
    static void SetTemplate(const engine::Prefab& prefab) { labelTemplate = prefab; }
    /// A label from the pool under `parent` showing `value`; empty without a template.
    static MoneyAnimationMono* Create(engine::World& world, engine::Object& parent, double value);

    void Init(engine::Object& parent, double value);
    void SetText(double value);
    void StartClickAnimation();
    void AddCurency(double value);

    double Amount() const { return _amount; }
    bool IsSpawned = false;

private:
    void Pulse(float fromScale);
    void FadeOut(engine::Component& graphic, glm::vec4 endColour);

    static inline engine::Prefab labelTemplate;
    engine::Ref<engine::Label> _label;
    engine::Ref<engine::Image> _icon;
    float _animationTime = 2.0f;
    engine::Ref<engine::Object> _group;
    double _amount = 0;
};

} // namespace city
