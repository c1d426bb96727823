/*
 * Covers four small parts of the economy: tap rewards, mana, timed boosters and the bonus timer.
 * Tests add affect or booster rows to the data tables first, then build the object and compare
 * computed values with numbers worked out from the settings. Time comes from the fixture's clock,
 * which the test moves by hand, so durations and time stamps are exact.
 */
#include "economy_fixture.h"
#include "state/bonus.h"
#include "state/booster.h"
#include "state/click.h"
#include "state/mana.h"

#include <nlohmann/json.hpp>
#include <set>

namespace {

using economy_fixture::AddAffectRow;

// The click events are static and outlive a test, while the handlers connected below capture its
// local variables by reference. They are cleared after each test so that no later tap calls into a
// finished one.
class Taps : public economy_fixture::EconomyTest {
protected:
    void TearDown() override {
        Click::OnClickEvent.Clear();
        Click::OnClickCurrencyGeneratedEvent.Clear();
        EconomyTest::TearDown();
    }
};

// The setting is 5 and the bonus is added before the multiplier: (5 + 3) * 2 = 16, where the other
// order would give 13. An affect whose row names neutral leaves trader at 5.
TEST_F(Taps, TapRewardIsTheSettingChangedByTheLocationsAffects) {
    AddAffectRow("neutral_tap", "simple", "bonus", "neutral", "", "click");
    AddAffectRow("neutral_x", "simple", "multiplier", "neutral", "", "click");
    Click click;
    EXPECT_EQ(click.GetLocationReward("neutral"), 5.0);
    click.AddAffect(*data::affect::get("neutral_tap"), 3, "", nullptr);
    click.AddAffect(*data::affect::get("neutral_x"), 2, "booster", nullptr);
    EXPECT_EQ(click.GetLocationReward("neutral"), 16.0);
    EXPECT_EQ(click.GetLocationReward("trader"), 5.0);

    std::vector<std::string> order;
    Cost::Currency paid;
    bool silent = false;
    auto a = Click::OnClickEvent.Connect([&] { order.push_back("click"); });
    auto b = Click::OnClickCurrencyGeneratedEvent.Connect([&](const Cost::Currency& currency, bool nosound) {
        order.push_back("currency");
        paid = currency;
        silent = nosound;
    });
    // One tap raises both events, the plain one first, and hands its second argument on to the
    // currency handler as nosound.
    click.DoClick("neutral", true);
    EXPECT_EQ(order, (std::vector<std::string>{"click", "currency"}));
    EXPECT_EQ(paid.value, 16.0);
    EXPECT_EQ(paid.id, "usd");
    EXPECT_TRUE(silent);
}

// The affect added with an empty source counts, 5 * 3 = 15, and the one from "spell" is left out;
// with both it would be 150.
TEST_F(Taps, DollarRewardCountsOnlyUpgradeAffects) {
    AddAffectRow("tap_profit", "simple", "multiplier", "profit", "", "click");
    Click click;
    click.AddAffect(*data::affect::get("tap_profit"), 3, "", nullptr);
    click.AddAffect(*data::affect::get("tap_profit"), 10, "spell", nullptr);
    EXPECT_EQ(click.GetDollarReward(), 15.0);
}

TEST_F(Taps, ManaAdditionsPassTheMaximumUnlessTruncated) {
    Mana mana;
    mana.Init();
    EXPECT_EQ(mana.GetValue(), 100.0f);
    // Add returns what was really added. Without truncation 7 goes on top of a full 100, and a
    // truncated addition from there adds 0.
    EXPECT_EQ(mana.Add(7.0f, false), 7.0f);
    EXPECT_EQ(mana.GetValue(), 107.0f);
    EXPECT_EQ(mana.Add(5.0f, true), 0.0f);

    mana.Set(95.0f);
    EXPECT_EQ(mana.Add(3.0f, true), 3.0f);
    // At 98 there is room for 2 more, so 2 of the 10 are added and the value stops at 100.
    EXPECT_EQ(mana.Add(10.0f, true), 2.0f);
    EXPECT_EQ(mana.GetValue(), 100.0f);
    EXPECT_TRUE(mana.CanCast(100.0f));
    // Leaves 70 of 100: too little for a cost of 71, and a progress of 0.7. A cost equal to the
    // value, as in the line above, can be paid.
    mana.Dec(30.0f);
    EXPECT_FALSE(mana.CanCast(71.0f));
    EXPECT_FLOAT_EQ(mana.GetProgress(), 0.7f);
}

TEST_F(Taps, ManaMaximumAndRegenerationFollowTheirAffects) {
    AddAffectRow("max_up", "simple", "bonus", "max", "", "mana");
    AddAffectRow("regen_x", "simple", "multiplier", "regen", "", "mana");
    Mana mana;
    // The maximum goes from 100 to 100 + 50, and the factor of 1.5 gives 3, so regeneration
    // without affects is 2. Both are calculated without calling Init.
    mana.AddAffect(*data::affect::get("max_up"), 50, "", nullptr);
    mana.AddAffect(*data::affect::get("regen_x"), 1.5, "", nullptr);
    EXPECT_EQ(mana.CalcMax(), 150.0f);
    EXPECT_EQ(mana.CalcRegen(), 3.0f);
}

TEST_F(Taps, StoredManaKeepsItsValueAndAdCounters) {
    Mana mana;
    mana.Init();
    mana.Set(42.5f);
    mana.LastBonusForAds = 3;
    // Too large for 32 bits, so the stored form has to keep the full 64-bit time.
    mana.LastWatchedAdsTime = 1'700'000'123'456;
    Mana loaded;
    ASSERT_TRUE(loaded.FromDict(mana.ToDict()));
    EXPECT_EQ(loaded.GetValue(), 42.5f);
    EXPECT_EQ(loaded.GetMax(), 100.0f);
    EXPECT_EQ(loaded.LastBonusForAds, 3);
    EXPECT_EQ(loaded.LastWatchedAdsTime, 1'700'000'123'456);
}

class Boosters : public economy_fixture::EconomyTest {
protected:
    // Booster::Create is given only the row's id, so the icon and the affect name the tests expect
    // come from this row.
    void SetUp() override {
        EconomyTest::SetUp();
        data::booster row;
        row.id = "profit_x2";
        row.affectName = "all_profit";
        row.icon = "icon_x2";
        data::booster::add(row);
    }
};

// The value is written without needless decimals: 2.0 becomes "2" and 1.5 stays "1.5".
TEST_F(Boosters, SignatureCarriesTheAffectValueAsShortText) {
    auto whole = Booster::Create(nullptr, "reward1", "profit_x2", 60, 2.0f);
    auto half = Booster::Create(nullptr, "reward2", "profit_x2", 60, 1.5f);
    EXPECT_EQ(whole->GetAffects(), std::vector<std::string>{"all_profit:2"});
    EXPECT_EQ(half->GetAffects(), std::vector<std::string>{"all_profit:1.5"});
    EXPECT_EQ(whole->GetIcon(), "icon_x2");
}

// Durations are given in seconds and the clock runs in milliseconds. A grant at 20 s adds to the
// end and doesn't restart the timer, so the booster runs 60 + 60 s from its start: still active at
// 119000 ms, over at 120001.
TEST_F(Boosters, GrantWhileRunningExtendsAndGrantAfterExpiryRestarts) {
    auto booster = Booster::Create(nullptr, "reward1", "profit_x2", 60, 2.0f);
    booster->Activate();
    const int64_t start = clock->NowMs();
    clock->Advance(20000);
    booster->AddDuration(60);
    clock->Set(start + 119000);
    booster->Update();
    EXPECT_TRUE(booster->IsActive());
    clock->Set(start + 120001);
    booster->Update();
    EXPECT_FALSE(booster->IsActive());
    EXPECT_TRUE(booster->IsEnded());

    // After the end the old duration no longer counts: the booster starts anew at the present time
    // with 60000 ms left, not with the 180 s of all grants together.
    booster->AddDuration(60);
    EXPECT_EQ(booster->GetStartedAtTime(), start + 120001);
    EXPECT_EQ(booster->GetLeftTime(), 60000);
    EXPECT_FALSE(booster->IsEnded());
}

TEST_F(Boosters, ProgressIsTheShareOfTimeLeft) {
    auto booster = Booster::Create(nullptr, "reward1", "profit_x2", 60, 2.0f);
    booster->Activate();
    EXPECT_FLOAT_EQ(booster->GetProgress(), 1.0f);
    clock->Advance(30000);
    EXPECT_FLOAT_EQ(booster->GetProgress(), 0.5f);
    // A duration of zero must give a progress of 0 and not a division by zero.
    EXPECT_EQ(Booster::Create(nullptr, "reward2", "profit_x2", 0, 2.0f)->GetProgress(), 0.0f);
}

TEST_F(Boosters, StoredBoosterReadsBackEndedUntilActivated) {
    auto booster = Booster::Create(nullptr, "reward1", "profit_x2", 60, 2.5f);
    booster->Activate();
    Booster loaded;
    ASSERT_TRUE(loaded.FromDict(booster->ToDict()));
    EXPECT_EQ(loaded.GetID(), "reward1");
    EXPECT_EQ(loaded.GetDurationMS(), 60000);
    EXPECT_EQ(loaded.GetStartedAtTime(), booster->GetStartedAtTime());
    EXPECT_EQ(loaded.GetAffectValue(), 2.5f);
    // The start time is restored and the clock hasn't moved, yet the loaded booster counts as
    // ended, so code that loads one has to activate it before it runs.
    EXPECT_TRUE(loaded.IsEnded());
}

TEST_F(Taps, BonusIsDueAWholeNumberOfSecondsWithinTheSettings) {
    Bonus bonus;
    EXPECT_EQ(bonus.GetActivationTimeStamp(), 0);
    std::set<int64_t> seen;
    // Whole seconds from 20 to 29 are ten possible values, and the set must end up with all ten.
    // With evenly spread draws, 200 rounds miss one of them less than once in a hundred million
    // runs.
    for (int i = 0; i < 200; ++i) {
        bonus.RestartTimer();
        const int64_t ahead = bonus.GetActivationTimeStamp() - clock->NowMs();
        EXPECT_EQ(ahead % 1000, 0);
        EXPECT_GE(ahead, 20000);
        EXPECT_LE(ahead, 29000);
        seen.insert(ahead);
    }
    EXPECT_EQ(seen.size(), 10u);
}

} // namespace
