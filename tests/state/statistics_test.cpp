/*
 * Exercises the static Statistics class through a sink that turns every service call into one line
 * of text, so a test can compare content and order at once. Events pass a list of ids already
 * sent, which lets a once-only event out a single time, and then go to the services that have been
 * marked as started; counters send an event for each threshold they pass. Because all of this is
 * static, each test resets it before and after.
 */
#include "progress_fixture.h"
#include "state/statistics.h"

#include "core/json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Strings = std::vector<std::string>;

/// Writes down every call in a short form: "<service>:<name or token>[ key=value...]".
class RecordingSink final : public AnalyticsSink {
public:
    // One list for all services, so the order in which an event reaches them is checked too.
    Strings calls;

    // Parameters appear in the order their container yields them. A value is written as an integer
    // or else taken as text.
    void AppAnalyticsEvent(const std::string& name, const Parameters& parameters) override {
        std::string call = "app:" + name;
        for (const auto& [key, value] : parameters)
            call += " " + key + "=" +
                    (std::holds_alternative<int64_t>(value) ? std::to_string(std::get<int64_t>(value))
                                                            : std::get<std::string>(value));
        calls.push_back(call);
    }
    void ProductDesignEvent(const std::string& id) override { calls.push_back("product:" + id); }
    // Value and parameters are not recorded, so the expected lines say nothing about them.
    void SocialEvent(const std::string& name, std::optional<double>, const TextParameters&) override {
        calls.push_back("social:" + name);
    }
    // The callback set shows only when it differs from the partner set. An expected line without
    // the suffix therefore also states that both are equal.
    void AttributionEvent(const std::string& token, const TextParameters& partner,
                          const TextParameters& callback) override {
        std::string call = "attribution:" + token;
        for (const auto& [key, value] : partner)
            call.append(" ").append(key).append("=").append(value);
        call += callback == partner ? "" : " (callback differs)";
        calls.push_back(call);
    }
    void DebugEvent(const std::string& text) override { calls.push_back("debug:" + text); }

    // Keeps the calls that start with "debug:" and cuts those 6 characters, so "debug:acc_click1"
    // becomes "acc_click1". Debug lines arrive even when no service has started, so tests about
    // thresholds and ids can do without AllServicesReady.
    Strings Debug() const {
        Strings out;
        for (const auto& call : calls)
            if (call.rfind("debug:", 0) == 0)
                out.push_back(call.substr(6));
        return out;
    }
};

class StatisticsTest : public ::testing::Test {
protected:
    // The rows are loaded before Init, and the sink is set after Reset, as the test that resets
    // midway does too.
    void SetUp() override {
        progress_test::LoadFixture("statistics.xml");
        Statistics::Reset();
        Statistics::SetSink(&sink);
        Statistics::Init();
    }
    // Statistics was given the address of a member of this fixture, so it is reset while that
    // member still exists.
    void TearDown() override { Statistics::Reset(); }

    // Not part of SetUp: a test starts with no service running and calls this when it needs them.
    static void AllServicesReady() {
        Statistics::SetAppAnalyticsInitialized();
        Statistics::SetProductAnalyticsInitialized();
        Statistics::SetSocialInitialized();
        Statistics::SetAttributionInitialized();
    }

    RecordingSink sink;
};

// Going from 0 to 5 passes two thresholds in one step, and both are sent. The next fives reach 10,
// which sends one more, and 15, which sends none.
TEST_F(StatisticsTest, CounterSendsEveryThresholdItPassesOnce) {
    Statistics::EVENT_ACC(Statistics::ACC_CLICK, 5);
    EXPECT_EQ(sink.Debug(), (Strings{"acc_click1", "acc_click5"}));
    EXPECT_EQ(Statistics::AccumDataToJson().dump(), R"({"acc_click":5})");

    Statistics::EVENT_ACC(Statistics::ACC_CLICK, 5);
    Statistics::EVENT_ACC(Statistics::ACC_CLICK, 5);
    EXPECT_EQ(sink.Debug(), (Strings{"acc_click1", "acc_click5", "acc_click10"}));
    EXPECT_EQ(Statistics::GetAccumData().front().second, 15);
}

