/*
 * Pays the income of hired assistants from a millisecond timer. Update gathers time, and once a
 * second is reached it adds the profit in the current location's currency, then hands out fraction
 * currencies by chance. CalcProfit and CalcChance apply the bonuses and multipliers, and
 * AddRandomFactionCurrency spreads the drops. Init must run first, because it finds where the
 * fraction currencies start in the table.
 */
#include "state/assistant.h"

#include "core/numeric.h"
#include "core/random.h"
#include "state/adventure.h"
#include "state/click.h"
#include "state/extensions.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

namespace {
constexpr int64_t kPaymentMs = 1000;
} // namespace

void Assistant::Init() {
    _currentProfit = 0.0;
    _dtSum = 0.0;
    _count = 0;
    _additional = 0;
    fractionIndent = 0;
    // Counts the rows before the first one with a fraction. Every row from there on is treated as
    // a fraction currency, so the table has to keep those together at its end.
    for (const auto& row : data::currency::items) {
        if (!row.fraction.empty())
            break;
        ++fractionIndent;
    }
}

int Assistant::FractionCount() const {
    return std::max(static_cast<int>(data::currency::items.size()) - fractionIndent, 0);
}

void Assistant::Update(int64_t dt) {
    // Returns before the time is added, so time spent without assistants is not saved up for
    // later.
    if (_count == 0 || !_adventure)
        return;
    _dtSum += static_cast<double>(dt);
    const auto t = core::SaturatingCast<int64_t>(_dtSum);
    if (t > -kPaymentMs && t < kPaymentMs)
        return;
    _currentProfit = CalcProfit();
    _adventure->AddCurrency(_currentProfit, _adventure->GetCurrentLocationCurrency());
    float chance = CalcChance();
    const auto seconds = core::SaturatingCast<int>(t / kPaymentMs);
    const double fractionReward = _adventure->GetClick().GetFractionReward();
    // Between one and two seconds, seconds is 1 and drops are drawn singly: a chance of 2.3 is
    // tested as 2.3, 1.3 and 0.3.
    if (t >= kPaymentMs && t < 2 * kPaymentMs) {
        // One drop per whole unit of chance, and one more with the chance's fractional part.
        while (chance > 0.0f) {
            if (core::Random::Value() < chance)
                AddRandomFactionCurrency(fractionReward, seconds);
            chance -= 1.0f;
        }
    } else {
        // After a longer gap the chance scales the amount instead of being drawn, which pays the
        // average without a loop over the seconds.
        AddRandomFactionCurrency(fractionReward * chance, seconds);
    }
    _dtSum = 0.0;
}

double Assistant::CalcProfit() const {
    const double tapReward = _adventure ? _adventure->GetClick().GetDollarReward() : 0.0;
    // The flat bonus is added before multiplying, so multipliers raise it too.
    return (tapReward * _count * data::general::assistant::percentProfit + CalcBonus("profit", "*")) *
           CalcMultiplier("profit", "*");
}

float Assistant::CalcChance() const {
    return (data::general::assistant::curencyChance + static_cast<float>(CalcBonus("chance", "*"))) *
           static_cast<float>(CalcMultiplier("chance", "*"));
}

const data::currency* Assistant::GetRandomFactionCurrency() const {
    const int total = static_cast<int>(data::currency::items.size());
    if (fractionIndent >= total)
        return nullptr;
    // Relies on the upper bound being exclusive, as an index equal to total would lie past the
    // table.
    return &data::currency::items[static_cast<std::size_t>(core::Random::Range(fractionIndent, total))];
}

void Assistant::AddRandomFactionCurrency(double value, int count) {
    const int n = FractionCount();
    if (n == 0 || count < 1 || !_adventure)
        return;
    // Several seconds at once pay `value` for each second, so the total is count x value either way.
    if (count < n) {
        // With fewer seconds than currencies, each second picks one at random, and the same one
        // may come up twice.
        for (int i = 0; i < count; ++i)
            if (const data::currency* currency = GetRandomFactionCurrency())
                _adventure->AddCurrency(value, currency->id);
        return;
    }
    // Otherwise the total is split evenly: a value of 2 over 10 seconds and 4 currencies gives
    // each 5.
    const double share = value * count / n;
    for (int i = fractionIndent; i < fractionIndent + n; ++i)
        _adventure->AddCurrency(share, data::currency::items[static_cast<std::size_t>(i)].id);
}

void Assistant::Add(int count) {
    _count += count;
    if (_adventure)
        _adventure->Collect("assistant", "", count);
}

void Assistant::Reset() {
    _count = 0;
    _dtSum = 0.0;
}

nlohmann::ordered_json Assistant::ToDict() const { return {{"id", _id}, {"count", _count}}; }

bool Assistant::FromDict(const nlohmann::ordered_json& d) {
    _id = ObjectExtensionsClass::TextAt(d, "id");
    // Init zeroes the count, so it has to run before the saved count is read.
    Init();
    _count = ObjectExtensionsClass::IntAt(d, "count");
    return true;
}
