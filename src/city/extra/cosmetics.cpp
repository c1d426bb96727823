/*
 * Runs small visual effects from engine callbacks: Start or Wake finds the parts an effect needs,
 * Step recomputes values from the clock, and tweens or a routine carry the timed changes. The hit
 * flash is driven by a pulse or by a countdown, and both keep their value in one field, so a pulse
 * that ends passes into a fade. The needle turns when its caller asks and reports back once the
 * turn is over. A particle effect hung on the camera is given a second component that removes it
 * when its particles have died.
 */
#include "city/extra/cosmetics.h"

#include "city/city_host.h"
#include "city/extra/camera_fitting.h"
#include "core/log.h"
#include "engine/input/input.h"
#include "engine/motion/animator.h"
#include "engine/render/drawn_components.h"
#include "engine/render/shadow_projection.h"
#include "engine/scene/world.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "state/adventure.h"
#include "state/daily_quest.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace city {

namespace {

// Blends all four channels, alpha included. glm::mix does not clamp, so callers keep t between 0
// and 1.
glm::vec4 Mix(const engine::Colour& a, const engine::Colour& b, float t) {
    return glm::mix(a.Vec(), b.Vec(), t);
}

} // namespace

void HitObjectEffect::Describe(engine::Fields& fields) {
    fields("UsePingPong", UsePingPong)("MaskClick", MaskClick)("TimePingPongSet", TimePingPongSet);
}

void HitObjectEffect::Start() {
    // The tint is read once, before any flash has changed it; each flash blends from this copy, so
    // repeated hits cannot drift the model towards white.
    if (auto* renderer = GetObject().GetComponentInChildren<engine::MeshRenderer>()) {
        mat = engine::Ref<engine::MeshRenderer>(renderer);
        restTint_ = renderer->Tint();
    }
}

void HitObjectEffect::Press() {
    hitTime = kHitFlash;
    TimePingPong = TimePingPongSet;
    // An outline still running from an earlier press has to stop first. With 3 seconds set and
    // presses at 0 and 2, the old routine would otherwise end the new outline at 3 instead of 5.
    Stop(outline_);
    outline_ = Run(Outline());
}

void HitObjectEffect::OnTriggerEnter(engine::Collider&) {
    if (UsePingPong) {
        Press();
        return;
    }
    // Without pulsing, a touch gives the plain fading flash and leaves the outline alone; a press
    // starts the outline in both modes.
    hitTime = kHitFlash;
    SetHitTime(kHitFlash);
}

// Presses are handled before the flash value is worked out, so a new hit already fades in the same
// frame: after a 20 ms frame it shows 480 of 500. MaskClick serves as the length of the ray.
void HitObjectEffect::Step() {
    // A press flashes the object when the pointer's ray from the main camera meets the object itself.
    for (const auto& event : engine::Input::PointerEvents())
        if (event.action == engine::Input::PointerAction::Down &&
            PointerRayHits(GetWorld(), event.position, static_cast<float>(MaskClick), GetObject()))
            Press();
    // The pulse takes precedence over the fade while the outline routine runs. With neither active
    // the step returns early and leaves the tint as last set.
    float value = 0;
    if (UsePingPong && CanPingPong_)
        value = PingPong(static_cast<float>(Time().time) * kPulsesPerSecond * kHitFlash, kHitFlash);
    else if (hitTime > 0)
        value = std::max(hitTime - static_cast<float>(Time().delta * 1000.0), 0.0f);
    else
        return;
    // Keeping the pulse's value here lets the fade go on from it once the outline ends. The fade
    // counts in milliseconds, so 500 lasts half a second, and the final 0 is still written below,
    // which brings the rest tint back.
    hitTime = value;
    SetHitTime(value);
}

void HitObjectEffect::SetHitTime(float value) {
    hitTimeShown_ = value;
    // Our models have no flash in their shading, so the tint lightens with the flash instead.
    if (engine::MeshRenderer* renderer = mat.Get()) {
        // A full flash goes 60% of the way to white: a channel resting at 0.5 shows 0.8 at 500 and
        // 0.5 again at 0. Alpha keeps its resting value.
        const glm::vec4 c = Mix(restTint_, engine::Colour{1, 1, 1, restTint_.a}, value / kHitFlash * 0.6f);
        renderer->SetTint({c.r, c.g, c.b, c.a});
    }
}

