/*
 * Pins down how the XML documents become the global data and local tables: converting attributes,
 * splitting lists, linking neighbours, handling repeated ids, reading settings and wording errors.
 * Tests that need other input edit the fixture's text, load it with init_from_text and look the
 * rows up again, because a load replaces the tables. The requirement tests read what the fixture's
 * post-processing made of the rows.
 */
#include "table_fixture.h"

#include "tables/data_settings.h"
#include "tables/tables.h"

#include <gtest/gtest.h>

namespace {

using fixture::WithSection;

// A complete row for the business table, since one missing attribute would stop the load. Only the
// marked values vary between cases.
const char* kBusinessRow =
    R"(<row base_production="1" unlock_time_sec="{pow}" customer_min="" pow="{pow}" )"
    R"(customer_max="" currency="" attraction_value="" unlockbyalignment="0" id="b" )"
    R"(alignment="neutral" index="{index}" locked="{locked}" floor="" affect_profit="" )"
    R"(time="" base_price="4"/>)";

std::string BusinessRow(const std::string& index, const std::string& pow, const std::string& locked) {
    // The braces are escaped because they are special in a regex. Every occurrence is replaced, so
    // the pow text also lands in unlock_time_sec.
    std::string row = kBusinessRow;
    row = std::regex_replace(row, std::regex("\\{index\\}"), index);
    row = std::regex_replace(row, std::regex("\\{pow\\}"), pow);
    return std::regex_replace(row, std::regex("\\{locked\\}"), locked);
}

class TableLoader : public fixture::Tables {};

TEST_F(TableLoader, RowsKeepDocumentOrderAndLinkTheirNeighbours) {
    ASSERT_EQ(data::upgrade::items.size(), 3u);
    const data::upgrade* u2 = data::upgrade::get("u2");
    ASSERT_NE(u2, nullptr);
    // The links are addresses of elements in items, so they hold only while that vector is left as
    // it is.
    EXPECT_EQ(u2->_prev, &data::upgrade::items[0]);
    EXPECT_EQ(u2->_next, &data::upgrade::items[2]);
    EXPECT_EQ(data::upgrade::items[0]._prev, nullptr);
    EXPECT_EQ(data::upgrade::items[2]._next, nullptr);
    // Splitting at commas leaves each signature whole; its colon and "#" are interpreted later, by
    // whoever reads the affect.
    EXPECT_EQ(u2->affects, (std::vector<std::string>{"upAll:0.9", "upProfit:2#6"}));

    const data::business& bakery = data::business::items.at(0);
    EXPECT_EQ(bakery.index, 1);
    EXPECT_FLOAT_EQ(bakery.pow, 1.07f);
    EXPECT_TRUE(bakery.locked);
    EXPECT_FALSE(bakery.unlockbyalignment);
    EXPECT_EQ(bakery.floor, 0) << "an empty integer reads as 0";
}

TEST_F(TableLoader, AttributeTextsConvertByFieldType) {
    struct Case {
        std::string index, pow, locked;
        int32_t wantIndex;
        float wantPow;
        bool wantLocked;
    };
    // Integers allow spaces around them, but text that is no whole number or is out of range gives
    // 0. For floats a comma is dropped, so "1,5" reads as 15, and unreadable text gives 0. A flag
    // is true only for exactly "1": "true", "yes" and " 1" are all false.
    const Case cases[] = {
        {"12", "1.5", "1", 12, 1.5f, true},       {" 12 ", "1,5", "true", 12, 15.0f, false},
        {"-7", "1.5e2", " 1", -7, 150.0f, false}, {"1.5", "abc", "0", 0, 0.0f, false},
        {"abc", "", "", 0, 0.0f, false},          {"99999999999", "-2.5E-1", "yes", 0, -0.25f, false},
    };
    for (const Case& c : cases) {
        data::init_from_text(
            WithSection(fixture::DataText(), "business", BusinessRow(c.index, c.pow, c.locked)));
        // Looked up anew in each round, because the load has just replaced the row from the round
        // before.
        const data::business* row = data::business::get("b");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->index, c.wantIndex) << c.index;
        EXPECT_FLOAT_EQ(row->pow, c.wantPow) << c.pow;
        EXPECT_EQ(row->locked, c.wantLocked) << c.locked;
    }
}