TEST_F(StatisticsTest, StoredCountersAddToTheRunningOnesAndNeverResendAThreshold) {
    Statistics::EVENT_ACC(Statistics::ACC_CLICK, 1);
    const auto sent = Statistics::SentEventsToJson();
    const auto counted = Statistics::AccumDataToJson();

    Statistics::Reset();
    Statistics::SetSink(&sink);
    Statistics::Init();
    // Drops the acc_click1 sent in the first half, so only events after the reload are compared.
    sink.calls.clear();
    Statistics::LoadSendEvents(sent);
    Statistics::LoadAccumData(counted);
    // Loading adds: 1 from the first run and 3 from here make 4, and the text value of "other" is
    // skipped. The click below brings the counter to 5, which sends acc_click5 but not acc_click1,
    // since that id came back with the sent list.
    Statistics::LoadAccumData(nlohmann::ordered_json::parse(R"({"acc_click":3,"other":"x"})"));

    Statistics::EVENT_ACC(Statistics::ACC_CLICK, 1);
    EXPECT_EQ(sink.Debug(), (Strings{"acc_click5"}));
    EXPECT_EQ(Statistics::AccumDataToJson().dump(), R"({"acc_click":5})");
}

TEST_F(StatisticsTest, CounterWithoutThresholdsIsNotKept) {
    progress_test::ErrorLog errors;
    // "acc-x7" is a threshold row whose tail after the counter id is no number, so it gives none.
    Statistics::EVENT_ACC("accx", 7);
    // With false as the last argument a counter without thresholds is dropped silently, so the log
    // holds just the line about accx.
    Statistics::EVENT_ACC("acc_levelup_bakery", 2, false);
    EXPECT_EQ(errors.Count("[STATISTICS] EVENT_ACC id not found: accx"), 1);
    EXPECT_EQ(errors.Lines().size(), 1u);
    EXPECT_TRUE(Statistics::GetAccumData().empty());
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(StatisticsTest, OnceOnlyEventIsSentOnceAlsoAfterTheListIsStoredAndRead) {
    AllServicesReady();
    Statistics::EVENT(Statistics::LOCATION_UNLOCK, "trader", true);
    Statistics::EVENT(Statistics::LOCATION_UNLOCK, "trader", true);
    EXPECT_EQ(sink.calls, (Strings{"app:location_unlock_trader playtime_minute=0",
                                   "product:location_unlock_trader", "debug:location_unlock_trader",
                                   "social:location_unlock_trader", "attribution:tok_location"}));

    const auto stored = Statistics::SentEventsToJson();
    // Loading replaces the list. The empty one forgets the location event, and the stored one
    // brings it back, which is why that event stays unsent below, while tutorial_begin, called
    // with false, goes out again.
    Statistics::LoadSendEvents(nlohmann::ordered_json::array());
    Statistics::EVENT(Statistics::TUTORIAL_BEGIN, true);
    Statistics::LoadSendEvents(stored);
    sink.calls.clear();
    Statistics::EVENT(Statistics::LOCATION_UNLOCK, "trader", true);
    Statistics::EVENT(Statistics::TUTORIAL_BEGIN, false);
    EXPECT_EQ(sink.Debug(), (Strings{"tutorial_begin"}));
}

TEST_F(StatisticsTest, JoinedIdHasItsDotsReplacedAndIsSentEvenWithoutARow) {
    progress_test::ErrorLog errors;
    // The dot of the business id becomes an underscore: "shop.north" gives
    // business_open_shop_north, and this is the form kept in the sent list. The missing row is
    // logged but doesn't hold the event back.
    Statistics::EVENT(Statistics::BUSINESS_OPEN, "shop.north", true);
    EXPECT_EQ(Statistics::GetSentEvents(), (Strings{"business_open_shop_north"}));
    EXPECT_EQ(sink.Debug(), (Strings{"business_open_shop_north"}));
    EXPECT_TRUE(errors.Contains("statistics_events: key not found 'business_open_shop_north'"));
}

TEST_F(StatisticsTest, PlayMinutesAreReportedOnlyWhenTheyHaveARow) {
    progress_test::ErrorLog errors;
    // Minute 2 has no row and is skipped without an error, unlike an ordinary event. Minute 1 has
    // one and is sent only the first time.
    Statistics::EVENT_PLAYTIME(2);
    Statistics::EVENT_PLAYTIME(1);
    Statistics::EVENT_PLAYTIME(1);
    EXPECT_EQ(sink.Debug(), (Strings{"playtime1"}));
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(StatisticsTest, ServicesThatHaveNotStartedMissTheEventForGood) {
    Statistics::EVENT(Statistics::TUTORIAL_BEGIN, true);
    EXPECT_EQ(sink.calls, (Strings{"debug:tutorial_begin"}));
    AllServicesReady();
    // The id entered the sent list on the first call, although no service but the debug line got
    // it, so starting the services later changes nothing.
    Statistics::EVENT(Statistics::TUTORIAL_BEGIN, true);
    EXPECT_EQ(sink.calls.size(), 1u);
}

TEST_F(StatisticsTest, AdEventsFollowTheirRowAndService) {
    AllServicesReady();
    struct Case {
        TAdsEventData event;
        Strings calls;
    };
    // The first two rows produce nothing, not even a debug line, while ad_clicked gets its debug
    // line without an attribution call. A key without a matching value, like "orphan", is left
    // out. An empty service name sends ad_paid to both services that the named rows reach one at a
    // time.
    const std::vector<Case> cases = {
        {{"ad_shown", "", {"k"}, {"v"}}, {}},
        {{"ad_unknown", "", {}, {}}, {}},
        {{"ad_clicked", "attribution", {"k"}, {"v"}}, {"debug:ad_clicked (attribution)"}},
        {{"ad_paid", "attribution", {"k", "orphan"}, {"v"}},
         {"attribution:tok_paid k=v", "debug:ad_paid (attribution)"}},
        {{"ad_paid", "app_analytics", {"k"}, {"v"}},
         {"app:ad_paid k=v playtime_minute=0", "debug:ad_paid (app_analytics)"}},
        {{"ad_paid", "", {}, {}},
         {"app:ad_paid playtime_minute=0", "attribution:tok_paid", "debug:ad_paid ()"}},
    };
    for (const Case& c : cases) {
        sink.calls.clear();
        Statistics::TrackAdEvent(c.event);
        EXPECT_EQ(sink.calls, c.calls) << c.event.eventName << " for '" << c.event.service << "'";
    }
    // Ad events bypass the sent list, which is why ad_paid could go out three times above.
    EXPECT_TRUE(Statistics::GetSentEvents().empty());
}

TEST_F(StatisticsTest, LevelsAndAchievementsUseTheServicesStandardNamesOnce) {
    AllServicesReady();
    Statistics::EVENT_LEVEL_UP(2);
    Statistics::EVENT_LEVEL_UP(2);
    Statistics::EVENT_UNLOCK_ACHIEVMENT("bakery");
    // The app service gets one fixed name with the level as a parameter, while the product service
    // gets the joined id level_up_2. Attribution has started but receives neither event.
    EXPECT_EQ(sink.calls, (Strings{"app:level_up level=2 playtime_minute=0", "product:level_up_2",
                                   "debug:level_up_2", "social:level_achieved",
                                   "app:unlock_achievement achievement_id=bakery playtime_minute=0",
                                   "product:unlock_achievement_bakery", "debug:unlock_achievement_bakery",
                                   "social:achievement_unlocked"}));
    // The id includes the level, so once-only applies to each level on its own.
    EXPECT_EQ(Statistics::GetSentEvents(), (Strings{"level_up_2", "unlock_achievement_bakery"}));
}

} // namespace
