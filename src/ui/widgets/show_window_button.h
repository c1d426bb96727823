#pragma once

#include "engine/scene/fields.h"

#include <string>

namespace ui {

/// A HUD button that opens one window by its name, with the sound of a HUD button.
class ShowWindowButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("window", window_); }

protected:
    void Wake() override;

private:
    std::string window_;
};

} // namespace ui
