/*
 * Draws a fraction from 0 to 1 as a bar in one of three ways, and switches an image between two
 * looks by a flag. SetValue stores the number as given and calls UpdateBar, which clamps the
 * stored value before it draws. The sliced and masked bars also redraw when they are enabled,
 * since their widths depend on rectangles in the scene.
 */
#include "ui/widgets/progress_bars.h"

#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>

namespace ui {

void UISliderImage::UpdateBar() {
    value_ = std::clamp(value_, 0.0f, 1.0f);
    if (imgFiller_)
        imgFiller_->SetFillAmount(value_);
}

void UISliderImageSliced::Describe(engine::Fields& fields) {
    UISliderBase::Describe(fields);
    fields("fillerParent", fillerParent_);
}

void UISliderImageSliced::OnEnable() { UpdateBar(); }

void UISliderImageSliced::UpdateBar() {
    value_ = std::clamp(value_, 0.0f, 1.0f);
    if (!imgFiller_ || !fillerParent_)
        return;
    auto* filler = imgFiller_->GetComponent<engine::RectTransform>();
    if (!filler)
        return;
    // The width is a share of the parent's and the height is kept: a parent 200 wide at a value of
    // 0.25 gives a filling 50 wide.
    filler->SetSizeDelta({fillerParent_->Size().x * value_, filler->SizeDelta().y});
}

void UISliderMasked::Describe(engine::Fields& fields) {
    UISliderBase::Describe(fields);
    fields("isSliced", isSliced_)("imgActive", imgActive_);
}

void UISliderMasked::OnEnable() {
    // The lookup repeats on each enable until a mask is found. The resting position is read here,
    // before the first Slide, because a later reading would take an already shifted picture for
    // its place of rest.
    if (!mask_) {
        for (std::size_t i = 0; i < GetObject().ChildCount() && !mask_; ++i)
            if (auto* mask =
                    GetObject().Child(i).GetComponentInChildren<engine::Mask>(engine::Include::Inactive))
                mask_ = engine::Ref<engine::Mask>(mask);
        if (!mask_ || !imgActive_)
            return;
        rtMask_ = engine::Ref<engine::RectTransform>(mask_->GetComponent<engine::RectTransform>());
        rtFiller_ = engine::Ref<engine::RectTransform>(imgActive_->GetComponent<engine::RectTransform>());
        if (rtFiller_)
            restingPosition_ = rtFiller_->AnchoredPosition();
    }
    if (isSliced_) {
        if (rtFiller_ && rtMask_)
            rtFiller_->SetSizeDelta({rtMask_->Size().x, rtFiller_->SizeDelta().y});
    } else {
        offset_ = 0;
        Slide();
    }
    UpdateBar();
}

void UISliderMasked::UpdateBar() {
    if (!mask_)
        return;
    value_ = std::clamp(value_, 0.0f, 1.0f);
    if (isSliced_) {
        if (rtFiller_ && rtMask_)
            rtFiller_->SetSizeDelta({rtMask_->Size().x * value_, rtFiller_->SizeDelta().y});
        return;
    }
    // A value of 0.75 gives an offset of 0.25, so under a mask 200 wide the picture stands 50 left
    // of its resting position.
    offset_ = 1.0f - value_;
    Slide();
}

void UISliderMasked::Slide() {
    // The picture's own texture does not move: the picture moves instead, and the mask cuts what is out.
    if (rtFiller_ && rtMask_)
        rtFiller_->SetAnchoredPosition(restingPosition_ - glm::vec2(offset_ * rtMask_->Size().x, 0));
}

void SpriteSwapImage::SetEnabled(bool isEnabled) {
    // The flag is stored even when there is no image to change, so IsEnabled still answers with
    // the last choice.
    isEnabled_ = isEnabled;
    if (auto* image = GetComponent<engine::Image>())
        image->SetSprite(isEnabled ? enabledSprite_ : disabledSprite_);
}

void ColorSwapImage::SetEnabled(bool isEnabled) {
    isEnabled_ = isEnabled;
    if (auto* image = GetComponent<engine::Graphic>())
        image->SetColour(isEnabled ? enabled_ : disabled_);
}

} // namespace ui