engine::Routine HitObjectEffect::Outline() {
    CanPingPong_ = true;
    // The width stays constant until the wait is over; the pulsing itself happens in Step, which
    // reads the flag set above.
    outlineWidth_ = kOutlineWidth;
    co_await engine::Seconds(TimePingPong);
    outlineWidth_ = 0;
    CanPingPong_ = false;
}

void SpeedMeterRotation::Describe(engine::Fields& fields) {
    fields("pivotArrowImage", _pivotArrowImage)("textPercent", _textPercent)("currentPercent",
                                                                             _currentPercentFloat);
    fields("modeR", _modeR, engine::RotateModeNames());
    fields("duration", _duration)("durationPunch", _durationPunch)("elasticity", _elasticity);
    fields("durationShake", _durationShake)("vibrato", _vibrato)("randomShake", _randomShake);
    fields("minAngle", _minAngle)("maxAngle", _maxAngle)("minPercent", _minPercent)("maxPercent",
                                                                                    _maxPercent);
    fields("shakeDir", _shakeDir);
}

void SpeedMeterRotation::Wake() {
    if (auto* animator = GetComponent<engine::Animator>())
        _animator = engine::Ref<engine::Animator>(animator);
}

void SpeedMeterRotation::Animate(float currentPercent, std::function<void()> callback) {
    _callback = std::move(callback);
    const float span = _maxPercent - _minPercent;
    // An empty percent range would divide by zero, so it puts the needle at the minimum angle.
    const float t = span != 0 ? (currentPercent - _minPercent) / span : 0;
    // With the default ranges 50 percent gives 90 + 180 * 0.5 = 180 degrees, and 120 percent gives
    // 306, held at 270. The bounds are sorted because a dial may run from a larger angle to a
    // smaller one. The text and the stored percent keep the unclamped value.
    const float angle = std::clamp(_minAngle + (_maxAngle - _minAngle) * t, std::min(_minAngle, _maxAngle),
                                   std::max(_minAngle, _maxAngle));
    if (auto* label = _textPercent.Get())
        label->SetText(fmt::format("{}%", currentPercent));
    _currentPercentFloat = currentPercent;
    engine::RectTransform* needle = _pivotArrowImage.Get();
    // Without a needle there is no turn to wait for, so the callback and the animator trigger come
    // at once.
    if (!needle) {
        OnTurned(currentPercent);
        return;
    }
    engine::Transform& turn = needle->GetObject().GetTransform();
    // A turn or shake still running would fight the new one over the same rotation.
    engine::Tweens::Kill(turn);
    // The tween may outlast this component, so its completion goes through a reference that is
    // checked, not through a bare pointer.
    engine::Ref<SpeedMeterRotation> self(this);
    engine::Tweens::LocalRotate(turn, {0, 0, angle}, _duration * static_cast<float>(Time().delta), _modeR)
        .OnComplete([self, currentPercent] {
            if (SpeedMeterRotation* meter = self.Get())
                meter->OnTurned(currentPercent);
        });
}

// Ends a turn: the caller's callback runs first, then the needle shakes and the animator gets its
// trigger. Needle and animator are each optional.
void SpeedMeterRotation::OnTurned(float percent) {
    if (_callback)
        _callback();
    if (engine::RectTransform* needle = _pivotArrowImage.Get())
        engine::Tweens::ShakeRotation(needle->GetObject().GetTransform(), _durationShake,
                                      glm::vec3(_shakeDir), _vibrato, static_cast<float>(_randomShake), true);
    engine::Animator* animator = _animator.Get();
    if (!animator)
        return;
    if (percent >= 0 && percent < 30)
        animator->SetTrigger("LeftCirclePlay");
    if (percent > 29 && percent < 71)
        animator->SetTrigger("MiddleCirclePlay");
    if (percent > 71)
        animator->SetTrigger("RightCirclePlay");
}

void Color2DSpritePingPong::Start() {
    if (auto* image = GetComponent<engine::Image>())
        image_ = engine::Ref<engine::Image>(image);
}

void Color2DSpritePingPong::Step() {
    engine::Image* image = image_.Get();
    if (!image)
        return;
    // One way takes 1 / speed seconds: at speed 2 the end colour is reached after 0.5 seconds and
    // the start colour again after 1. The phase comes from the shared clock, not from the moment
    // of enabling.
    const glm::vec4 c = Mix(_startColor, _endColor, PingPong(static_cast<float>(Time().time) * _speed, 1));
    image->SetColour({c.r, c.g, c.b, c.a});
}

