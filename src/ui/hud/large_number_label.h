#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "ui/hud/animatable_number.h"

#include <string>

class Cost;

namespace ui {

/// A rich-text label for amounts far beyond plain digits: a short number, then the magnitude name in a
/// smaller size, optionally on its own line and after a currency text.
class LargeNumberLabel final : public engine::Component, public AnimatableNumber {
public:
    static constexpr double kCountUpSeconds = 1.5;

    void Describe(engine::Fields& fields) override;

    void SetValue(double value, const std::string& currency);
    /// The amount of the cost's first entry, with its currency id before it.
    void SetValue(const Cost& cost);
    /// The "per second" form, counting up from the last value it showed.
    void SetValuePerSec(double value);
    void NotAnimateNextIterate();
    void SetAnimated(bool isAnimated);
    engine::Label* GetTextObject() const { return label_.Get(); }
    static double Lerp(double a, double b, double f) { return (b - a) * f + a; }

    void AnimationStarted(double amount) override { animatedValue_ += amount; }
    void AnimationEnded(double amount) override { animatedValue_ -= amount; }
    double InFlight() const { return animatedValue_; }

    /// The number and magnitude name in the label's markup.
    static std::string Compose(double value, const std::string& currency, bool shortName, bool wrap,
                               int nameFontSize);

protected:
    void Wake() override;

private:
    bool FindLabel();
    void WritePerSec(double value);
    engine::Routine CountUp(double from, double to);

    bool isShortName_ = false;
    bool isWrapName_ = true;
    int nameFontSize_ = 30;
    engine::Ref<engine::Label> label_;
    bool isPulseAnimated_ = false;
    double previousNumber_ = -1;
    engine::RoutineHandle countUp_;
    bool notAnimatedNext_ = true;
    double animatedValue_ = 0;
};

/// A plain label with one currency's balance and its short magnitude name, refreshed at the fixed step.
class CurrencyViewer final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("currency", currency_)("label", label_); }

protected:
    void Start() override { Show(); }
    void FixedStep() override { Show(); }

private:
    void Show();

    std::string currency_;
    engine::Ref<engine::Label> label_;
};

} // namespace ui
