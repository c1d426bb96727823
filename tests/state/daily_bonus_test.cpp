/*
 * Checks the seven-day reward cycle of DailyBonus and the moment its next reward falls due.
 * RestartTimer acts as the claim: it moves the day on and sets the next due time, and Update then
 * compares that time with the clock. The test clock is set before the bonus is initialised, so
 * both work from the same fixed time.
 */
#include "progress_fixture.h"
#include "state/daily_bonus.h"

#include "core/json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// 2024-01-10 00:00:00 UTC.
constexpr int64_t midnightMs = 1704844800000;
constexpr int64_t secondMs = 1000;
constexpr int64_t hourMs = 3600 * secondMs;

class DailyBonusTest : public ::testing::Test {
protected:
    void SetUp() override { progress_test::LoadFixture("daily.xml"); }
};

TEST_F(DailyBonusTest, NewGameIsClaimableAtOnceAndTheCycleWrapsAfterTheLastDay) {
    progress_test::TestClock clock(midnightMs);
    DailyBonus bonus;
    bonus.Init();
    bonus.Update();
    ASSERT_TRUE(bonus.CanGetReward());

    std::vector<int> days;
    for (int claim = 0; claim < 8; ++claim) {
        days.push_back(bonus.GetCurrentDay());
        bonus.RestartTimer();
        EXPECT_FALSE(bonus.CanGetReward());
        // A claim at midnight is due again at 06:00, so a full day later the next reward is ready.
        clock->Advance(24 * hourMs);
        bonus.Update();
    }
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
}

TEST_F(DailyBonusTest, NextRewardComesAtTheNextSixOClockLocalTime) {
    struct Case {
        int64_t localClaimMs;
        int offsetMinutes;
        int64_t waitSeconds;
    };
    const Case cases[] = {
        {6 * hourMs - secondMs, 0, 1},
        {6 * hourMs + secondMs, 0, 86399},
        // A claim at 06:00:00 sharp waits a whole day instead of allowing a second claim at once.
        {6 * hourMs, 0, 86400},
        {6 * hourMs - secondMs, 120, 1},
    };
    for (const Case& c : cases) {
        // Local time is UTC plus the offset, so the offset is subtracted: 05:59:59 local at 120
        // minutes is 03:59:59 UTC.
        const int64_t utcMs = midnightMs + c.localClaimMs - secondMs * 60 * c.offsetMinutes;
        progress_test::TestClock clock(utcMs, c.offsetMinutes);
        DailyBonus bonus;
        bonus.Init();
        bonus.RestartTimer();
        EXPECT_DOUBLE_EQ(bonus.GetTimer(), static_cast<double>(c.waitSeconds)) << c.localClaimMs;

        // One millisecond early must still refuse; the exact due time allows the claim.
        clock->Advance(c.waitSeconds * secondMs - 1);
        bonus.Update();
        EXPECT_FALSE(bonus.CanGetReward()) << c.localClaimMs;
        clock->Advance(1);
        bonus.Update();
        EXPECT_TRUE(bonus.CanGetReward()) << c.localClaimMs;
    }
}

TEST_F(DailyBonusTest, StoredBonusReadsBackWithItsClaimWorkedOut) {
    progress_test::TestClock clock(midnightMs + 3 * hourMs);
    DailyBonus bonus;
    bonus.Init();
    bonus.RestartTimer();
    // Two claims at 03:00 store day 2, while GetCurrentDay gives the next day to claim, 3. Both
    // are due at 06:00 the same morning.
    bonus.RestartTimer();
    const auto stored = bonus.ToDict();
    EXPECT_EQ(core::WriteJson(stored), R"({"id":"dailyBonus","currentDay":2,"timeNeed":1704866400000})");

    DailyBonus waiting;
    ASSERT_TRUE(waiting.FromDict(core::ReadJson(core::WriteJson(stored))));
    EXPECT_FALSE(waiting.CanGetReward());
    EXPECT_EQ(waiting.GetCurrentDay(), 3);

    clock->Advance(3 * hourMs);
    DailyBonus due;
    ASSERT_TRUE(due.FromDict(stored));
    // Loading works out whether the claim is due, with no Update call in between.
    EXPECT_TRUE(due.CanGetReward());
    EXPECT_EQ(core::WriteJson(due.ToDict()), core::WriteJson(stored));
}

TEST_F(DailyBonusTest, DayNumbersFoldIntoTheCycle) {
    // In C++ -1 % 7 is -1, so zero and negative days are where a plain remainder would leave the
    // range 1 to 7.
    const std::pair<int, int> cases[] = {{0, 7}, {1, 1}, {7, 7}, {8, 1}, {15, 1}, {-6, 1}};
    for (auto [day, folded] : cases)
        EXPECT_EQ(DailyBonus::GetDay(day), folded) << day;
    EXPECT_EQ(DailyBonus::DayByNumber(-1), 6);
}

} // namespace
