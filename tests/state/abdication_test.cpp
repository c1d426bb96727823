/*
 * Tests what Adventure::Abdicate does to a playthrough: money turns into angels, progress starts
 * over and some records carry on. The tests that abdicate begin with Start(), build up state, and
 * then look at the object, the stored save or a second Adventure loaded from it. Businesses are
 * fetched again after abdicating, and the location has to be entered again before its shops earn.
 */
#include "playthrough_fixture.h"

#include "core/json.h"
#include "state/business.h"
#include "state/daily_bonus.h"
#include "state/game_data.h"
#include "state/mana.h"
#include "state/quest.h"
#include "state/stats.h"
#include "state/tutorial.h"
#include "state/upgrade.h"

#include <nlohmann/json.hpp>

namespace playthrough_test {
namespace {

using Abdication = Playthrough;

TEST_F(Abdication, AngelsComeInStepsOfTwoAndAHalf) {
    // The first step starts above 375, not at it, and the count stays flat between steps, as 376
    // and 1000 show. Zero and negative money give none.
    const std::pair<double, double> cases[] = {{0, 0},      {-500, 0},  {375, 0}, {376, 2.5},
                                               {1000, 2.5}, {12375, 5}, {1e6, 45}};
    for (const auto& [money, angels] : cases)
        EXPECT_DOUBLE_EQ(Adventure::CalculateAngelsCount(money), angels) << money;
    double last = 0;
    // The added 13 gets the amount off zero (0, 13, 35.1 and so on) and the factor covers many
    // sizes up to ten million; angels must not drop as money rises.
    for (double money = 0; money < 1e7; money = money * 1.7 + 13) {
        const double angels = Adventure::CalculateAngelsCount(money);
        EXPECT_GE(angels, last) << money;
        last = angels;
    }
}

TEST_F(Abdication, OnlyTheAngelsRemainAndWhatIsKeptIsKept) {
    auto adventure = Start();
    // 10 angels held and 5 more for 12375 usd make the 15 expected below.
    adventure->AddCurrency(10, "angels");
    adventure->AddCurrency(12375, "usd");
    adventure->AddCurrency(40, "diamond");
    adventure->GetBusiness("shop_a")->AddLevel(4);
    adventure->UnlockLocation("trader");
    adventure->AddSkill("profitup");
    adventure->SetTaskCompleted("tutor_1");
    ASSERT_TRUE(adventure->GetTrackedQuest("q1"));
    ASSERT_TRUE(adventure->AddQuest(adventure->GetTrackedQuest("q1")));
    const core::Json dailyBefore = adventure->GetDailyBonus().ToDict();
    const int eventBefore = adventure->GetGameEvent().GetCurrent();

    adventure->Abdicate();

    EXPECT_EQ(adventure->GetCurrency("angels"), 15.0);
    // Abdicate stores the save itself; the test does not ask for it. The one currency left in it
    // is angels, with usd and diamond gone.
    const core::Json saved = core::ReadJson(SaveText());
    EXPECT_EQ(saved["currencies"].size(), 1u);
    EXPECT_TRUE(adventure->IsQuestExists("q1"));
    EXPECT_TRUE(adventure->GetTutorial().IsTaskCompleted("tutor_1"));
    EXPECT_EQ(adventure->GetDailyBonus().ToDict(), dailyBefore);
    EXPECT_EQ(adventure->GetGameEvent().GetCurrent(), eventBefore);
    EXPECT_FALSE(adventure->IsLocationUnlocked("trader"));
    EXPECT_FALSE(adventure->SkillAlreadyUsed("profitup"));
    EXPECT_EQ(adventure->GetCurrentLocation(), "neutral");
    EXPECT_EQ(saved["upgrades"].size(), 3u);
    EXPECT_EQ(adventure->GetBusiness("shop_a")->GetLevel(), 0);
}

TEST_F(Abdication, TheNewGameIsAsARestartWouldLeaveIt) {
    auto adventure = Start();
    // Measured before anything is bought, to compare with the maximum once the starting upgrades
    // have been applied again.
    const float manaMax = adventure->GetMana().CalcMax();
    adventure->AddCurrency(5000, "usd");
    adventure->AddUpgrade(adventure->GetTrackedUpgrade("up_a1"));
    adventure->AddUpgrade(adventure->GetTrackedUpgrade("up_g1_late"));
    adventure->Collect("click", "", 1);
    ASSERT_TRUE(adventure->IsTrophyExists("tr_click1"));
    ASSERT_FALSE(adventure->IsUpgradeTracked("up_a1"));

    adventure->Abdicate();

    // Upgrades bought before can be bought again; the starting ones work at once, and only once.
    EXPECT_TRUE(adventure->IsUpgradeTracked("up_a1"));
    EXPECT_TRUE(adventure->IsUpgradeTracked("up_g1_early"));
    EXPECT_FLOAT_EQ(adventure->GetMana().CalcMax(), manaMax);
    // An owned upgrade leaves the tracked list, so one the new game already holds must not be on
    // offer.
    EXPECT_FALSE(adventure->IsUpgradeTracked("adv.upJeweleryManagerSkill"));
    // The tap count is kept, so the first trophy of the thread is earned again at once.
    EXPECT_TRUE(adventure->IsTrophyExists("tr_click1"));
    EXPECT_TRUE(adventure->IsTrophyTracked("tr_click2"));

    // Loads what Abdicate stored; equal key lists show that the running game and a restarted one
    // offer the same upgrades, trophies and quests.
    auto restarted = std::make_unique<Adventure>();
    restarted->LoadOrNewGame();
    EXPECT_EQ(restarted->GetTrackedUpgrades().Keys(), adventure->GetTrackedUpgrades().Keys());
    EXPECT_EQ(restarted->GetTrackedTrophies().Keys(), adventure->GetTrackedTrophies().Keys());
    EXPECT_EQ(restarted->GetTrackedQuests().Keys(), adventure->GetTrackedQuests().Keys());
    EXPECT_FLOAT_EQ(restarted->GetMana().CalcMax(), adventure->GetMana().CalcMax());

    adventure->AddCurrency(5000, "usd");
    adventure->AddUpgrade(adventure->GetTrackedUpgrade("up_a1"));
    EXPECT_TRUE(adventure->IsUpgradeExists("up_a1"));
    // A purchase still on record from before abdicating would show up here as a repeated one.
    EXPECT_FALSE(Logged("already exists"));
}

TEST_F(Abdication, TheGameGoesOnInTheNewNeutralLocation) {
    auto adventure = Start();
    adventure->AddCurrency(12375, "usd");
    adventure->Abdicate();
    // The main scene loads the location again; until then a frame must not reach the old records.
    Advance(1000);
    adventure->Update();
    EnterLocation(*adventure, "neutral");
    adventure->GetBusiness("shop_a")->AddLevel(1);
    Advance(3000);
    adventure->Update();
    // Abdicating emptied usd, so this amount was earned afterwards, with the shop at level 1 for
    // 3000 ms.
    EXPECT_GT(adventure->GetCurrency("usd"), 0.0);
}

} // namespace
} // namespace playthrough_test
