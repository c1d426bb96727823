/*
 * Models one business: its level, the price of further levels, its profit per cycle and its timed
 * unlocking. Init loads the design row and the growth factor, AddLevel derives price and profit
 * from the level, and Calculate turns elapsed time into whole profit cycles. GetCountAndPrice
 * answers how many levels a sum buys, using the same growth factor through CalcPrice. Affects
 * enter through the "cost", "profit" and "clickbonus" parameters.
 */
#include "state/business.h"

#include "core/clock.h"
#include "core/numeric.h"
#include "core/random.h"
#include "state/adventure.h"
#include "state/extensions.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

void Business::Init(const std::string& id) {
    _id = id;
    bdata = data::business::get(id, true);
    _dt = 0.0;
    if (bdata) {
        _price = _basePrice = GameUtils::str2double(bdata->base_price);
        _baseProfit = GameUtils::str2double(bdata->base_production);
        _isLocked = bdata->locked;
        _alignment = bdata->alignment;
        _unlockByAlignment = bdata->unlockbyalignment;
        // Fractions of a second are dropped before converting to milliseconds, so 1.9 becomes
        // 1000.
        _activationDuration = core::SaturatingCast<int64_t>(std::trunc(bdata->unlock_time_sec)) * 1000;
    }
    CalcPow();
}

int Business::GetIndex() const { return bdata ? bdata->index : 0; }

std::string Business::GetProfitAffect() const { return bdata ? bdata->affect_profit : std::string(); }

double Business::BasePow() const { return bdata ? static_cast<double>(bdata->pow) : 1.0; }

void Business::CalcPow() {
    // A cost bonus lowers the growth factor: 1.10 with a bonus of 0.02 becomes 1.08. The floor of
    // 1 keeps prices from falling as the level rises.
    _pow = std::max((BasePow() - CalcBonus("cost", "*")) / CalcMultiplier("cost", "*"), 1.0);
}

void Business::CalcProfit() {
    // The flat bonus is added per level before multiplying, and the angels factor is 1 without a
    // playthrough.
    _profit = (_baseProfit + CalcBonus("profit", "*")) * (CalcMultiplier("profit", "*") * _level) *
              (_adventure ? GameUtils::GetAngelsBonus(_adventure->GetCurrency("angels")) : 1.0);
}

void Business::AddLevel(int count) {
    _isLocked = false;
    _level += count;
    // Computed from the base price and not from the previous price, so rounding does not build up.
    // Base 10, factor 1.1 and level 2 give 12.1 for the next level.
    _price = _basePrice * std::pow(_pow, _level);
    CalcProfit();
}

double Business::Calculate(int64_t dtMS) {
    // Refreshed on each call so that affects gained or lost since the last one count in this
    // payment.
    CalcProfit();
    CalcPow();
    if (_level <= 0)
        return 0.0;
    _dt += static_cast<double>(dtMS);
    const auto cycles = core::SaturatingCast<int64_t>(_dt / static_cast<double>(_duration));
    if (cycles < 1)
        return 0.0;
    // Only whole cycles are taken off: 2500 ms at a duration of 1000 pays twice and carries 500
    // over.
    _dt -= static_cast<double>(_duration * cycles);
    return _profit * static_cast<double>(cycles);
}

void Business::GetCountAndPrice(double& price, int& count, int x, double currentCurrency) const {
    // An explicit count is priced as given, without the level cap; -1 asks for as many levels as
    // the money covers.
    if (x != -1) {
        count = x;
        price = CalcPrice(count);
        return;
    }
    // At a growth factor of exactly 1 every level costs the same, and the series formula has no value.
    const double levels =
        _pow == 1.0 ? currentCurrency / _price
                    : std::log((_price + _pow * currentCurrency - currentCurrency) / _price) / std::log(_pow);
    // The logarithm solves the price series for the count: price 10, factor 2 and money 70 give
    // log2(8) = 3, as 10 + 20 + 40 = 70. A partly paid level is cut off.
    int n = core::SaturatingCast<int>(levels);
    // At least one level is quoted, so the caller learns the next price even when the money falls
    // short. The count alone therefore does not prove that it can be paid.
    if (n == 0)
        n = 1;
    // At the level cap both the count and the price come out as 0.
    if (n > max_level - _level)
        n = std::max(max_level - _level, 0);
    count = n;
    price = CalcPrice(count);
}

