/*
 * Checks the game's own content documents for breaks that a clean load does not rule out:
 * references to absent rows, conditions that can never complete, placeholders nobody fills and ids
 * contained in one another. The suite loads the documents once, and the tests then only look rows
 * up. Unresolved returns a reason instead of a flag, so a failed comparison with the empty string
 * prints what is wrong beside the row's id.
 */
#include "core/log.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/tables.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// The shipped documents are loaded once; every test reads them as the game does after its start.
class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The reset comes first so that the count covers this load alone. The count is stored at
        // once, which keeps it independent of anything logged by tests that run before the one
        // checking it.
        core::Log::Reset();
        tables::LoadAll(MARROWBY_CONTENT_DIR);
        loadErrors = core::Log::ErrorCount();
    }

    // Static, because each test gets a new fixture object while the documents are loaded once for
    // the suite.
    inline static int loadErrors = 0;
};

struct Signature {
    std::string type, id, value;
};

// Splits a condition signature the way the condition factory reads it.
Signature Split(const std::string& sig, const std::string& defaultType) {
    // With two colons all three parts are given: "have:upgrade:u1" has type have, id upgrade and
    // value u1. With one, the type is the default: "gClickTotal:1000" under "collect" has id
    // gClickTotal and value 1000. Without a colon, substr takes the whole text as the id and the
    // value is empty.
    const auto colon = sig.find(':');
    const std::string head = sig.substr(0, colon);
    const std::string rest = colon == std::string::npos ? "" : sig.substr(colon + 1);
    const auto second = rest.find(':');
    if (second != std::string::npos)
        return {head, rest.substr(0, second), rest.substr(second + 1)};
    return {defaultType, head, rest};
}

// Empty when the condition can complete, else why not.
std::string Unresolved(const std::string& sig, const std::string& defaultType) {
    // An empty signature means no condition and passes. Where a row must have one, the tests check
    // for emptiness separately.
    if (sig.empty())
        return {};
    const Signature s = Split(sig, defaultType);
    if (s.type == "collect") {
        // Lookups here pass false so that a missing row is not logged; the returned reason reports
        // it instead.
        const data::stat* stat = data::stat::get(s.id, false);
        if (!stat)
            return "no statistic";
        if (stat->type == "calc")
            return "computed statistics never update";
        // Accepts digits with an optional fraction and exponent, such as 1000 or 2.5#6. This is
        // stricter than str2double, which also takes "1#-2" and " 1,000 ".
        return std::regex_match(s.value, std::regex(R"(\d+(\.\d+)?(#\d+)?)")) ? "" : "no amount";
    }
    if (s.type == "have") {
        // For "have" the id names the kind of thing and the value names the row, so a kind other
        // than these three never resolves.
        const bool found = (s.id == "upgrade" && data::upgrade::get(s.value, false)) ||
                           (s.id == "quest" && data::quest::get(s.value, false)) ||
                           (s.id == "trophy" && data::trophy::get(s.value, false));
        return found ? "" : "nothing to own";
    }
    if (s.type == "param") {
        const data::stat* stat = data::stat::get(s.id, false);
        // Only the statistic and its type are checked; the value part may be anything.
        return stat && stat->type == "param" ? "" : "no param statistic";
    }
    return "unknown type";
}

