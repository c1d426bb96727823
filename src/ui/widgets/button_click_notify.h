#pragma once

#include "core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

#include <string>

namespace engine {
class Transform;
}

namespace ui {

/// The game's one button-clicked event: buttons report their object name (or a name of their choice)
/// here, and the tutorial and the information pop-ups listen.
class ButtonClickNotify final : public engine::Component {
public:
    /// Pivot: the clicked object's transform, or nullptr for a report made in code.
    static inline core::Signal<engine::Transform*, const std::string&> OnButtonClickedEvent;

    void Describe(engine::Fields& fields) override { fields("overridedName", overridedName_); }

    static void Notify(const std::string& name) { OnButtonClickedEvent.Raise(nullptr, name); }
    void Click();

protected:
    void Wake() override;

private:
    std::string overridedName_;
};

} // namespace ui
