/*
 * Checks the helpers that turn a number of seconds or milliseconds into text, and those that count
 * the seconds left until an hour of the local day. The text tests need only plain values. The
 * LocalDay tests first install a manual clock through At, and TearDown uninstalls it after each of
 * them, because the installed clock is static state that would otherwise reach the next test.
 */
#include "core/clock.h"
#include "tables/time_text.h"

#include <gtest/gtest.h>

namespace {

using namespace GameUtils;

TEST(TimeText, CoarseDurationShowsOnlyTheLargestUnit) {
    struct Case {
        const char* seconds;
        bool showSeconds;
        const char* want;
    };
    // Units are cut, not rounded: 9000 s is two and a half hours and gives 2h. 90061 s is 1 day, 1
    // hour, 1 minute and 1 second, yet only the day and the seconds are shown. A one-digit hour
    // gets a leading space; days and minutes do not.
    const Case cases[] = {
        {"0", false, "0m"},     {"59", false, "0m"},     {"59", true, "0m 59s"},   {"3600", false, " 1h"},
        {"9000", false, " 2h"}, {"104400", false, "1d"}, {"90061", true, "1d 1s"}, {"125", true, "2m 5s"},
        {"45", true, "0m 45s"}, {"-125", true, "2m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecondsToTimeString(c.seconds, c.showSeconds), c.want) << c.seconds;
    EXPECT_ANY_THROW(SecondsToTimeString("1.5", false));
}

TEST(TimeText, CountdownsShowMinutesAndSecondsAndHoursFromOneOn) {
    // 3725 s is 1 h 2 min 5 s. This helper drops the hour, while the millisecond one below adds it
    // from 3600000 ms on.
    EXPECT_EQ(SecondsToTimerFormat(3725), "02:05");
    EXPECT_EQ(SecondsToTimerFormat(3600), "00:00");
    EXPECT_EQ(SecondsToTimerFormat(-5), "00:-05");
    EXPECT_EQ(MilisecondsToTimerFormat(65000), "01:05");
    EXPECT_EQ(MilisecondsToTimerFormat(3599999), "59:59");
    EXPECT_EQ(MilisecondsToTimerFormat(3600000), "01:00:00");
    EXPECT_EQ(MilisecondsToTimerFormat(3725000), "01:02:05");
    // With 1 as the second argument the parts lose their leading zeros.
    EXPECT_EQ(MilisecondsToTimerFormat(3725000, 1), "1:2:5");
}

class LocalDay : public ::testing::Test {
protected:
    void TearDown() override { core::Clock::Install(nullptr); }
    /// Sets the clock to a local time of day, in a zone two hours ahead of UTC.
    void At(int hour, int minute, int second) {
        // The 20000 whole days only move the date away from the epoch and leave the time of day
        // alone. Install takes UTC, so the 120 minutes come off again: At(6, 0, 0) installs 04:00
        // UTC.
        const int64_t localMs = ((hour * 60 + minute) * 60 + second) * 1000LL + 20000LL * 86400000LL;
        core::Clock::Install(std::make_shared<core::ManualClock>(localMs - int64_t{120} * 60000, 120));
    }
};

TEST_F(LocalDay, SecondsUntilAnHourOfTheDay) {
    At(5, 59, 59);
    EXPECT_EQ(GetLeftSecondsFor(6, 0), 1);
    At(6, 0, 0);
    EXPECT_EQ(GetLeftSecondsFor(6, 0), 0);
    At(6, 0, 1);
    EXPECT_EQ(GetLeftSecondsFor(6, 0), 86399);
    EXPECT_EQ(GetLeftSecondsFor(6, 1), 86399) << "tomorrow's 06:00 is the next one";
    // At 06:00:01 today's hour has passed, so 0 and 1 both mean tomorrow; 2 adds one more day.
    EXPECT_EQ(GetLeftSecondsFor(6, 2), 86399 + 86400);
    EXPECT_EQ(GetCurrentHour(), 6);
    EXPECT_EQ(GetCurrentSec(), 1);
}

TEST_F(LocalDay, WholeHoursUntilAnHourKeepTheCurrentMinute) {
    At(21, 30, 0);
    // Minutes are left out of the count: 21:30 to 20:00 tomorrow counts as 23 hours, 82800 s. From
    // hour 10 it is 10 + 24 = 34 hours, and from hour 20 exactly 24.
    EXPECT_EQ(GetLeftHoursInSecondsFor(20, 1), 82800);
    At(10, 15, 0);
    EXPECT_EQ(GetLeftHoursInSecondsFor(20, 1), 122400);
    At(20, 45, 0);
    EXPECT_EQ(GetLeftHoursInSecondsFor(20, 1), 86400);
    EXPECT_EQ(GetCurrentMin(), 45);
}

} // namespace
