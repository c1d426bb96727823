/*
 * Builds the texts of quests, daily quests, trophies, upgrades, spells and purchase hints. Rows
 * are found by id, their text is copied out, and placeholders in braces are swapped for values
 * from the design row, the caller or PlaythroughFacts. Helpers throw on a missing row or a bad
 * number; the builders that use them catch this, log it and return fallback values.
 */
#include "tables/game_texts.h"

#include "core/log.h"
#include "core/number_format.h"
#include "core/numeric.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace GameUtils::Loc {
namespace {

constexpr const char* kNone = "-none-";

/// Replaces every occurrence of `placeholder`; the value is only computed when the text holds it, so a
/// value that cannot be made fails only the texts that ask for it.
template <typename MakeValue>
void Replace(std::string& text, std::string_view placeholder, MakeValue&& makeValue) {
    std::size_t at = text.find(placeholder);
    if (at == std::string::npos)
        return;
    const std::string value = makeValue();
    while (at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
        // Searching on behind the inserted value keeps a value that contains the placeholder from
        // being expanded again without end.
        at = text.find(placeholder, at + value.size());
    }
}

/// A value text converted as a stored value is: a text that is no number is an error.
float ToFloat(std::string_view text) { return static_cast<float>(core::ToDoubleOrThrow(text)); }

// Turns a missing row into an exception, so builders use the row unchecked and leave the failure
// to their catch block.
template <typename Row>
const Row& Require(std::string_view id) {
    if (const Row* row = Row::get(id))
        return *row;
    throw std::runtime_error(fmt::format("{}::{}: no row '{}'", Row::kDocument, Row::kTable, id));
}

std::string BusinessTitle(std::string_view businessId) { return Require<local::business>(businessId).title; }

/// {percent} from a value text: left alone when the text is empty.
void ReplacePercent(std::string& text, std::string_view placeholder, const std::string& value) {
    if (value.empty())
        return;
    Replace(text, placeholder, [&] { return PercentText(ToFloat(value)); });
}

// Shows a factor as its change from one, 1.25 as "25%". Unlike ReplacePercent it passes an empty
// value on to ToFloat.
void ReplacePercentM1(std::string& text, std::string_view placeholder, const std::string& value) {
    Replace(text, placeholder, [&] { return PercentMinusOneText(ToFloat(value)); });
}

void ReplaceCurrency(std::string& text, std::string_view placeholder, const std::string& value) {
    Replace(text, placeholder, [&] { return formatbig(str2double(value)); });
}

void ReplaceBusiness(std::string& text, std::string_view placeholder, std::string_view businessId) {
    Replace(text, placeholder, [&] { return BusinessTitle(businessId); });
}

/// {left}: the progress, capped at the needed amount, then "/" and the amount as the design writes it.
void ReplaceQuestProgress(std::string& text, double current, const std::string& needed) {
    Replace(text, "{left}", [&] {
        // With needed "10", a current of 15 gives "10/10" and 3 gives "3/10". A needed text that
        // is no number throws here.
        return core::FormatGeneral(std::min(current, core::ToDoubleOrThrow(needed))) + "/" + needed;
    });
}

// "a:b:c" gives "b:c"; a text without a colon gives an empty string, not the whole text.
std::string AfterFirstColon(std::string_view text) {
    std::size_t at = text.find(':');
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at + 1));
}

void LogFailure(const std::string& line, const std::exception& e) {
    core::Log::Error("{}", line);
    core::Log::Exception(e);
}

/// The upgrade text placeholders that come from the affect values and the affect row.
void FillUpgradeValues(std::string& text, const std::vector<std::string>& values, const data::affect& row) {
    // The list must hold at least one value, as at(0) throws on an empty one.
    const std::string& first = values.at(0);
    ReplaceCurrency(text, "{value}", first);
    if (values.size() >= 2)
        ReplaceCurrency(text, "{value2}", values[1]);
    ReplacePercentM1(text, "{percent-1}", first);
    ReplacePercentM1(text, "{percent1-1}", first);
    ReplacePercent(text, "{percent}", first);
    // row.value may be "*" or another text that names no business; the lookup throws only when the
    // text holds {product}.
    ReplaceBusiness(text, "{product}", row.value);
}

} // namespace

std::string PercentText(float value) {
    return fmt::format("{}%", core::SaturatingCast<int32_t>((value + 0.000001f) * 100.0f));
}

