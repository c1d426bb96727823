#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"

namespace ui {

/// A progress bar: a fraction from 0 to 1 drawn by a filling; the kinds differ in how they draw it.
class UISliderBase : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("imgFiller", imgFiller_); }

    void SetValue(float value) {
        value_ = value;
        UpdateBar();
    }
    /// A maximum of 0 counts as 1.
    void SetValue(float value, float max) { SetValue(value / (max == 0 ? 1.0f : max)); }
    float Value() const { return value_; }
    virtual void UpdateBar() {}

protected:
    engine::Ref<engine::Image> imgFiller_;
    float value_ = 0;
};

/// A bar filled through its filling image's fill amount.
class UISliderImage final : public UISliderBase {
public:
    void UpdateBar() override;
};

/// A bar whose nine-sliced filling is stretched to a share of its parent's width.
class UISliderImageSliced final : public UISliderBase {
public:
    void Describe(engine::Fields& fields) override;
    void UpdateBar() override;

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::RectTransform> fillerParent_;
};

/// A bar drawn through the first mask among its children: either a sliced picture that grows to a share of
/// the mask's width, or a picture that slides into the mask as the bar fills.
class UISliderMasked final : public UISliderBase {
public:
    void Describe(engine::Fields& fields) override;
    void UpdateBar() override;
    /// How far the picture lies out of the mask, as a share of the mask's width: 0 full, 1 empty.
    float Offset() const { return offset_; }

protected:
    void OnEnable() override;

private:
    void Slide();

    bool isSliced_ = false;
    engine::Ref<engine::Image> imgActive_;
    engine::Ref<engine::Mask> mask_;
    engine::Ref<engine::RectTransform> rtFiller_;
    engine::Ref<engine::RectTransform> rtMask_;
    glm::vec2 restingPosition_{0};
    float offset_ = 0;
};

/// An image that shows one sprite when enabled and another when not.
class SpriteSwapImage final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("enabledSprite", enabledSprite_)("disabledSprite", disabledSprite_)("isEnabled", isEnabled_);
    }
    void SetEnabled(bool isEnabled);
    bool IsEnabled() const { return isEnabled_; }

protected:
    void Start() override { SetEnabled(isEnabled_); }

private:
    std::string enabledSprite_;
    std::string disabledSprite_;
    bool isEnabled_ = true;
};

/// An image tinted one colour when enabled and another when not.
class ColorSwapImage final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("enabledColour", enabled_)("disabledColour", disabled_)("isEnabled", isEnabled_);
    }
    void SetEnabled(bool isEnabled);
    bool IsEnabled() const { return isEnabled_; }
    void SetEnabledColor(engine::Colour colour) { enabled_ = colour; }

protected:
    void Start() override { SetEnabled(isEnabled_); }

private:
    engine::Colour enabled_;
    engine::Colour disabled_{0.6f, 0.6f, 0.6f, 1};
    bool isEnabled_ = true;
};

} // namespace ui