double Business::CalcPrice(int count) const {
    if (_pow == 1.0)
        return _price * count;
    // Sum of a geometric series, which would be 0 / 0 at a factor of 1; hence the separate case
    // above.
    return _price * (1.0 - std::pow(_pow, count)) / (1.0 - _pow);
}

void Business::StartActivation() {
    const int64_t now = core::Clock::Current().NowMs();
    _activationTime = now;
    // IsActivated wants the time left strictly below 0. Without a wait, a stamp of now would leave
    // exactly 0, so it is moved a minute back and the business counts as activated at once.
    if (_activationDuration <= 0)
        _activationTime = now - 60000;
}

bool Business::IsActivated() const {
    if (_level > 0)
        return true;
    // A stamp of 0 means that activation was never started.
    if (_activationTime < 1)
        return false;
    return GetActivationLeftTime() < 0;
}

bool Business::IsActivating() const { return !IsActivated() && _activationTime > 1; }

int64_t Business::GetActivationLeftTime() const {
    return _activationTime + _activationDuration - core::Clock::Current().NowMs();
}

int Business::MilestonesReached() const {
    return static_cast<int>(std::count_if(progressValues.begin(), progressValues.end(),
                                          [this](int milestone) { return milestone <= _level; }));
}

void Business::GetProgressValues(float& progress, int& current, int& need) {
    // Takes the first milestone above the level, so the list has to be in ascending order.
    const auto next = std::find_if(progressValues.begin(), progressValues.end(),
                                   [this](int milestone) { return milestone > _level; });
    need = next == progressValues.end() ? 0 : *next;
    // Before the first milestone there is no earlier element to step back to, so progress is
    // measured from 0.
    const int prev = next == progressValues.begin() ? 0 : *std::prev(next);
    // Between milestones 10 and 25, level 16 gives 6 / 15 = 0.4.
    progress = static_cast<float>((_level - prev) * 100) / static_cast<float>(need - prev) / 100.0f;
    current = _level;
    _currentProgressLevel = MilestonesReached();
}

void Business::RecalcProgress() { _currentProgressLevel = MilestonesReached(); }

bool Business::CalcCriticalClickChanceSimple() const {
    // The bonus is a percentage compared in tenths, so 5 counts as 50 against a draw from 0 to
    // 1000.
    return CalcBonus("clickbonus", "*") * 10.0 > core::Random::Range(0, 1000);
}

bool Business::CalcCriticalClickChanceBoss() const { return CalcCriticalClickChanceSimple(); }

// No draw here: any positive bonus makes the click critical.
bool Business::CalcCriticalClickChanceDiamond() const { return CalcBonus("clickbonus", "*") > 0.0; }

bool Business::CalcClickChanceBossDiamond() const {
    return core::Random::Range(0, 1000) < data::general::boss::diamond_chance;
}

nlohmann::ordered_json Business::ToDict() const {
    return {{"id", _id}, {"level", _level}, {"activatedAt", _activationTime}};
}

bool Business::FromDict(const nlohmann::ordered_json& d) {
    Init(ObjectExtensionsClass::TextAt(d, "id"));
    _activationTime = ObjectExtensionsClass::LongAt(d, "activatedAt");
    // Needs the base price and growth factor from Init. It adds to the current level, which Init
    // leaves alone, so loading expects a new object.
    AddLevel(ObjectExtensionsClass::IntAt(d, "level"));
    return true;
}
