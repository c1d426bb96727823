#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <cstdint>

namespace engine {
class Button;
}

namespace ui {

/// Makes the back key press a button (a window's close button, say) while the button's object is active.
class KeyButtonActivation final : public engine::Component {
public:
    /// Whether some button took this frame's back key, which then does nothing else.
    static bool BackKeyTaken(int64_t frame) { return takenFrame_ == frame; }
    static void ResetForTests() { takenFrame_ = -1; }

protected:
    void Step() override;

private:
    static inline int64_t takenFrame_ = -1;
};

/// The back key's last meaning: with no window open and no tutorial step, ask whether to leave the game.
class ExitGameController final : public engine::Component {
protected:
    void LateStep() override;

private:
    void OnAnswer(bool yes);
};

} // namespace ui