// The cast cuts toward zero, so for 0.9 the steps are -0.099999, -9.9999 and "-9%".
std::string PercentMinusOneText(float value) {
    return fmt::format("{}%", core::SaturatingCast<int32_t>((value + 0.000001f - 1.0f) * 100.0f));
}

// Both numbers are reset first, so a missing row leaves them at 0. If only the {left} step throws,
// they keep what was read while both texts become "-none-".
void GetQuestLocal(std::string_view questId, const PlaythroughFacts& facts, std::string& title,
                   std::string& desc_short, float& goal, float& current) {
    goal = 0.0f;
    current = 0.0f;
    title = fmt::format("**{}**", questId);
    desc_short = fmt::format("***{}***", questId);
    try {
        const auto& text = Require<local::quest>(questId);
        const auto& design = Require<data::quest>(questId);
        title = text.title;
        desc_short = text.short_desc;
        std::string statId;
        std::string needed;
        if (!SplitString(design.goal1, ":", statId, needed))
            statId.clear();
        goal = static_cast<float>(core::ParseDouble(needed).value_or(0.0));
        current = static_cast<float>(facts.StatValue(statId));
        ReplaceQuestProgress(desc_short, current, needed);
    } catch (const std::exception& e) {
        LogFailure(fmt::format("Error: GameUtils::GetQuestLocal for {}", questId), e);
        title = kNone;
        desc_short = kNone;
    }
}

// The progress comes from the caller instead of a statistic. A dynamic_goal1 of "x:20" with a
// current value of 5 turns {left} into "5/20".
void GetDailyQuestLocal(std::string_view questId, double currentValue, std::string& title,
                        std::string& desc) {
    title = fmt::format("**{}**", questId);
    desc = fmt::format("***{}***", questId);
    try {
        const auto& text = Require<local::daily_quest>(questId);
        const auto& design = Require<data::daily_quest>(questId);
        title = text.title;
        desc = text.desc;
        ReplaceQuestProgress(desc, currentValue, AfterFirstColon(design.dynamic_goal1));
    } catch (const std::exception& e) {
        LogFailure(fmt::format("Error: GameUtils::GetDailyQuestLocal for {}", questId), e);
        title = kNone;
        desc = kNone;
    }
}

// A missing row is logged, a text that is no number is not; both give 0.
float GetDailyQuestLocalGoal(std::string_view questId) {
    try {
        const auto& design = Require<data::daily_quest>(questId);
        return static_cast<float>(core::ParseDouble(AfterFirstColon(design.dynamic_goal1)).value_or(0.0));
    } catch (const std::exception& e) {
        LogFailure(fmt::format("Error: GameUtils::GetDailyQuestLocalGoal for {}", questId), e);
        return 0.0f;
    }
}

void GetTrophyLocal(std::string_view trophyId, std::string& title, std::string& desc, std::string& needed,
                    std::string& type) {
    title = fmt::format("**{}**", trophyId);
    desc = fmt::format("***{}***", trophyId);
    needed.clear();
    type.clear();
    try {
        const auto& design = Require<data::trophy>(trophyId);
        const auto& text = Require<local::trophy>(trophyId);
        std::string businessId;
        // needed only catches the rest of the id here and is overwritten by the next split, so the
        // order must stay. Id "a.3" with condition1 "t:50" gives business "a", type "t" and needed
        // "50".
        SplitString(design.id, ".", businessId, needed);
        SplitString(design.condition1, ":", type, needed);
        title = text.title;
        desc = text.desc;
        Replace(desc, "{value}", [&] { return needed; });
        ReplaceBusiness(desc, "{product}", businessId);
    } catch (const std::exception& e) {
        LogFailure("Error: GameUtils::GetTrophyLocal", e);
        title = kNone;
        desc = kNone;
        needed = "0";
        type.clear();
    }
}

// The key for type "t", goal "g" and param "p" is "t-g-p" when value is "*" and "t-g-p-id"
// otherwise, with "short-" in front for the short form. Without such a text the marker with the
// row's id is returned. Placeholders are left for the caller to fill.
std::string GetAffectDesc(const data::affect& row, bool isShort) {
    std::string desc = fmt::format("****{}****", row.id);
    std::string key = fmt::format("{}{}-{}-{}{}", isShort ? "short-" : "", row.type, row.goal, row.param,
                                  row.value != "*" ? "-id" : "");
    if (const local::affect* text = local::affect::get(key))
        desc = text->desc;
    return desc;
}

