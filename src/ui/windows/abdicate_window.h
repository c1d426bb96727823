#pragma once

#include "ui/windows/dialog_window.h"

#include <vector>

namespace ui {

class LargeNumberLabel;

/// The abdication window: the angels held and those an abdication would add, the profit multiplier before
/// and after, the abdication itself and its premium road that keeps the playthrough.
class AbdicateWindow final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    void Activate(int number);
    void Abdicate();
    void AbdicatePremium();

protected:
    void OnEnable() override;
    void FixedStep() override { Refresh(); }

private:
    void Refresh();

    std::vector<engine::Ref<engine::Object>> windows_;
    engine::Ref<LargeNumberLabel> value_;
    engine::Ref<LargeNumberLabel> currentValue_;
    engine::Ref<engine::Button> buttonAbdicate_;
    engine::Ref<engine::Button> buttonPremium_;
    engine::Ref<engine::Label> currentBonusText_;
    engine::Ref<engine::Label> getBonusText_;
    double premCost_ = 1;
};

/// Shows the HUD's abdication button once the playthrough has earned more coins than angels cost.
class AbdicateControllerMono final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("button", button_); }

protected:
    void Wake() override;
    void FixedStep() override;

private:
    engine::Ref<engine::Object> button_;
    double minValue_ = 0;
};

} // namespace ui
