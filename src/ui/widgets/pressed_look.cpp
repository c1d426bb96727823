/*
 * Compares the button's state with the last one seen, in LateStep, and acts only on a change.
 * SetSprites can be called in either state, since it shows the sprite that fits the current one.
 */
#include "ui/widgets/pressed_look.h"

#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

namespace ui {

void PressedLook::Wake() {
    button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void PressedLook::SetSprites(const std::string& normal, const std::string& pressed) {
    normalSprite_ = normal;
    pressedSprite_ = pressed;
    ShowSprite();
}

void PressedLook::ShowSprite() {
    const std::string& sprite = sunk_ ? pressedSprite_ : normalSprite_;
    if (image_ && !sprite.empty())
        image_->SetSprite(sprite);
}

void PressedLook::LateStep() {
    const bool pressed = button_ && button_->CurrentState() == engine::Button::State::Pressed;
    // The move below is relative, so it must run once per change: 10 down on the press, 10 up on
    // the release.
    if (pressed == sunk_)
        return;
    sunk_ = pressed;
    if (content_) {
        glm::vec3 at = content_->GetTransform().LocalPosition();
        at.y += pressed ? -kSink : kSink;
        content_->GetTransform().SetLocalPosition(at);
    }
    ShowSprite();
}

} // namespace ui