// Without an affect row the upgrade's own texts are returned with their placeholders untouched;
// with one they are filled from the signatures, the row and the facts. An exception on the way
// also discards the title already read.
void GetUpgradeLocal(std::string_view upgradeId, const std::vector<std::string>& affects,
                     const PlaythroughFacts& facts, std::string& title, std::string& desc,
                     std::string& desc_short) {
    title = fmt::format("**{}**", upgradeId);
    desc = fmt::format("***{}***", upgradeId);
    desc_short = desc;
    try {
        const auto& text = Require<local::upgrade>(upgradeId);
        title = text.title;
        std::string before;
        std::string exchangeId;
        SplitString(upgradeId, ".", before, exchangeId);

        std::vector<std::string> values;
        std::string affectId;
        std::string value;
        // Every signature adds a value, but affectId keeps only the last id: "a:2" and "b:3" give
        // the values "2" and "3" and the row of "b".
        for (const std::string& signature : affects) {
            SplitString(signature, ":", affectId, value);
            values.push_back(value);
        }
        const data::affect* row = data::affect::get(affects.empty() ? before : affectId, false);
        if (!row) {
            // With an empty description both forms keep the "***id***" marker set at the start.
            if (!text.desc.empty()) {
                desc = text.desc;
                desc_short = text.short_desc;
            }
            return;
        }
        const std::optional<double> result = facts.AffectResultValue(*row, str2double(values.at(0)));
        desc = text.desc;
        desc_short = text.short_desc;
        // The long text alone decides: if it is empty, both forms come from the affect texts, even
        // when short_desc is filled.
        if (text.desc.empty()) {
            desc = GetAffectDesc(*row, false);
            desc_short = GetAffectDesc(*row, true);
        }
        auto number = [&] {
            return core::FormatGeneral(static_cast<float>(facts.RoyalExchangeCount(exchangeId)));
        };
        FillUpgradeValues(desc, values, *row);
        if (result) {
            Replace(desc, "{result}", [&] { return core::FormatGeneral(*result); });
            Replace(desc_short, "{result}", [&] { return core::FormatGeneral(*result); });
        }
        Replace(desc, "{number}", number);
        FillUpgradeValues(desc_short, values, *row);
        Replace(desc_short, "{number}", number);
    } catch (const std::exception& e) {
        LogFailure(fmt::format("Error: GameUtils::GetUpgradeLocal for {}", upgradeId), e);
        title = kNone;
        desc = kNone;
        desc_short = kNone;
    }
}

void GetSpellLocal(std::string_view spellId, std::string& source, const data::spell& spellData,
                   const PlaythroughFacts& facts) {
    // source arrives as the text to fill; if the playthrough lacks the spell, a marker replaces
    // all of it.
    const std::optional<float> duration = facts.SpellDuration(spellId);
    if (!duration) {
        source = fmt::format("**{}***", spellId);
        return;
    }
    try {
        Replace(source, "{value1}", [&] { return spellData.value1; });
        Replace(source, "{value2}", [&] { return spellData.value2; });
        Replace(source, "{duration}",
                [&] { return std::to_string(core::SaturatingCast<int32_t>(*duration)); });
        ReplacePercent(source, "{percent-1}", spellData.value1);
        if (spellId == "call_to_arm")
            Replace(source, "{custom}",
                    [&] { return PercentMinusOneText(static_cast<float>(facts.SpellDescValue(spellId))); });
        if (spellId == "goblins_greed") {
            // Read once because two placeholders share it, one as a plain number and one as a
            // percent.
            const auto descValue = static_cast<float>(facts.SpellDescValue(spellId));
            Replace(source, "{faction_coins}", [&] { return core::FormatGeneral(descValue); });
            Replace(source, "{percentFactionCoins}", [&] { return PercentText(descValue); });
        }
    } catch (const std::exception& e) {
        LogFailure(fmt::format("GetSpellLocal error: {}", spellId), e);
    }
}

std::string GetBuyBussines(std::string_view businessId, int upgradesCount) {
    const local::affect* hint = local::affect::get("short-buy");
    if (!hint)
        return {};
    std::string message = hint->desc;
    const local::business* business = local::business::get(businessId);
    // An unknown business shows its id, where BusinessTitle would throw; there is no catch block
    // here.
    Replace(message, "{product}", [&] { return business ? business->title : std::string(businessId); });
    Replace(message, "{count}", [&] { return std::to_string(upgradesCount); });
    return message;
}

} // namespace GameUtils::Loc
