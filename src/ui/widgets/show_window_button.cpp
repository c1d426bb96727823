/*
 * Ties the button on the same object to a window name, which is looked up at each click; when no
 * manager or window is found, the click makes no sound and opens nothing.
 */
#include "ui/widgets/show_window_button.h"

#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/rect_transform.h"
#include "ui/ui_host.h"
#include "ui/windows/window_manager.h"

namespace ui {

void ShowWindowButton::Wake() {
    auto* button = GetComponent<engine::Button>();
    if (!button)
        return;
    Follow(button->OnClick, [this] {
        UIManager* manager = UIManager::Instance();
        engine::Object* window = manager ? manager->GetWindow(window_) : nullptr;
        if (!window)
            return;
        Host().PlaySound("click");
        manager->ShowWindow(*window);
    });
}

} // namespace ui
