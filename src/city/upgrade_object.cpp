/*
 * Plays the drop of a building stage. Animate gathers the renderers, records their rest positions,
 * lifts them into a staggered column and tweens each back down. FallSeconds spaces the landings,
 * and each landing triggers a sound and a ring of dust.
 */
#include "city/upgrade_object.h"

#include "city/effects/particle_manager.h"
#include "city/sound_player.h"
#include "engine/motion/tween.h"
#include "engine/render/drawn_components.h"

#include <algorithm>

namespace city {

void UpgradeObject::Describe(engine::Fields& fields) { fields("customChildrens", customChildrens); }

// Part 0 lands after 1.55 seconds, part 1 after 2.05 and part 2 after 2.45. The gaps shrink from
// part to part, until parts 5 and 6 land together at 3.05.
float UpgradeObject::FallSeconds(int i) {
    const float f = static_cast<float>(i);
    return (-0.05f * f + 0.55f) * f + 1.55f;
}

void UpgradeObject::Animate() {
    std::vector<engine::MeshRenderer*> renderers;
    if (auto* own = GetComponent<engine::MeshRenderer>())
        renderers.push_back(own);
    if (!customChildrens.empty()) {
        for (auto& child : customChildrens)
            if (auto* renderer = child.Get(); renderer && renderer != renderers.front())
                renderers.push_back(renderer);
    } else {
        // A renderer listed twice would get two heights and two competing tweens, hence the search
        // before adding.
        for (auto* renderer : GetObject().GetComponentsInChildren<engine::MeshRenderer>())
            if (std::find(renderers.begin(), renderers.end(), renderer) == renderers.end())
                renderers.push_back(renderer);
    }
    // Hidden parts leave before indices are used, so heights of 25, 50, 75 and the fall times run
    // without gaps.
    std::erase_if(renderers, [](engine::MeshRenderer* r) { return !r->IsActiveAndEnabled(); });
    // Rest places are noted before anything moves, since a part may sit on another one that is lifted.
    std::vector<glm::vec3> rests;
    rests.reserve(renderers.size());
    for (engine::MeshRenderer* renderer : renderers)
        rests.push_back(renderer->GetTransform().Position());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        auto& t = renderers[i]->GetTransform();
        t.SetPosition(rests[i] + glm::vec3(0, kLift * static_cast<float>(i + 1), 0));
    }
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const glm::vec3 rest = rests[i];
        engine::Ref<engine::MeshRenderer> ref(renderers[i]);
        engine::Tweens::Move(renderers[i]->GetTransform(), rest, FallSeconds(static_cast<int>(i)))
            .SetEase(engine::Ease::InExpo)
            .OnComplete([ref, rest] {
                if (auto* sound = SoundPlayController::Instance())
                    sound->Play("drop", true);
                if (!ref)
                    return;
                // The product of the half width and half height, capped at 1, maps to a dust size
                // from 1 to 4. A part 1 wide and 2 high gives 0.5 * 1 = 0.5, so size 2.5.
                const glm::vec3 extents = ref->WorldBounds().Size() * 0.5f;
                const float size = std::min(std::max(extents.x * extents.y, 0.0f), 1.0f) * 3.0f + 1.0f;
                if (auto* effects = ParticleManager::Instance())
                    effects->EmmitDustCircle(rest, size);
            });
    }
}

} // namespace city
