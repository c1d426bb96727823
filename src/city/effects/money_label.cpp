/*
 * Runs a floating money label from the pool and back. Create takes and fills a label but does not
 * animate it; StartClickAnimation or AddCurency starts the pulse, whose last step returns it to
 * the pool. Text, fade and pulse all work on references that Init resolves, so Init has to come
 * first.
 */
#include "city/effects/money_label.h"

#include "city/city_host.h"
#include "engine/motion/tween.h"
#include "engine/scene/world.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "tables/number_text.h"

namespace city {

namespace {

template <typename G>
void SetColour(G& graphic, glm::vec4 c) {
    graphic.SetColour({c.r, c.g, c.b, c.a});
}

} // namespace

void MoneyAnimationMono::Describe(engine::Fields& fields) {
    fields("label", _label)("icon", _icon)("animationTime", _animationTime);
}

MoneyAnimationMono* MoneyAnimationMono::Create(engine::World& world, engine::Object& parent, double value) {
    if (labelTemplate.Empty())
        return nullptr;
    engine::Ref<engine::Object> object = world.Pool().Take(labelTemplate, &parent);
    auto* label = object ? object->GetComponent<MoneyAnimationMono>() : nullptr;
    if (!label)
        return nullptr;
    object->SetActive(true);
    label->Init(parent, value);
    return label;
}

void MoneyAnimationMono::Init(engine::Object& parent, double value) {
    engine::Object& self = GetObject();
    self.SetParent(&parent, true);
    engine::Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetPosition(parent.GetTransform().Position());
    // Pulse scales this first child, and the return to the pool hangs on that tween, so the
    // label's prefab needs one.
    if (self.ChildCount() > 0)
        _group = engine::Ref<engine::Object>(self.Child(0));
    if (!_label)
        _label =
            engine::Ref<engine::Label>(self.GetComponentInChildren<engine::Label>(engine::Include::Inactive));
    if (!_icon)
        _icon =
            engine::Ref<engine::Image>(self.GetComponentInChildren<engine::Image>(engine::Include::Inactive));
    // The host is asked directly because Playthrough() would throw without a game; the icon then
    // keeps its sprite.
    if (auto* icon = _icon.Get())
        if (Adventure* game = CityHost::Current().GetAdventure())
            icon->SetSprite(game->GetCurrentLocationCurrency());
    _amount = value;
    SetText(value);
}

// The amount is written from the double, so amounts beyond single precision stay readable.
void MoneyAnimationMono::SetText(double value) {
    // `value` only chooses the smiley; the number printed is `_amount`, which callers must update
    // first. Adding 50 to 100 therefore shows 150.
    if (auto* label = _label.Get())
        label->SetText(value < 0 ? ":)" : GameUtils::GetFormattedNumber(_amount));
}

void MoneyAnimationMono::StartClickAnimation() {
    IsSpawned = true;
    Pulse(0.0f);
}

void MoneyAnimationMono::AddCurency(double value) {
    _amount += value;
    SetText(value);
    Pulse(1.0f);
}

// Starts from opaque white, then runs two tweens: the colour reaches `endColour` in half the
// animation time, the alpha reaches zero over all of it, so 1 and 2 seconds by default. Each
// writes only its own channels and keeps the current value of the others, so neither undoes the
// other. The alpha of `endColour` is ignored.
void MoneyAnimationMono::FadeOut(engine::Component& graphic, glm::vec4 endColour) {
    auto* shape = dynamic_cast<engine::Graphic*>(&graphic);
    if (!shape)
        return;
    engine::Tweens::Kill(*shape);
    SetColour(*shape, glm::vec4(1.0f));
    engine::Ref<engine::Graphic> ref(*shape);
    const glm::vec3 end(endColour);
    engine::Tweens::To(
        *shape, [ref] { return ref ? glm::vec3(ref->GetColour().Vec()) : glm::vec3(1); },
        [ref](glm::vec3 c) {
            if (ref)
                SetColour(*ref, glm::vec4(c, ref->GetColour().a));
        },
        end, _animationTime * 0.5f)
        .SetEase(engine::Ease::InOutQuint);
    engine::Tweens::To(
        *shape, [ref] { return ref ? ref->GetColour().a : 0.0f; },
        [ref](float a) {
            if (ref) {
                glm::vec4 c = ref->GetColour().Vec();
                c.a = a;
                SetColour(*ref, c);
            }
        },
        0.0f, _animationTime)
        .SetEase(engine::Ease::InOutQuint);
}

void MoneyAnimationMono::Pulse(float fromScale) {
    // Read before FadeOut turns the label white; the icon fades to the same colour.
    const glm::vec4 endColour = _label ? _label->GetColour().Vec() : glm::vec4(1.0f);
    if (auto* label = _label.Get())
        FadeOut(*label, endColour);
    if (auto* icon = _icon.Get())
        FadeOut(*icon, endColour);
    engine::Object* group = _group.Get();
    if (!group)
        return;
    engine::Transform& t = group->GetTransform();
    // An earlier pulse must end first, or its scale steps would compete with the new ones.
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(fromScale));
    engine::Tweens::Scale(t, 1.3f, 0.35f);
    engine::Tweens::Scale(t, 0.9f, 0.2f).SetDelay(0.35f);
    engine::Ref<MoneyAnimationMono> self(*this);
    // The delays chain the steps: 1.3 at 0.35 seconds, 0.9 at 0.55 and 1.0 at 0.65. The flag is
    // cleared before the return, after which the pool may hand the label out again.
    engine::Tweens::Scale(t, 1.0f, 0.1f).SetDelay(0.55f).OnComplete([self] {
        if (!self)
            return;
        self->IsSpawned = false;
        self->GetWorld().Pool().Return(self->GetObject());
    });
}

} // namespace city