// Braces that no text builder fills would reach the screen as they stand.
void ExpectOnlyPlaceholders(const std::string& where, const std::string& text,
                            const std::set<std::string>& allowed) {
    // Finds each "{" with its nearest "}". The regex is static so that it is compiled once and not
    // for every text.
    static const std::regex brace(R"(\{[^}]*\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), brace); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(allowed.count(it->str())) << where << " shows " << it->str();
    // Double asterisks mark the fallback that a builder shows in place of a text, as in
    // "****upAll****", so a real text must not contain them.
    EXPECT_EQ(text.find("**"), std::string::npos) << where;
    EXPECT_FALSE(text.empty()) << where;
}

TEST_F(ShippedContent, LoadsWithoutAnErrorAndHoldsTheWholeGame) {
    EXPECT_EQ(loadErrors, 0);
    // The exact counts have to be changed along with the content whenever such a row is added or
    // removed. The three lower bounds leave room for new rows.
    EXPECT_EQ(data::business::items.size(), 20u);
    EXPECT_GE(data::upgrade::items.size(), 180u);
    EXPECT_GE(data::trophy::items.size(), 150u);
    EXPECT_GE(data::quest::items.size(), 60u);
    EXPECT_EQ(data::spell::items.size(), 10u);
    EXPECT_EQ(data::skill::items.size(), 4u);
    EXPECT_EQ(data::daily_quest::items.size(), 4u);
    EXPECT_EQ(data::daily_reward::items.size(), 7u);
    EXPECT_EQ(data::boss::items.size(), 9u);
    EXPECT_EQ(local::largenumbers::items.size(), 101u);
}

TEST_F(ShippedContent, EveryConditionAndSignatureResolves) {
    for (const auto& u : data::upgrade::items) {
        EXPECT_FALSE(u.condition1.empty() && u.req_upgrade.empty() && u.req_param.empty())
            << u.id << " is never offered";
        // Each field has its own default type, used when the signature does not name one. A bare
        // "u1" in req_upgrade would be read as a kind with no value and reported as "nothing to
        // own".
        EXPECT_EQ(Unresolved(u.condition1, "collect"), "") << u.id;
        EXPECT_EQ(Unresolved(u.req_upgrade, "have"), "") << u.id;
        EXPECT_EQ(Unresolved(u.req_param, "param"), "") << u.id;
        for (const auto& sig : u.affects) {
            // An affect signature splits at its first ":" only; "param" sets a param statistic instead.
            const std::string id = sig.substr(0, sig.find(':'));
            if (id == "param")
                EXPECT_EQ(Unresolved(sig, "param"), "") << u.id;
            else
                EXPECT_NE(data::affect::get(id, false), nullptr) << u.id << " applies " << sig;
        }
    }
    for (const auto& t : data::trophy::items) {
        EXPECT_FALSE(t.thread.empty()) << t.id;
        EXPECT_EQ(Unresolved(t.condition1, "collect"), "") << t.id;
        EXPECT_EQ(Unresolved(t.condition2, "collect"), "") << t.id;
        EXPECT_EQ(Unresolved(t.req_trophy, "have"), "") << t.id;
    }
    for (const auto& q : data::quest::items) {
        // Stricter than the amount check in Unresolved: a whole number without fraction or
        // exponent, at most nine digits, which fits a 32-bit integer. goal2 has only the looser
        // check.
        EXPECT_TRUE(std::regex_match(q.goal1, std::regex(R"([A-Za-z_]+:\d{1,9})")))
            << q.id << " goal " << q.goal1;
        EXPECT_EQ(Unresolved(q.goal1, "collect"), "") << q.id;
        EXPECT_EQ(Unresolved(q.goal2, "collect"), "") << q.id;
        EXPECT_EQ(Unresolved(q.condition1, "collect"), "") << q.id;
        // Fails for a bare quest id and also for "have:quest:" with nothing after the last colon,
        // since neither names an existing row.
        EXPECT_EQ(Unresolved(q.req_quest, "have"), "") << q.id;
    }
    for (const auto& d : data::daily_quest::items) {
        EXPECT_TRUE(std::regex_match(d.dynamic_goal1, std::regex(R"([A-Za-z_]+:\d{1,9})"))) << d.id;
        EXPECT_EQ(Unresolved(d.dynamic_goal1, "collect"), "") << d.id;
    }
    for (const auto& s : data::spell::items) {
        // Needed besides the next check, because Unresolved accepts an empty condition.
        EXPECT_FALSE(s.condition.empty()) << s.id;
        EXPECT_EQ(Unresolved(s.condition, "param"), "") << s.id;
    }
    // Boosters and businesses name their affect by plain id, with no value attached, so nothing
    // has to be split off before the lookup.
    for (const auto& b : data::booster::items)
        EXPECT_NE(data::affect::get(b.affectName, false), nullptr) << b.id;
    for (const auto& b : data::business::items)
        EXPECT_NE(data::affect::get(b.affect_profit, false), nullptr) << b.id;
}

TEST_F(ShippedContent, NoIdTripsTheSubstringMatching) {
    // One list each for businesses, upgrades, spells and currencies. Ids are compared only within
    // their own kind, so a spell may contain the name of a business.
    std::vector<std::vector<std::string>> kinds(4);
    for (const auto& r : data::business::items)
        kinds[0].push_back(r.id);
    for (const auto& r : data::upgrade::items)
        kinds[1].push_back(r.id);
    for (const auto& r : data::spell::items)
        kinds[2].push_back(r.id);
    for (const auto& r : data::currency::items)
        kinds[3].push_back(r.id);
    // Every pair is tried in both orders, since containment works one way: "cat" occurs in "cats"
    // but not the reverse.
    for (const auto& ids : kinds)
        for (const auto& a : ids)
            for (const auto& b : ids)
                EXPECT_TRUE(a == b || b.find(a) == std::string::npos) << a << " occurs inside " << b;
    const data::stat* coins = data::stat::get(Common::gCoins, false);
    // Stops the test here if the statistic is gone, as the following lines read through the
    // pointer.
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->goal, "currency");
    EXPECT_TRUE(coins->reset);
    // Searches the value as raw text, so a kept currency's name inside a longer word would fail
    // too.
    for (const char* kept : {"diamond", "angels", "gold"})
        EXPECT_EQ(coins->value.find(kept), std::string::npos) << "gCoins counts " << kept;
}