void BubbleAnimation::OnEnable() {
    engine::Transform& t = GetTransform();
    // The old tween goes before the scale is zeroed, or it could grow the bubble again after a
    // quick hide and show. Zeroing before the quest check keeps the bubble invisible when that
    // check returns early.
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(0));
    Adventure* adventure = CityHost::Current().GetAdventure();
    if (!adventure || adventure->GetDailyQuests().GetTimerTime() != 0)
        return;
    // The bubble starts growing 2 seconds after it is enabled and has full size at 2.5.
    engine::Tweens::Scale(t, 1.0f, kGrowSeconds).SetDelay(kDelay).SetEase(engine::Ease::InCubic);
}

void x3AnimationMono::Start() {
    // Yoyo plays every second loop backwards, so a whole breath takes 4 seconds; -1 repeats
    // without end.
    engine::Tweens::Scale(GetTransform(), kScale, kSeconds)
        .SetEase(engine::Ease::InQuart)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void ParticleAddOnCame::Describe(engine::Fields& fields) {
    fields("PositionParticle", PositionParticle)("RotationParticle", RotationParticle)("particle", particle);
    fields("DestroyParticleOnDisable", DestroyParticleOnDisable);
}

void ParticleAddOnCame::OnEnable() {
    engine::Object* camera = MainCameraObject(GetWorld());
    if (!camera || particle.Empty())
        return;
    engine::Ref<engine::Object> made = GetWorld().Instantiate(particle, camera);
    engine::Object* object = made.Get();
    if (!object)
        return;
    // The camera is the parent by now, so the configured turn and place are relative to it and the
    // effect moves along with the view.
    object->GetTransform().SetLocalEuler(RotationParticle);
    object->GetTransform().SetLocalPosition(PositionParticle);
    object->AddComponent<DestroyParticleAfterDone>();
    ParticleObject = made;
}

void ParticleAddOnCame::OnDisable() {
    // When the flag is off, the effect outlives this component's disabling and goes when its
    // particles have died. It may also be gone already, hence the check.
    if (DestroyParticleOnDisable)
        if (engine::Object* object = ParticleObject.Get())
            object->Destroy();
}

void DestroyParticleAfterDone::Start() {
    if (auto* particles = GetObject().GetComponentInChildren<engine::Particles>())
        system_ = engine::Ref<engine::Particles>(particles);
}

void DestroyParticleAfterDone::Step() {
    engine::Particles* particles = system_.Get();
    // An object without particles below it is left in place, since there is nothing whose end
    // could be awaited.
    if (particles && !particles->IsAlive())
        GetObject().Destroy();
}

void RenderQueue::Wake() {
    auto* drawn = GetComponent<engine::DrawnComponent>();
    if (!drawn)
        return;
    std::vector<engine::Material>& materials = drawn->Materials();
    // The shorter list sets the limit: with the default single entry only material 0 changes, and
    // surplus entries are ignored.
    for (std::size_t i = 0; i < materials.size() && i < m_queues.size(); ++i)
        materials[i].renderQueue = m_queues[i];
}

// Registration happens once, on waking, so the tagged manager must exist by then. Each lookup that
// fails logs the object's path and ends without registering anything.
void AddShadowReceiver::Wake() {
    engine::Object* target = receiver.Get();
    auto* surface = target ? target->GetComponent<engine::ShadowReceiver>() : nullptr;
    if (!surface) {
        core::Log::Error("[{}]: AddShadowReceiver: the receiver has no ShadowReceiver component",
                         GetObject().Path());
        return;
    }
    managerObject = engine::Ref<engine::Object>(GetWorld().FindWithTag(tag));
    if (!managerObject) {
        core::Log::Error("[{}]: AddShadowReceiver: no object is tagged \"{}\"", GetObject().Path(), tag);
        return;
    }
    auto* found = managerObject->GetComponent<engine::ShadowProjectorManager>();
    if (!found) {
        core::Log::Error("[{}]: AddShadowReceiver: {} has no ShadowProjectorManager component",
                         GetObject().Path(), managerObject->Path());
        return;
    }
    manager = engine::Ref<engine::ShadowProjectorManager>(found);
    found->AddReceiver(*surface);
}

} // namespace city
