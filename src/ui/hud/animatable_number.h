#pragma once

namespace ui {

/// A HUD counter that reward flights report to: the whole amount as a flight leaves, each share as it lands.
class AnimatableNumber {
public:
    virtual ~AnimatableNumber() = default;
    virtual void AnimationStarted(double amount) = 0;
    virtual void AnimationEnded(double amount) = 0;
};

} // namespace ui