TEST_F(ShippedContent, EveryRowHasItsTextsWithNoPlaceholderLeft) {
    const std::set<std::string> upgradeMarks = {"{value}",   "{value2}",  "{percent-1}", "{percent1-1}",
                                                "{percent}", "{product}", "{result}",    "{number}"};
    for (const auto& u : data::upgrade::items) {
        const local::upgrade* t = local::upgrade::get(u.id, false);
        // A missing row ends the whole test, since the next lines read through the pointer. The
        // later loops only test for existence and can go on to report every gap.
        ASSERT_NE(t, nullptr) << u.id;
        // An empty set allows no placeholder at all in a title.
        ExpectOnlyPlaceholders(u.id, t->title, {});
        ExpectOnlyPlaceholders(u.id, t->desc, upgradeMarks);
        ExpectOnlyPlaceholders(u.id, t->short_desc, upgradeMarks);
    }
    for (const auto& tr : data::trophy::items) {
        const local::trophy* t = local::trophy::get(tr.id, false);
        ASSERT_NE(t, nullptr) << tr.id;
        ExpectOnlyPlaceholders(tr.id, t->desc, {"{value}", "{product}"});
    }
    for (const auto& q : data::quest::items) {
        const local::quest* t = local::quest::get(q.id, false);
        ASSERT_NE(t, nullptr) << q.id;
        ExpectOnlyPlaceholders(q.id, t->title, {});
        ExpectOnlyPlaceholders(q.id, t->short_desc, {"{left}"});
    }
    for (const auto& d : data::daily_quest::items) {
        const local::daily_quest* t = local::daily_quest::get(d.id, false);
        ASSERT_NE(t, nullptr) << d.id;
        ExpectOnlyPlaceholders(d.id, t->desc, {"{left}"});
    }
    for (const auto& b : data::business::items)
        EXPECT_NE(local::business::get(b.id, false), nullptr) << b.id;
    for (const auto& o : data::offer::items)
        EXPECT_NE(local::offer::get(o.id, false), nullptr) << o.id;
    // Spells and skills share one text table, so the same id in both would show the same text.
    for (const auto& s : data::spell::items)
        EXPECT_NE(local::skills::get(s.id, false), nullptr) << s.id;
    for (const auto& s : data::skill::items)
        EXPECT_NE(local::skills::get(s.id, false), nullptr) << s.id;
    for (const auto& b : data::boss::items) {
        EXPECT_NE(local::gameevent::get(b.id, false), nullptr) << b.id;
        // Reward texts are keyed by type and value joined with a hyphen, so changing either in a
        // boss row needs a matching text row.
        EXPECT_NE(local::reward::get(b.reward_type + "-" + b.reward_value, false), nullptr) << b.id;
    }
    // The text key is the shop value, with "cash" appended for cash rows: value 5 of type cash
    // needs the row "5cash".
    for (const auto& s : data::shop::items)
        EXPECT_NE(local::shop::get(s.value + (s.type == "cash" ? "cash" : ""), false), nullptr) << s.id;
    // This text has a fixed key and belongs to no data row, so none of the loops above would
    // notice its absence.
    EXPECT_NE(local::affect::get("short-buy", false), nullptr);
}

} // namespace
