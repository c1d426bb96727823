/*
 * Gives dialog windows their shared click handling and closing. Enabling finds the close button
 * and backdrop and binds both to OnClickClose; derived windows call this OnEnable first and then
 * add their own buttons through Bind. The connections live in bound_, and each click passes
 * through TakesClicks before its handler runs.
 */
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
    // Without a manager nothing can be closing the window, so an active window takes the click.
    return !manager || !manager->IsClosing(GetObject());
}

void DialogWindow::OnEnable() {
    // Clearing first keeps handlers from being connected twice. A derived window that binds before
    // calling this would lose its connections.
    bound_.Clear();
    // Every window comes from the one dialog prefab, so its close button and backdrop need no naming.
    if (!btnClose_)
        btnClose_ = engine::Ref<engine::Button>(ButtonAt(kCloseButtonPath));
    if (!btnDarkness_)
        btnDarkness_ = engine::Ref<engine::Button>(ButtonAt(kDarknessPath));
    Bind(btnClose_.Get(), [this] { OnClickClose(); });
    Bind(btnDarkness_.Get(), [this] { OnClickClose(); });
}

engine::Button* DialogWindow::ButtonAt(const char* path) const {
    engine::Object* object = GetObject().Find(path);
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

void DialogWindow::Bind(engine::Button* button, std::function<void()> handler) {
    if (!button)
        return;
    button->OnClick.Connect(bound_, [this, handler = std::move(handler)] {
        // Tested at the click, not at binding, because a window can start closing while its
        // buttons are still connected.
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

engine::ScrollView* TabScroll(engine::Ref<engine::ScrollView>& scroll,
                              const engine::Ref<engine::Object>& tab) {
    // A reference that is already set wins, and a found view is stored, so later calls skip the
    // search.
    if (!scroll && tab)
        scroll = engine::Ref<engine::ScrollView>(
            tab->GetComponentInChildren<engine::ScrollView>(engine::Include::Inactive));
    return scroll.Get();
}

} // namespace ui
