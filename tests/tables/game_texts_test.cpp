/*
 * Checks the text builders against the fixture tables, with a fake playthrough supplying the
 * statistics, spell durations and counts that the texts quote. A test sets the values it needs on
 * the fake, calls a builder that writes into the strings passed to it, and compares the result.
 * The fixture object is new for each test, so values set on the fake do not carry over.
 */
#include "table_fixture.h"

#include "tables/game_texts.h"

#include <map>

namespace {

using namespace GameUtils::Loc;

/// A playthrough reduced to the few values the texts read.
class FakeFacts final : public PlaythroughFacts {
public:
    // The transparent std::less<> lets find take the string_view as it is, without building a
    // std::string for the lookup.
    std::map<std::string, double, std::less<>> stats;
    std::map<std::string, float, std::less<>> spells;
    double descValue = 0;
    int royalCount = 0;

    double StatValue(std::string_view id) const override {
        auto found = stats.find(id);
        return found == stats.end() ? 0.0 : found->second;
    }
    // An id that is not in the map gives no value rather than a duration of zero. The spell test
    // relies on the difference to get the marked fallback text.
    std::optional<float> SpellDuration(std::string_view id) const override {
        auto found = spells.find(id);
        return found == spells.end() ? std::nullopt : std::optional<float>(found->second);
    }
    double SpellDescValue(std::string_view) const override { return descValue; }
    int RoyalExchangeCount(std::string_view) const override { return royalCount; }
    // Doubling makes the returned number differ from a nonzero input, so a text that showed the
    // input by mistake would be noticed.
    std::optional<double> AffectResultValue(const data::affect&, double value) const override {
        return value * 2;
    }
};

class GameTexts : public fixture::Tables {
protected:
    FakeFacts facts;
};

TEST_F(GameTexts, QuestProgressIsCappedAtTheNeededAmount) {
    std::string title, desc;
    float goal = -1, current = -1;
    // One value lies below the goal and one above it. At 4000 the text stops at 1000/1000, but the
    // current output still carries the raw 4000.
    for (auto [stat, want] : {std::pair{250.0, "Tap 250/1000"}, std::pair{4000.0, "Tap 1000/1000"}}) {
        facts.stats["gClickTotal"] = stat;
        GetQuestLocal("q1", facts, title, desc, goal, current);
        EXPECT_EQ(title, "Tapper");
        EXPECT_EQ(desc, want);
        EXPECT_FLOAT_EQ(goal, 1000);
        EXPECT_FLOAT_EQ(current, static_cast<float>(stat));
    }
}

TEST_F(GameTexts, FailedTextBecomesNoneWithTheBuildersLine) {
    fixture::ErrorLog log;
    std::string title, desc;
    GetDailyQuestLocal("dq2", 5, title, desc);
    EXPECT_EQ(title, "-none-");
    EXPECT_EQ(desc, "-none-");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "Error: GameUtils::GetDailyQuestLocal for dq2");

    GetDailyQuestLocal("dq1", 250, title, desc);
    EXPECT_EQ(desc, "Earned 250/1000");
    EXPECT_FLOAT_EQ(GetDailyQuestLocalGoal("dq1"), 1000);
    EXPECT_FLOAT_EQ(GetDailyQuestLocalGoal("dq2"), 0);

    float goal, current;
    GetQuestLocal("missing", facts, title, desc, goal, current);
    EXPECT_EQ(title, "-none-");
}

TEST_F(GameTexts, TrophyTakesItsAmountFromTheConditionOrTheId) {
    std::string title, desc, needed, type;
    GetTrophyLocal("bakery.10", title, desc, needed, type);
    EXPECT_EQ(desc, "Own 10 levels of Bakery");
    EXPECT_EQ(needed, "10");
    EXPECT_EQ(type, "bakery");

    GetTrophyLocal("bakery.25", title, desc, needed, type);
    EXPECT_EQ(title, "-none-") << "no text row";
    EXPECT_EQ(needed, "0");

    GetTrophyLocal("solo", title, desc, needed, type);
    // An id without a dot and number leaves the needed amount empty, so the description ends right
    // after "Reach ".
    EXPECT_EQ(needed, "");
    EXPECT_EQ(type, "gClickTotal");
    EXPECT_EQ(desc, "Reach ");
}

