/*
 * Exercises the helpers for scene names, web forms, banner sizing and push reminders. The first
 * three are plain calls with literal inputs. The reminder test needs the fixture tables and
 * installs a recording scheduler, which receives what SendPush builds from the push table.
 */
#include "table_fixture.h"

#include "tables/reminders.h"
#include "tables/scene_names.h"
#include "tables/screen_metrics.h"
#include "tables/web_form.h"

namespace {

using namespace GameUtils;

TEST(SceneNames, LocationsMapToScenesAndBackWithNeutralAsDefault) {
    const std::pair<const char*, const char*> cases[] = {
        {"neutral", "Level_MegaMall"}, {"trader", "Level_Fantasy"}, {"apocalypse", "Level_Apo"}};
    for (auto [location, scene] : cases) {
        EXPECT_EQ(LocationToScene(location), scene);
        EXPECT_EQ(SceneToLocation(scene), location);
    }
    EXPECT_EQ(LocationToScene("Neutral"), "Level_MegaMall");
    EXPECT_EQ(SceneToLocation("Main"), "neutral");
    EXPECT_EQ(GetVersionBuild("1.2", "34"), "1.2-34");
}

TEST(WebFormFields, EntriesAreAddedInOrderWithListsAsBracketedFields) {
    WebForm form;
    // A list adds one field per item, so the empty list leaves no trace in the form.
    FillForm(form, {{"ids", std::vector<int32_t>{4, 5}},
                    {"none", std::vector<std::string>{}},
                    {"name", std::string("a b&c")},
                    {"flag", true},
                    {"count", int32_t{-3}},
                    {"time", int64_t{1700000000123}},
                    {"blob", std::vector<uint8_t>{'h', 'i'}}});
    // A boolean is written as "True" with a capital. The third member is set only for the byte
    // field, whose content is still encoded like text below.
    const std::vector<WebForm::Field> want = {{"ids[]", "4"},      {"ids[]", "5"},  {"name", "a b&c"},
                                              {"flag", "True"},    {"count", "-3"}, {"time", "1700000000123"},
                                              {"blob", "hi", true}};
    EXPECT_EQ(form.Fields(), want);
    EXPECT_EQ(form.UrlEncoded(),
              "ids%5B%5D=4&ids%5B%5D=5&name=a+b%26c&flag=True&count=-3&time=1700000000123&blob=hi");
}

TEST(ScreenMetrics, TabletBannerNeedsTheWidthOrALargeDiagonal) {
    EXPECT_TRUE(ScreenUtils::CanFitTabletBanner(728, 0, 0, 0));
    // A known width decides alone. 4000 by 4000 pixels at 160 dpi would be about 35 inches, yet
    // 727 is refused.
    EXPECT_FALSE(ScreenUtils::CanFitTabletBanner(727, 4000, 4000, 160));
    // The diagonal is sqrt(1280² + 800²), about 1509 pixels; divided by 160 dpi it is 9.43 inches.
    EXPECT_NEAR(ScreenUtils::DiagonalInches(1280, 800, 160), 9.43, 0.01);
    EXPECT_TRUE(ScreenUtils::CanFitTabletBanner(std::nullopt, 1280, 800, 160));
    // Twice the density halves the diagonal to about 4.7 inches, too small for the tablet banner.
    EXPECT_FALSE(ScreenUtils::CanFitTabletBanner(std::nullopt, 1280, 800, 320));
    EXPECT_TRUE(ScreenUtils::CanFitTabletBanner(std::nullopt, 1280, 800, 100))
        << "at least 160 dpi is assumed";
}

/// Keeps what it is asked to schedule.
class RecordingScheduler final : public ReminderScheduler {
public:
    std::vector<Reminder> scheduled;
    void Schedule(const Reminder& reminder) override { scheduled.push_back(reminder); }
    void CancelAll() override { scheduled.clear(); }
};

class Reminders : public fixture::Tables {
protected:
    // The installed scheduler outlives a single test, so it is removed here before the tables are
    // freed. The base version has to be called explicitly, because this override replaces it.
    void TearDown() override {
        ReminderScheduler::Install(nullptr);
        fixture::Tables::TearDown();
    }
};

TEST_F(Reminders, PushTakesItsTextsFromThePushTable) {
    // The test keeps its own shared pointer so that it can read the recorded reminders after
    // SendPush has run.
    auto scheduler = std::make_shared<RecordingScheduler>();
    ReminderScheduler::Install(scheduler);
    fixture::ErrorLog log;
    SendPush("back3", 3600, ReminderIcon::Crown);
    // A key without a row schedules nothing and logs one error, which is why a single reminder is
    // expected from two calls.
    SendPush("nope", 10, ReminderIcon::Star);
    ASSERT_EQ(scheduler->scheduled.size(), 1u);
    const Reminder& r = scheduler->scheduled[0];
    EXPECT_EQ(r.title, "We miss you");
    // The ticker repeats the title.
    EXPECT_EQ(r.ticker, "We miss you");
    EXPECT_EQ(r.message, "Your shops are waiting");
    EXPECT_EQ(r.delaySeconds, 3600);
    EXPECT_EQ(r.smallIcon, ReminderIcon::Crown);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"local::push: key not found 'nope'"}));
}

} // namespace
