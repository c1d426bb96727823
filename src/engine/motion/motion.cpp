/*
 * Hooks one callback into the world's motion phase that steps the tweens first and then the
 * animators.
 */
#include "engine/motion/motion.h"

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/scene/world.h"

namespace engine {

core::Subscription AttachMotion(World& world) {
    return world.Hook(Phase::Motion, [&world] {
        Tweens::Step(world.Time());
        Animator::StepAll(world);
    });
}

} // namespace engine