TEST_F(GameTexts, UpgradeFillsValuesFromItsSignaturesAndTheLastAffectRow) {
    std::string title, desc, shortDesc;
    GetUpgradeLocal("u2", data::upgrade::get("u2")->affects, facts, title, desc, shortDesc);
    EXPECT_EQ(title, "Flour");
    // The affects of u2 are "upAll:0.9" and "upProfit:2#6". 0.9 reads as 90% or, less one, as -9%;
    // 2#6 is 2,000,000, whose compact form is 2E1.
    EXPECT_EQ(desc, "90% then -9% for Bakery");
    EXPECT_EQ(shortDesc, "0 / 2E1 / -9%");

    GetUpgradeLocal("u1", data::upgrade::get("u1")->affects, facts, title, desc, shortDesc);
    EXPECT_EQ(desc, "Bakery earns 150% (50% more)") << "falls back on the affect's own text";
    EXPECT_EQ(shortDesc, "x1");

    // The count reaches the text unchanged, while the result has passed through the fake's
    // doubling: 3 becomes 6.
    facts.royalCount = 4;
    GetUpgradeLocal("u3", data::upgrade::get("u3")->affects, facts, title, desc, shortDesc);
    EXPECT_EQ(desc, "Royal 4, result 6");
    EXPECT_EQ(shortDesc, "short");
}

TEST_F(GameTexts, SpellTextFillsItsParameters) {
    std::string text = "{value1} {value2} {duration} {percent-1} {custom}";
    EXPECT_NO_THROW(GetSpellLocal("call_to_arm", text, *data::spell::get("call_to_arm"), facts));
    EXPECT_EQ(text, "**call_to_arm***") << "the playthrough holds no such spell";

    facts.spells["call_to_arm"] = 30.7f;
    facts.descValue = 1.2;
    // The builder fills the string in place, so the template has to be written again before the
    // next call.
    text = "{value1} {value2} {duration} {percent-1} {custom}";
    GetSpellLocal("call_to_arm", text, *data::spell::get("call_to_arm"), facts);
    // 30.7 seconds lose their fraction. {percent-1} shows 1.5 as 150% with nothing subtracted, and
    // {custom} shows 1.2 as the 20% above one.
    EXPECT_EQ(text, "1.5 # 30 150% 20%");

    facts.spells["night_time"] = 20;
    text = "{percent-1} for {duration}";
    GetSpellLocal("night_time", text, *data::spell::get("night_time"), facts);
    EXPECT_EQ(text, "{percent-1} for 20") << "an empty value leaves its percent alone";
}

TEST_F(GameTexts, PercentFormsTruncateAfterASmallNudge) {
    EXPECT_EQ(PercentText(1.5f), "150%");
    EXPECT_EQ(PercentText(0.9f), "90%");
    EXPECT_EQ(PercentMinusOneText(1.5f), "50%");
    EXPECT_EQ(PercentMinusOneText(2.0f), "100%");
    // 0.9 less one is about -10 percent. The nudge is upward, so it moves the number towards zero,
    // to just above -10, and truncation then gives -9. For positive values the same nudge keeps
    // 0.9f, stored slightly below 0.9, from dropping to 89%.
    EXPECT_EQ(PercentMinusOneText(0.9f), "-9%");
    EXPECT_EQ(GetBuyBussines("bakery", 5), "Buy 5 levels of Bakery");
    EXPECT_EQ(GetAffectDesc(*data::affect::get("upAll"), false), "****upAll****");
}

} // namespace
