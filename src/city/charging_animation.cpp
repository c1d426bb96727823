/*
 * Plays short scale and stretch feedback on interface elements and flies pooled objects between
 * two points. The feedback tweens belong either to the element's transform or to its rect, and
 * stopping clears both owners. A fly-in takes its objects from the world's pool, and each goes
 * back there when its vertical move completes.
 */
#include "city/charging_animation.h"

#include "core/random.h"
#include "engine/motion/tween.h"
#include "engine/scene/world.h"
#include "engine/widgets/rect_transform.h"

namespace city {

namespace {
constexpr float kStretch = 1.1f;

void Stretch(engine::RectTransform& rect, glm::vec2 grow, float time) {
    engine::Ref<engine::RectTransform> ref(rect);
    const glm::vec2 start = rect.SizeDelta();
    engine::Tweens::To(
        rect, [ref] { return ref ? ref->SizeDelta() : glm::vec2(0); },
        [ref](glm::vec2 size) {
            if (ref)
                ref->SetSizeDelta(size);
        },
        start + grow, time * 0.5f)
        .SetLoops(2, engine::LoopType::Yoyo);
}
} // namespace

void ChargingAnimation::PlayTweenAnimation(DotAnimations animation, engine::Transform& target, float time) {
    auto* rect = target.GetObject().GetComponent<engine::RectTransform>();
    switch (animation) {
    case DotAnimations::PunchScale:
        engine::Tweens::PunchScale(target, {0.1f, 0.1f, 0.0f}, time, 10, 1.0f);
        break;
    case DotAnimations::XScale:
        if (rect)
            Stretch(*rect, {rect->Size().x * (kStretch - 1.0f), 0.0f}, time);
        break;
    case DotAnimations::YScale:
        if (rect)
            Stretch(*rect, {0.0f, rect->Size().y * (kStretch - 1.0f)}, time);
        break;
    }
}

// Punches are keyed to the transform and stretches to the rect, so killing one alone would leave
// the other running.
void ChargingAnimation::StopTweenAnimation(engine::Transform& target) {
    engine::Tweens::Kill(target, true);
    if (auto* rect = target.GetObject().GetComponent<engine::RectTransform>())
        engine::Tweens::Kill(*rect, true);
}

// All objects are taken at once and only their moves are staggered: with a delay of 0.1, the
// fourth starts after 0.3 seconds. Each axis draws its own duration, from 3.1 to 6 seconds, and
// has its own easing, so the paths differ. `final.z` is not used.
void ChargingAnimation::ChagreAnimation(int count, const engine::Prefab& prefab, glm::vec3 start,
                                        glm::vec3 final) {
    auto& pool = GetWorld().Pool();
    for (int i = 0; i < count; ++i) {
        engine::Ref<engine::Object> object = pool.Take(prefab, start, glm::quat(1, 0, 0, 0));
        // An empty pool result ends the launch, while the objects already sent fly on.
        if (!object)
            return;
        object->SetParent(_parentToSpawn.Get(), true);
        auto& t = object->GetTransform();
        const float delay = _delayBetweenSpawns * static_cast<float>(i);
        engine::Tweens::MoveX(t, final.x, core::Random::Range(0.1f, 3.0f) + 3.0f)
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(delay);
        engine::Tweens::MoveY(t, final.y, core::Random::Range(0.1f, 3.0f) + 3.0f)
            .SetEase(engine::Ease::InOutExpo)
            .SetDelay(delay)
            .OnComplete([object, &pool] {
                if (object)
                    pool.Return(*object);
            });
    }
}

} // namespace city
