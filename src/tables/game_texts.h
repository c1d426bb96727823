#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {
struct affect;
struct spell;
} // namespace data

namespace GameUtils::Loc {

/// What the texts of quests, upgrades and spells read from the running playthrough; the state layer
/// implements it, so that these texts need nothing above the tables.
class PlaythroughFacts {
public:
    virtual ~PlaythroughFacts() = default;
    /// The value of a statistics counter.
    virtual double StatValue(std::string_view statId) const = 0;
    /// The duration of the playthrough's spell, or nothing when it holds no such spell.
    virtual std::optional<float> SpellDuration(std::string_view spellId) const = 0;
    /// The value that the description of a spell with its own text shows ("call_to_arm", "goblins_greed").
    virtual double SpellDescValue(std::string_view spellId) const = 0;
    /// How many exchanges of this id the royal exchange has made.
    virtual int RoyalExchangeCount(std::string_view exchangeId) const = 0;
    /// The result value of the affect made from the row with this value, or nothing when the affect's type
    /// makes no object.
    virtual std::optional<double> AffectResultValue(const data::affect& row, double value) const = 0;
};

// The builders below never raise: a failure is logged, and the texts become "-none-" (the spell text
// keeps what was filled before the failure). Before its row is read a title is "**id**" and a
// description "***id***".

/// A quest's title and short description with {left}; `goal` and `current` are the goal's needed amount
/// and the statistic's value.
void GetQuestLocal(std::string_view questId, const PlaythroughFacts& facts, std::string& title,
                   std::string& desc_short, float& goal, float& current);

/// A daily quest's title and description with {left}, from its current value.
void GetDailyQuestLocal(std::string_view questId, double currentValue, std::string& title, std::string& desc);
/// The needed amount of a daily quest's first goal; 0 when it is no number.
float GetDailyQuestLocalGoal(std::string_view questId);

/// A trophy's title and description, and the needed amount and type of its first condition.
void GetTrophyLocal(std::string_view trophyId, std::string& title, std::string& desc, std::string& needed,
                    std::string& type);

/// An upgrade's title, description and short description from its affect signatures.
void GetUpgradeLocal(std::string_view upgradeId, const std::vector<std::string>& affects,
                     const PlaythroughFacts& facts, std::string& title, std::string& desc,
                     std::string& desc_short);

/// The description of an affect row from the affect texts keyed by type, goal and parameter.
std::string GetAffectDesc(const data::affect& row, bool isShort);

/// Fills the placeholders of a spell's text in place.
void GetSpellLocal(std::string_view spellId, std::string& source, const data::spell& spellData,
                   const PlaythroughFacts& facts);

/// The hint of a business purchase ("short-buy") with {product} and {count}; empty without the text row.
std::string GetBuyBussines(std::string_view businessId, int upgradesCount);

// Number forms of the texts.
/// (v + 0.000001) x 100 truncated, then "%": 1.5 is "150%".
std::string PercentText(float value);
/// (v + 0.000001 - 1) x 100 truncated, then "%": 1.5 is "50%", 0.9 is "-9%".
std::string PercentMinusOneText(float value);

} // namespace GameUtils::Loc
