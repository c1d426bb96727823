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
    filler->SetSizeDelta({fillerParent_->Size().x * value_, filler->SizeDelta().y});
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
