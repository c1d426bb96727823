/*
 * Compares a button's interactable state with that of the step before and fires the trigger on the
 * change from off to on.
 */
#include "ui/extra/cost_animation.h"

#include "engine/motion/animator.h"
#include "engine/scene/object.h"
#include "engine/widgets/controls.h"

namespace ui {

void CostAnimation::Start() { animator_ = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }

void CostAnimation::Step() {
    const bool available = button_ && button_->IsInteractable();
    // The flag starts true, so a button usable from the outset stays still.
    if (available && !wasAvailable_)
        if (engine::Animator* animator = animator_.Get())
            animator->SetTrigger("move");
    wasAvailable_ = available;
}

} // namespace ui
