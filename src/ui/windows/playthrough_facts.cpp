/*
 * Answers the text builders' questions from a live playthrough, reading the current state at each
 * call. The adventure is held by reference and must outlive this object. Ids arrive as views and
 * are copied into strings for the lookups.
 */
#include "ui/windows/playthrough_facts.h"

#include "state/adventure.h"
#include "state/affect.h"
#include "state/royal_exchange.h"
#include "state/spell.h"
#include "state/stats.h"

#include <string>

namespace ui {

double PlaythroughFactsOf::StatValue(std::string_view statId) const {
    return adventure_.GetStats().Get(std::string(statId));
}

std::optional<float> PlaythroughFactsOf::SpellDuration(std::string_view spellId) const {
    Spell* spell = adventure_.GetSpell(std::string(spellId));
    // An unknown spell gives no value at all, which a caller can tell apart from a duration of 0.
    if (!spell)
        return std::nullopt;
    return static_cast<float>(spell->GetDuration());
}

double PlaythroughFactsOf::SpellDescValue(std::string_view spellId) const {
    // Just these two spells have a description value; any other id gives 0.
    if (spellId == "call_to_arm")
        return CallToArmSpell::GetDescValue(adventure_);
    if (spellId == "goblins_greed")
        return GoblinsGreedSpell::GetDescValue(adventure_);
    return 0;
}

int PlaythroughFactsOf::RoyalExchangeCount(std::string_view exchangeId) const {
    return adventure_.GetRoyalExchange().GetCount(std::string(exchangeId));
}

std::optional<double> PlaythroughFactsOf::AffectResultValue(const data::affect& row, double value) const {
    // The affect is built only to work out its result and is destroyed on return; a row the
    // factory makes nothing of gives no value.
    std::unique_ptr<Affect> affect = AffectFactory::Create(row, value, &adventure_);
    if (!affect)
        return std::nullopt;
    return affect->GetResultValue();
}

} // namespace ui
