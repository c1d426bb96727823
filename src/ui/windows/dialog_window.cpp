#include "ui/windows/dialog_window.h"

#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "ui/ui_host.h"
#include "ui/windows/window_manager.h"

namespace ui {

bool DialogWindow::TakesClicks() const {
    if (!IsActiveAndEnabled())
        return false;
    UIManager* manager = UIManager::Instance();
    return !manager || !manager->IsClosing(GetObject());
}

void DialogWindow::OnEnable() {
    bound_.Clear();
    Bind(btnClose_.Get(), [this] { OnClickClose(); });
    Bind(btnDarkness_.Get(), [this] { OnClickClose(); });
}

void DialogWindow::Bind(engine::Button* button, std::function<void()> handler) {
    if (!button)
        return;
    button->OnClick.Connect(bound_, [this, handler = std::move(handler)] {
        if (TakesClicks())
            handler();
    });
}

void DialogWindow::OnClickClose() {
    Host().PlaySound("window_action");
    CloseSelf();
}

void DialogWindow::CloseSelf() const {
    if (UIManager* manager = UIManager::Instance())
        manager->CloseWindow(GetObject().Name());
}

} // namespace ui
