#pragma once

#include "core/signal.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

#include <functional>
#include <string>

namespace ui {

/// The base of every dialog window: binds its close button (and backdrop) while the window is shown, and
/// tells whether the window still takes clicks.
class DialogWindow : public engine::Component {
public:
    /// Where the dialog prefab puts its close button and its backdrop; used when the fields are not set.
    static constexpr const char* kCloseButtonPath = "Panel/Close";
    static constexpr const char* kDarknessPath = "Darkness";

    void Describe(engine::Fields& fields) override {
        fields("btnClose", btnClose_)("btnDarkness", btnDarkness_);
    }

    /// False once the window is closing or closed, so a second click cannot act twice.
    bool TakesClicks() const;
    /// The sound "window_action", then the window closes.
    virtual void OnClickClose();

protected:
    void OnEnable() override;
    void OnDisable() override { bound_.Clear(); }
    void CloseSelf() const;
    engine::Button* ButtonAt(const char* path) const;
    /// Connects a handler to a button for as long as the window is shown; the handler runs only while the
    /// window takes clicks.
    void Bind(engine::Button* button, std::function<void()> handler);

    engine::Ref<engine::Button> btnClose_;
    engine::Ref<engine::Button> btnDarkness_;
    core::Subscriptions bound_;
};

/// The scroll view of a window's tab: the one set in the scene, else the first one under the tab, kept in
/// `scroll` once found.
engine::ScrollView* TabScroll(engine::Ref<engine::ScrollView>& scroll,
                              const engine::Ref<engine::Object>& tab);

} // namespace ui
