/*
 * Cycles an instant offer through waiting, being available and being ready for the next wait,
 * driven by frame time. Entering the available state draws the deals by weight, and entering a
 * wait drops them. Time alone does not leave the ready state: its owner must call one of the two
 * delay methods. Listeners hear of each change after the deals are updated.
 */
#include "state/daily_offer.h"

#include "core/log.h"
#include "core/random.h"
#include "state/adventure.h"
#include "state/mana.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

namespace {

// Deals that give mana weigh less while the pool is already well filled.
constexpr float manaThirdAbove = 0.75f;
constexpr float manaHalfAbove = 0.5f;
// Deals that pay in profit are worth nothing while the location earns this little.
constexpr double profitDealsFrom = 100.0;
constexpr int dealsPerOffer = 2;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

void DailyOffer::Init() { ChangeState(State::OnDelay, data::general::instant_offer::first_delay); }

void DailyOffer::Update(double frameSeconds) {
    _duration -= frameSeconds;
    // Exactly 0 still belongs to the current state. The overshoot is not carried over: the next
    // state gets its full duration.
    if (_duration >= 0.0)
        return;
    if (_state == State::OnDelay)
        ChangeState(State::Available, data::general::instant_offer::duration);
    else if (_state == State::Available)
        ChangeState(State::ReadyForDelay, -1.0);
}

void DailyOffer::ChangeState(State newState, double duration) {
    _state = newState;
    _duration = duration;
    if (_state == State::OnDelay)
        _offers.clear();
    else if (_state == State::Available)
        Draw();
    OnInstantOfferUpdatedEvent(_state);
}

// Weighted draw without replacement: each candidate owns the slice from its start up to, but not
// including, start plus weight.
void DailyOffer::Draw() {
    _offers.clear();
    _chances.clear();
    _isExtraTimeUsed = false;

    const float manaFill = _adventure.GetMana().GetProgress();
    const double profit = _adventure.GetProfitPerSecond();

    int sum = 0;
    for (const data::offer& row : data::offer::items) {
        int weight = row.weight;
        if (Contains(row.script_value, "mana")) {
            // Integer division: a weight of 10 becomes 3 or 5. A weight of 2 cut to a third
            // becomes 0, an empty slice that no number can hit.
            if (manaFill > manaThirdAbove)
                weight /= 3;
            else if (manaFill > manaHalfAbove)
                weight /= 2;
        }
        if (profit < profitDealsFrom && Contains(row.script_value, "profit"))
            continue;
        _chances.push_back({&row, sum, weight, static_cast<int>(_chances.size())});
        sum += weight;
    }

    for (int i = 0; i < data::general::instant_offer::count; ++i) {
        if (_chances.empty()) {
            core::Log::Error("Daily offers wrong count: {}", _offers.size());
            break;
        }
        const int r = core::Random::Range(0, sum);
        const InstantOfferChance* drawn = nullptr;
        for (const InstantOfferChance& chance : _chances) {
            if (chance.startWeight <= r && r < chance.startWeight + chance.weight) {
                drawn = &chance;
                break;
            }
        }
        if (!drawn) {
            core::Log::Error("SOMETHING WRONG!");
            continue;
        }
        const data::offer* deal = drawn->item;
        _offers.push_back(deal);
        // Removes the drawn deal together with every other row of the same script value, so one
        // offer does not hold the same effect twice.
        std::erase_if(_chances, [deal](const InstantOfferChance& c) {
            return c.item->script_value == deal->script_value;
        });
        // The slices must be closed up again after a removal. Weights 5, 3 and 2 start at 0, 5 and
        // 8; once the first is drawn, the others start at 0 and 3 and the sum is 5.
        sum = 0;
        for (InstantOfferChance& chance : _chances) {
            chance.startWeight = sum;
            sum += chance.weight;
        }
    }

    if (_offers.size() != dealsPerOffer)
        core::Log::Error("Daily offers wrong count: {}", _offers.size());
}

void DailyOffer::StandardDelay() { ChangeState(State::OnDelay, data::general::instant_offer::delay); }

void DailyOffer::BuyDelay() { ChangeState(State::OnDelay, 2.0 * data::general::instant_offer::delay); }

void DailyOffer::AddExtra() {
    if (_isExtraTimeUsed)
        return;
    _isExtraTimeUsed = true;
    const double extra = data::general::instant_offer::extra;
    // Overrun time is not charged: with an extra of 60, 30 seconds left become 90, while -1
    // becomes 60. The next draw allows another extension.
    _duration = _duration < 0.0 ? extra : _duration + extra;
}