TEST_F(TableLoader, ListsSplitAtEveryCommaWithoutTrimming) {
    // The empty item between two commas is kept, so the following items keep their positions.
    EXPECT_EQ(data::tutorial::get("tutor_1")->play_animation, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(data::stat_statistics::get("s1")->values, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(data::quest::get("q1")->thread, "");
    EXPECT_EQ(data::general::noenergy::ad_amount, (std::vector<int32_t>{5, 10, 20}));
    EXPECT_EQ(data::general::boss::businesses, (std::vector<std::string>{"bakery", "toys"}));
    EXPECT_EQ(data::upgrade::get("u1")->cost, (std::vector<std::string>{""}))
        << "an empty list has one empty item";
}

TEST_F(TableLoader, RepeatedIdKeepsTheFirstRowAndLinksPastTheSkippedOne) {
    fixture::ErrorLog log;
    // The rows load although they are named "a" and not "row", so the element name does not matter
    // inside a section.
    data::init_from_text(
        WithSection(fixture::DataText(), "alignment", R"(<a id="x"/><a id="x"/><a id=""/><a id="y"/>)"));
    ASSERT_EQ(data::alignment::items.size(), 3u);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"data::alignment: already contains key 'x'"}));
    // The repeated "x" is never stored, so the first row links straight to the one with the empty
    // id.
    EXPECT_EQ(data::alignment::items[0]._next, &data::alignment::items[1]);
    EXPECT_EQ(data::alignment::get(""), &data::alignment::items[1]) << "an empty id is an id";
    EXPECT_EQ(data::alignment::items[1]._next->id, "y");
}

TEST_F(TableLoader, MissingKeyIsLoggedOnlyWhenAsked) {
    fixture::ErrorLog log;
    EXPECT_EQ(data::quest::get("nope"), nullptr);
    EXPECT_EQ(data::quest::get("nope", false), nullptr);
    // Two lookups failed but only one line appears, from the call that left the second argument at
    // its default.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"data::quest: key not found 'nope'"}));
    EXPECT_EQ(data::boss::get("any", false), nullptr) << "an empty section is an empty table";
}

TEST_F(TableLoader, SettingsReadEveryGroupAndTheFirstOfARepeatedRow) {
    EXPECT_FLOAT_EQ(data::general::mana::regen, 1.5f);
    EXPECT_EQ(data::general::mana::max, 100);
    EXPECT_EQ(data::general::angels::cost, "1#12");
    EXPECT_EQ(data::general::click::reward, 7);
    EXPECT_TRUE(data::debug::mana::inf);
    EXPECT_FALSE(data::debug::upgrades::unlock) << "only \"1\" is true";

    std::string doc = fixture::DataText();
    // Puts two rows with the same id in place of one; the first, 2.5, is used and the 9 is
    // ignored.
    doc = std::regex_replace(doc, std::regex(R"(<row id="mana.regen" value="1.5"/>)"),
                             R"(<row id="mana.regen" value="2.5"/><row id="mana.regen" value="9"/>)");
    doc = std::regex_replace(doc, std::regex(R"(<row id="mana.max" value="100"/>)"),
                             R"(<row id="mana.max" value="lots"/>)");
    data::init_from_text(doc);
    EXPECT_FLOAT_EQ(data::general::mana::regen, 2.5f);
    // A setting that is no number reads as 0 without stopping the load, like an integer attribute
    // in a table row. The earlier 100 does not survive.
    EXPECT_EQ(data::general::mana::max, 0);
}

