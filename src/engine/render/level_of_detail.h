#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <utility>
#include <vector>

namespace engine {

/// Shows one of several versions of a thing by its distance from the main camera: level 0, the most
/// detailed, up to the first distance, level 1 up to the second, and so on; beyond the last distance none.
/// Switched off, it stops choosing and shows level 0, so that a close look sees everything at its best.
class LodGroup final : public Component {
public:
    void Describe(Fields& fields) override { fields("levels", levels_)("distances", distances_); }

    /// The level for a distance from the camera: -1 beyond the last of `distances`.
    static int LevelFor(float distance, const std::vector<float>& distances);
    void SetLevels(std::vector<Ref<Object>> levels, std::vector<float> distances) {
        levels_ = std::move(levels);
        distances_ = std::move(distances);
    }
    /// The level shown now: -1 for none.
    int CurrentLevel() const { return current_; }

private:
    void Step() override;
    void OnDisable() override;
    void Show(int level);

    std::vector<Ref<Object>> levels_;
    std::vector<float> distances_;
    int current_ = -2;
};

} // namespace engine
