#pragma once

#include "core/signal.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

#include <string>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace ui {

/// The two-tab switch of a window: one button flips between the tabs, the chosen one shows raised, and
/// the end of the switch is reported once the windows' slide has had its time.
class UITabAnimator final : public engine::Component {
public:
    static constexpr float kSwitchSeconds = 0.5f;

    void Describe(engine::Fields& fields) override {
        fields("btnTabs", btnTabs_)("first", first_)("second", second_);
    }

    core::Signal<bool> OnClickTabsAction;
    core::Signal<> OnEndAnimationsAction;

    /// Chooses a tab without a click.
    void SetTab(bool isFirst);
    bool IsFirstTab() const { return isFirstTab_; }
    void OnClickTabs();
    void OnEndAnimations();

protected:
    void Wake() override;
    void OnDisable() override;

private:
    void SwitchTabs();
    void ShowTab();
    engine::Routine EndAfterSwitch();

    engine::Ref<engine::Button> btnTabs_;
    engine::Ref<engine::Image> first_;
    engine::Ref<engine::Image> second_;
    bool isFirstTab_ = true;
    engine::RoutineHandle switching_;
};

} // namespace ui