TEST_F(TableLoader, BrokenDocumentStopsWithOneLineNamingWhere) {
    const std::string doc = fixture::DataText();
    struct Case {
        std::string document;
        std::string message;
    };
    // Each document is broken in one place. Rows are counted from 1, and the id is added when the
    // row has one. A comment inside a section counts as a row and is refused. An empty item in an
    // integer list is an error, although an empty single integer reads as 0.
    const Case cases[] = {
        {WithSection(doc, "floor", "<!-- note --><row index=\"1\" id=\"f\"/>"),
         "data.xml: table 'floor', row 1: a comment is not a row"},
        {WithSection(doc, "floor", R"(<row index="1" id="f"/><row id="g"/>)"),
         "data.xml: table 'floor', row 2 (id 'g'): attribute 'index' is missing"},
        {WithSection(doc, "stat_statistics", R"(<row id="s" values="1,,3"/>)"),
         "data.xml: table 'stat_statistics', row 1 (id 's'): attribute 'values' is not a list of integers: "
         "'1,,3'"},
        {std::regex_replace(doc, std::regex("<sellout_pack/>"), ""),
         "data.xml: table 'sellout_pack' is missing"},
        {std::regex_replace(doc, std::regex(R"(<row id="gift.delay" value="7"/>)"), ""),
         "data.xml: settings 'general', row 'gift.delay' is missing"},
        {std::regex_replace(doc, std::regex(R"(<row id="customer.spawnDelay" value="7"/>)"),
                            "<row value=\"7\"/>"),
         "data.xml: settings 'general', row 2: attribute 'id' is missing"},
        {"<tables><affect></tables>", "data.xml: not well-formed XML"},
    };
    for (const Case& c : cases) {
        try {
            data::init_from_text(c.document);
            ADD_FAILURE() << "loaded: " << c.message;
        } catch (const tables::LoadError& e) {
            // Only the beginning is compared, so a message may go on with further detail, such as
            // what the XML parser reports.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
}

TEST_F(TableLoader, FailedLoadKeepsWhatCameBeforeTheBrokenRow) {
    // Empties the tables the fixture has loaded, so that whatever is found afterwards must come
    // from the failed load.
    data::free();
    // "qa" has every attribute a quest needs, while "qb" has only its id and stops the load at the
    // second row.
    const std::string doc = WithSection(fixture::DataText(), "quest",
                                        R"(<row reset="" reward_amount="" thread="" business="" goal2="" )"
                                        R"(location="" req_quest="" goal1="" icon="" reward_type="" id="qa" )"
                                        R"(condition1="" reward_value=""/><row id="qb"/>)");
    EXPECT_THROW(data::init_from_text(doc), tables::LoadError);
    // Nothing is rolled back on failure. The three checks show the reading order: business, then
    // quest, then upgrade.
    EXPECT_EQ(data::business::items.size(), 1u) << "earlier tables are filled";
    EXPECT_EQ(data::quest::items.size(), 1u) << "the broken table holds the rows before the broken one";
    EXPECT_TRUE(data::upgrade::items.empty()) << "later tables are not read";
}

TEST_F(TableLoader, CommentOutsideSectionsIsHarmless) {
    std::string doc = std::regex_replace(fixture::DataText(), std::regex("<alignment/>"),
                                         "<!-- between sections --><alignment/>");
    // The same kind of comment inside a section stops the load, as the broken documents above
    // show.
    EXPECT_NO_THROW(data::init_from_text(doc));
}

TEST_F(TableLoader, RequirementChainsBecomeHaveConditions) {
    // The fixture has already post-processed these rows. u2 and u3 both require u1 although their
    // threads differ, so a requirement can cross from one thread to another.
    const auto& u = data::upgrade::items;
    EXPECT_EQ(u[0].req_upgrade, "");
    EXPECT_EQ(u[0].thread, "t1");
    EXPECT_EQ(u[1].req_upgrade, "have:upgrade:u1");
    EXPECT_EQ(u[1].thread, "t1");
    EXPECT_EQ(u[2].req_upgrade, "have:upgrade:u1");
    EXPECT_EQ(u[2].thread, "t2");

    const auto& t = data::trophy::items;
    EXPECT_EQ(t[1].req_trophy, "have:trophy:bakery.10");
    EXPECT_EQ(t[1].thread, "t1");
    EXPECT_EQ(t[2].req_trophy, "have:trophy:bakery.10");

    const auto& q = data::quest::items;
    // The prefix is present even though no quest id follows it.
    EXPECT_EQ(q[0].req_quest, "have:quest:");
    EXPECT_EQ(q[1].req_quest, "have:quest:q1");
    EXPECT_EQ(q[2].req_quest, "q1") << "a bare quest id stands as written";
}

TEST_F(TableLoader, TextDocumentKeepsItsMisspeltAttributes) {
    EXPECT_EQ(local::push::get("back3")->meesage, "Your shops are waiting");
    std::string doc = std::regex_replace(fixture::LocalText(), std::regex("meesage="), "message=");
    // The loader asks for the attribute under its misspelt name, so correcting the spelling in the
    // document alone makes the attribute missing and the load fail. Field, loader and document
    // have to change together.
    EXPECT_THROW(local::init_from_text(doc), tables::LoadError);
}

TEST_F(TableLoader, LocalStringFallsBackOnTheMarkedId) {
    fixture::ErrorLog log;
    EXPECT_EQ(GameUtils::GetLocalString("accept"), "Accept");
    // The caller gets a visible marker instead of an empty string, and the missing key is logged
    // as well.
    EXPECT_EQ(GameUtils::GetLocalString("nope"), "--nope--");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"local::general: key not found 'nope'"}));
}

// Uses no fixture, since the load fails before any table is needed. The message names data.xml,
// which shows that it is read before the text document.
TEST(TablesLoadAll, MissingFolderNamesTheFile) {
    try {
        tables::LoadAll("/nonexistent");
        ADD_FAILURE();
    } catch (const tables::LoadError& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/data.xml: cannot be read");
    }
}

} // namespace
