/*
 * Shows what an abdication would bring and carries it out in either of two ways, and reveals the
 * button that leads to it. Refresh recomputes all the figures from the playthrough on enabling and
 * at every fixed step, so they follow the coins while the window is open. The plain way hands over
 * to the host; the premium way pays in gold and changes the currencies here.
 */
#include "ui/windows/abdicate_window.h"

#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "state/stats.h"
#include "tables/data_settings.h"
#include "tables/number_text.h"
#include "ui/hud/large_number_label.h"
#include "ui/ui_host.h"

#include <fmt/format.h>

namespace ui {
namespace {

double CoinsEarned(Adventure& adventure) { return adventure.GetStats().Get("gCoins"); }

/// A multiplier with two decimals, or with its magnitude name once it runs into millions.
std::string Multiplier(double value) {
    // Below a million the value is printed in full, so 1.5 becomes "x1.50"; from exactly 1e6 on,
    // the shortened number and its magnitude name are used.
    if (value < 1e6)
        return fmt::format("x{:.2f}", value);
    const int length = GameUtils::GetNumberLength(value);
    return "x" + GameUtils::ConvertNumberToFormat(value, length) + " " +
           GameUtils::ConvertNumberToName(length, true);
}

} // namespace

void AbdicateWindow::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("windows", windows_)("value", value_)("currentValue", currentValue_)("buttonAbdicate",
                                                                                buttonAbdicate_);
    fields("buttonPremium", buttonPremium_)("currentBonusText", currentBonusText_)("getBonusText",
                                                                                   getBonusText_);
    fields("premCost", premCost_);
}

void AbdicateWindow::OnEnable() {
    DialogWindow::OnEnable();
    Bind(buttonAbdicate_.Get(), [this] { Abdicate(); });
    Bind(buttonPremium_.Get(), [this] { AbdicatePremium(); });
    Refresh();
}

void AbdicateWindow::Refresh() {
    Adventure& adventure = Host().Playthrough();
    const double angels = adventure.GetCurrency("angels");
    // The gain comes from the coins recorded in the statistics, not from a currency balance.
    const double gain = Adventure::CalculateAngelsCount(CoinsEarned(adventure));
    if (currentBonusText_)
        currentBonusText_->SetText(Multiplier(GameUtils::GetAngelsBonus(angels)));
    // The bonus is taken from the total after abdicating, not from the gain alone: with 100 angels
    // held and 20 to gain, it is the bonus for 120.
    if (getBonusText_)
        getBonusText_->SetText("GET " + Multiplier(GameUtils::GetAngelsBonus(angels + gain)));
    // The currency's name leads the number; a blank keeps the two words apart.
    constexpr const char* kAngels = "angels ";
    if (value_)
        value_->SetValue(angels, kAngels);
    if (currentValue_)
        currentValue_->SetValue(gain, kAngels);
}

void AbdicateWindow::Activate(int number) {
    for (auto& panel : windows_)
        if (panel)
            panel->SetActive(false);
    // The check for a negative number must come before the cast, which would turn it into a huge
    // index. A number outside the list, such as -1, leaves every panel hidden.
    if (number >= 0 && static_cast<std::size_t>(number) < windows_.size() && windows_[number])
        windows_[number]->SetActive(true);
}

void AbdicateWindow::Abdicate() {
    // The window goes first, so that a second tap before the reload finds it closing.
    CloseSelf();
    Host().Abdicate();
}

void AbdicateWindow::AbdicatePremium() {
    Adventure& adventure = Host().Playthrough();
    // Holding exactly the price is enough; with less gold nothing changes and the window stays
    // open.
    if (premCost_ > adventure.GetCurrency("gold"))
        return;
    adventure.AddCurrency(Adventure::CalculateAngelsCount(CoinsEarned(adventure)), "angels");
    adventure.RemoveCurrency(premCost_, "gold");
    // Saved after both changes, so the stored playthrough has the angels together with the
    // payment.
    adventure.Save();
    CloseSelf();
}

void AbdicateControllerMono::Wake() {
    if (button_)
        button_->SetActive(false);
    // The cost is kept as text in the data table, so it is parsed once here instead of at every
    // fixed step.
    minValue_ = GameUtils::str2double(data::general::angels::cost);
}

void AbdicateControllerMono::FixedStep() {
    // A minimum of 0 switches the check off, and once the button is active there is nothing left
    // to test.
    if (minValue_ == 0 || !button_ || button_->IsActive())
        return;
    // The coins must exceed the minimum; an equal amount does not reveal the button.
    if (CoinsEarned(Host().Playthrough()) > minValue_)
        button_->SetActive(true);
}

} // namespace ui
