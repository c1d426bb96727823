#include "ui/widgets/button_click_notify.h"

#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/rect_transform.h"

namespace ui {

void ButtonClickNotify::Wake() {
    if (auto* button = GetComponent<engine::Button>())
        Follow(button->OnClick, [this] { Click(); });
}

void ButtonClickNotify::Click() {
    // The name is read at the click, so an object renamed at run time reports its new name.
    const std::string name = overridedName_.empty() ? GetObject().Name() : overridedName_;
    OnButtonClickedEvent.Raise(&GetTransform(), name);
}

} // namespace ui
