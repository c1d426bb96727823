#pragma once

#include "engine/scene/fields.h"

#include <string>

namespace ui {

/// Puts a text of the game's text tables into the label beside it, so scenes name texts by id.
class LocalText final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("id", id_)("upper", upper_); }

protected:
    void Wake() override;

private:
    std::string id_;
    bool upper_ = false;
};

} // namespace ui
