/*
 * Checks how elapsed time becomes money. DeltaTime measures the gap between updates and marks long
 * gaps as offline; Adventure::Update() pays ordinary gaps at once and holds offline profit until
 * TakeOfflineProfit() or a reset. The tests move a manual clock, run a frame and compare amounts
 * with the per-second profit, which needs one earlier frame to be computed. The frame length from
 * the engine is a separate path through StateHost.
 */
#include "playthrough_fixture.h"

#include "state/business.h"
#include "state/delta_time.h"
#include "state/state_host.h"
#include "state/upgrade.h"

namespace playthrough_test {
namespace {

using OfflineTime = Playthrough;

constexpr int64_t kHourMs = 3'600'000;

TEST_F(OfflineTime, FramesLongerThanAMinuteAreOfflineAndCappedAtTheMaximumAway) {
    struct Case {
        int64_t gapMs;
        bool offline;
        int64_t offlineSec;
        int64_t deltaMs;
    };
    // Exactly 60000 ms is still an ordinary frame and one more is offline. Offline time is in
    // whole seconds and capped, so five hours count as 10800 while the delta keeps the full gap. A
    // clock set back gives a delta of 0.
    const Case cases[] = {
        {60000, false, 0, 60000},
        {60001, true, 60, 60001},
        {2 * kHourMs, true, 7200, 2 * kHourMs},
        {5 * kHourMs, true, 10800, 5 * kHourMs},
        {-5000, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gapMs);
        DeltaTime time;
        // The first update only sets the starting point for the gap measured by the second.
        time.Update();
        Advance(c.gapMs);
        time.Update();
        EXPECT_EQ(time.IsOffline(), c.offline);
        EXPECT_EQ(time.GetOfflineSec(), c.offlineSec);
        EXPECT_EQ(time.GetDeltaMS(), c.deltaMs);
        Advance(-c.gapMs);
    }
}

TEST_F(OfflineTime, BonusSecondsAreCappedAndDroppedWhenTheProfitIsTaken) {
    DeltaTime time;
    time.AddOfflineBonus(9000);
    time.AddOfflineBonus(9000);
    // 9000 + 9000 = 18000 seconds would exceed the 10800 allowed, so the sum is capped, not just
    // each addition.
    EXPECT_EQ(time.GetOfflineBonusAvailable(), time.GetMaxAwaySec());
    time.ResetOfflineTime();
    EXPECT_EQ(time.GetOfflineBonusAvailable(), 0);
}

TEST_F(OfflineTime, TheBonusStaysPendingWithTheProfitUntilTakenOnce) {
    auto adventure = Start();
    adventure->GetBusiness("shop_a")->AddLevel(1);
    Advance(1000);
    adventure->Update();
    const double perSecond = adventure->GetProfitPerSecond();
    ASSERT_GT(perSecond, 0.0);
    adventure->GetDeltaTime().AddOfflineBonus(600);
    const double before = adventure->GetCurrency("usd");

    Advance(2 * kHourMs);
    adventure->Update();
    // Two hours are 7200 seconds. The 600 bonus seconds come out of them, leaving 6600 at the
    // plain rate, and are themselves worth triple, 1800. Taking both pays 8400 seconds of profit,
    // once; until then the balance does not move.
    EXPECT_DOUBLE_EQ(adventure->OfflineProfit, 6600 * perSecond);
    EXPECT_DOUBLE_EQ(adventure->OfflineBonusProfit, 1800 * perSecond);
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("usd"), before);

    // A window was open in the offline frame: the offer comes in a later frame, bonus and all.
    for (int frame = 0; frame < 3; ++frame) {
        Advance(30);
        adventure->Update();
    }
    EXPECT_TRUE(adventure->GetDeltaTime().HasOfflineTime());
    EXPECT_DOUBLE_EQ(adventure->OfflineBonusProfit, 1800 * perSecond);
    EXPECT_DOUBLE_EQ(adventure->TakeOfflineProfit(), 8400 * perSecond);
    EXPECT_FALSE(adventure->GetDeltaTime().HasOfflineTime());
    EXPECT_EQ(adventure->TakeOfflineProfit(), 0.0);
    Advance(30);
    adventure->Update();
    EXPECT_EQ(adventure->OfflineProfit, 0.0);
    EXPECT_EQ(adventure->OfflineBonusProfit, 0.0);
}

TEST_F(OfflineTime, ProfitTakenThroughTheTimeAccountingIsNotOfferedAgain) {
    auto adventure = Start();
    adventure->GetBusiness("shop_a")->AddLevel(1);
    Advance(2 * kHourMs);
    adventure->Update();
    ASSERT_GT(adventure->OfflineProfit, 1.0);
    // Resetting the time accounting directly, without TakeOfflineProfit(), must also clear the
    // pending amount by the next frame.
    adventure->GetDeltaTime().ResetOfflineTime();
    Advance(30);
    adventure->Update();
    EXPECT_EQ(adventure->OfflineProfit, 0.0);
}

TEST_F(OfflineTime, OneLocationIsNotPaidAnothersOfflineProfit) {
    auto adventure = Start();
    adventure->UnlockLocation("trader");
    EnterLocation(*adventure, "trader");
    EnterLocation(*adventure, "neutral");
    adventure->GetBusiness("shop_a")->AddLevel(5);
    Advance(2 * kHourMs);
    adventure->Update();
    ASSERT_GT(adventure->OfflineProfit, 1.0);

    adventure->SetCurrentLocation("trader");
    // No Update() follows, so the switch itself has to clear the pending profit rather than the
    // next frame.
    adventure->OnLoadLocation();
    EXPECT_EQ(adventure->OfflineProfit, 0.0);
    EXPECT_EQ(adventure->OfflineBonusProfit, 0.0);
}

TEST_F(OfflineTime, OrdinaryFramesArePaidAtOnceAndAwayTimeUpgradesReachOneLocation) {
    auto adventure = Start();
    adventure->GetBusiness("shop_a")->AddLevel(1);
    Advance(1000);
    adventure->Update();
    const double perSecond = adventure->GetProfitPerSecond();
    const double before = adventure->GetCurrency("usd");
    Advance(60000);
    adventure->Update();
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("usd") - before, 60 * perSecond);

    adventure->AddCurrency(1000, "usd");
    adventure->AddUpgrade(adventure->GetTrackedUpgrade("up_away"));
    // The upgrade adds two hours to the basic 10800 seconds, and only where it was bought: trader
    // still has the basic limit.
    EXPECT_EQ(adventure->GetDeltaTime().GetMaxAwaySec(), 2 * 3600 + 10800);
    adventure->SetCurrentLocation("trader");
    EXPECT_EQ(adventure->GetDeltaTime().GetMaxAwaySec(), 10800);
}

class FrameHost final : public StateHost {
public:
    float FrameSeconds() const override { return frame; }
    float frame = 0.0f;
};

TEST(FrameTime, IsTheEnginesLastFrameInWholeMilliseconds) {
    FrameHost host;
    StateHost::Install(&host);
    EXPECT_EQ(DeltaTime::DTMS(), 0);
    // 29.9 ms is cut to 29, not rounded up. The huge frame below does not fit in 64 bits and must
    // saturate instead of overflowing.
    host.frame = 0.0299f;
    EXPECT_EQ(DeltaTime::DTMS(), 29);
    host.frame = 1e30f;
    EXPECT_EQ(DeltaTime::DTMS(), INT64_MAX);
    // The host is a local object and this test has no fixture to clean up, so it is uninstalled
    // before it goes out of scope.
    StateHost::Install(nullptr);
}

} // namespace
} // namespace playthrough_test
