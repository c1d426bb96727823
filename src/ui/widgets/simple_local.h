#pragma once

#include "engine/scene/fields.h"

#include <string>

namespace ui {

/// Fills the label beside it once, when it starts, with a general text of the game's text tables, so that
/// scenes name fixed texts by id. An instance of a prefab that names no text leaves the label as it is.
class SimpleLocal final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("stringID", stringID_); }
    const std::string& StringID() const { return stringID_; }

protected:
    void Start() override;

private:
    std::string stringID_;
};

} // namespace ui
