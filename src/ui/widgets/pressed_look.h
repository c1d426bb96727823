#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <string>

namespace engine {
class Button;
class Image;
class RectTransform;
} // namespace engine

namespace ui {

/// The thick-button look: while its button is held down the button shows its pressed sprite and its
/// contents sink a little, so a press is seen as well as heard.
class PressedLook final : public engine::Component {
public:
    static constexpr float kSink = 10.0f;

    void Describe(engine::Fields& fields) override {
        fields("normalSprite", normalSprite_)("pressedSprite", pressedSprite_)("content", content_);
    }

    void SetSprites(const std::string& normal, const std::string& pressed);

protected:
    void Wake() override;
    void LateStep() override;

private:
    void ShowSprite();

    std::string normalSprite_;
    std::string pressedSprite_;
    engine::Ref<engine::RectTransform> content_;
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Image> image_;
    bool sunk_ = false;
};

} // namespace ui
