#include "ui/widgets/progress_bars.h"

#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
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
    filler->SetSizeDelta({fillerParent_->Size().x * value_, filler->SizeDelta().y});
}

void UISliderMasked::Describe(engine::Fields& fields) {
    UISliderBase::Describe(fields);
    fields("isSliced", isSliced_)("imgActive", imgActive_);
}

void UISliderMasked::OnEnable() {
    if (!mask_)
        if (auto* mask = GetObject().GetComponentInChildren<engine::Mask>(engine::Include::Inactive))
            mask_ = engine::Ref<engine::RectTransform>(mask->GetComponent<engine::RectTransform>());
    if (mask_ && imgActive_) {
        if (isSliced_) {
            if (auto* active = imgActive_->GetComponent<engine::RectTransform>())
                active->SetSizeDelta({mask_->Size().x, active->SizeDelta().y});
        } else {
            imgActive_->SetType(engine::ImageType::Filled);
            imgActive_->SetFillMethod(engine::FillMethod::Horizontal);
            imgActive_->SetFillOrigin(0);
        }
    }
    UpdateBar();
}

void UISliderMasked::Start() {
    // Enabled once more after every component has started, so the mask's size is the laid-out one.
    if (restarted_)
        return;
    restarted_ = true;
    GetObject().SetActive(false);
    GetObject().SetActive(true);
}

void UISliderMasked::UpdateBar() {
    if (!mask_)
        return;
    value_ = std::clamp(value_, 0.0f, 1.0f);
    if (!imgActive_)
        return;
    if (isSliced_) {
        if (auto* active = imgActive_->GetComponent<engine::RectTransform>())
            active->SetSizeDelta({mask_->Size().x * value_, active->SizeDelta().y});
    } else {
        imgActive_->SetFillAmount(value_);
    }
}

void SpriteSwapImage::SetEnabled(bool isEnabled) {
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
