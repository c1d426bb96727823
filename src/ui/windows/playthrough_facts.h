#pragma once

#include "tables/game_texts.h"

class Adventure;

namespace ui {

/// The running playthrough as the text builders read it: statistics, spells, exchanges and affects.
class PlaythroughFactsOf final : public GameUtils::Loc::PlaythroughFacts {
public:
    explicit PlaythroughFactsOf(Adventure& adventure) : adventure_(adventure) {}

    double StatValue(std::string_view statId) const override;
    std::optional<float> SpellDuration(std::string_view spellId) const override;
    double SpellDescValue(std::string_view spellId) const override;
    int RoyalExchangeCount(std::string_view exchangeId) const override;
    std::optional<double> AffectResultValue(const data::affect& row, double value) const override;

private:
    Adventure& adventure_;
};

} // namespace ui
