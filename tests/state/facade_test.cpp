/*
 * Drives a whole game through Adventure and checks what a caller can observe: balances, offers,
 * rewards, multipliers, bosses, saved text and logged errors. Tests of a running game begin with
 * Start(), which loads or creates a game and runs one frame, then read results through getters,
 * Logged() or SaveText(). Persistence is checked by building a second Adventure over the same data
 * folder, which must find its state in the save file. Expected prices and multipliers come from
 * the fixture documents, so a changed row there changes the numbers here.
 */
#include "playthrough_fixture.h"

#include "core/json.h"
#include "state/business.h"
#include "state/cost.h"
#include "state/extensions.h"
#include "state/game_data.h"
#include "state/location.h"
#include "state/mana.h"
#include "state/tutorial.h"
#include "state/upgrade.h"

#include <nlohmann/json.hpp>

namespace playthrough_test {
namespace {

using Facade = Playthrough;

// Buying one member of group G1 withdraws its rivals' offers, and the taken group must still block
// them after a reload. Save() is not called here, so the reload depends on the earlier calls
// having written the file themselves.
TEST_F(Facade, BoughtUpgradeGroupsHoldAfterARestart) {
    auto adventure = Start();
    int disappeared = 0;
    auto sub = adventure->OnUpgradeDisappearedEvent.Connect([&](Upgrade&) { ++disappeared; });
    adventure->AddCurrency(1000, "usd");
    adventure->AddUpgrade(adventure->GetTrackedUpgrade("up_g1_late"));
    EXPECT_EQ(disappeared, 2);
    EXPECT_FALSE(adventure->IsUpgradeTracked("up_g1_early"));

    auto restarted = std::make_unique<Adventure>();
    ClearLog();
    restarted->LoadOrNewGame();
    EXPECT_FALSE(restarted->IsUpgradeTracked("up_g1_early"));
    EXPECT_FALSE(restarted->IsUpgradeTracked("up_g1_other"));
    EXPECT_TRUE(restarted->IsUpgradeTracked("up_a1"));
    EXPECT_FALSE(Logged("group already exists"));

    const std::string saved = SaveText();
    restarted->AddUpgrade(Upgrade::Create(*restarted, "up_g1_early"));
    EXPECT_TRUE(Logged("AddUpgrade: upgrade group already exists: up_g1_early  G1"));
    EXPECT_FALSE(restarted->IsUpgradeExists("up_g1_early"));
    EXPECT_EQ(SaveText(), saved);
}

// A refusal has to come before the payment. The balance runs 50, 100, then 20 once up_g1_late is
// bought for 80, then 120, and the two refused offers at the end leave it there.
TEST_F(Facade, UpgradePurchaseIsRefusedBeforePayingWhenItsGroupIsTakenOrItIsTooDear) {
    auto adventure = Start();
    adventure->AddCurrency(50, "usd");
    EXPECT_FALSE(adventure->BuyUpgrade(adventure->GetTrackedUpgrade("up_away")));
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("usd"), 50.0);
    adventure->AddCurrency(50, "usd");
    ASSERT_TRUE(adventure->BuyUpgrade(adventure->GetTrackedUpgrade("up_g1_late")));
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("usd"), 20.0);
    EXPECT_TRUE(adventure->IsUpgradeExists("up_g1_late"));

    // An offer kept from before the group was taken must not take the money.
    adventure->AddCurrency(100, "usd");
    EXPECT_FALSE(adventure->BuyUpgrade(Upgrade::Create(*adventure, "up_g1_early")));
    EXPECT_TRUE(Logged("AddUpgrade: upgrade group already exists: up_g1_early  G1"));
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("usd"), 120.0);
    EXPECT_FALSE(adventure->IsUpgradeExists("up_g1_early"));
    EXPECT_FALSE(adventure->BuyUpgrade(Upgrade::Create(*adventure, "up_g1_late")));
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("usd"), 120.0);
}

TEST_F(Facade, CurrenciesAndPrices) {
    auto adventure = Start();
    EXPECT_EQ(adventure->GetCurrency("gold"), 0.0);
    adventure->AddCurrency(4, "usd");
    EXPECT_FALSE(adventure->CanRemoveCurrency(10, "usd"));
    // RemoveCurrency() does not enforce the balance: 4 - 10 goes to -6 and logs an error. Callers
    // that must not overdraw ask CanRemoveCurrency() first.
    adventure->RemoveCurrency(10, "usd");
    EXPECT_EQ(adventure->GetCurrency("usd"), -6.0);
    EXPECT_TRUE(Logged("Currency below zero!"));

    adventure->AddCurrency(100, "usd");
    Cost cost;
    // One short currency makes the whole cost unaffordable: usd is 94 against 50, but coin is 0
    // against 1. RemoveCost() still takes both parts, leaving 94 - 50 = 44 and 0 - 1 = -1.
    cost.Setup({"usd:50", "coin:1"}, "usd");
    EXPECT_FALSE(adventure->CanRemoveCost(cost));
    adventure->RemoveCost(cost);
    EXPECT_EQ(adventure->GetCurrency("usd"), 44.0);
    EXPECT_EQ(adventure->GetCurrency("coin"), -1.0);

    for (const auto& [location, currency] : std::vector<std::pair<std::string, std::string>>{
             {"trader", "coin"}, {"apocalypse", "cap"}, {"neutral", "usd"}, {"", "usd"}, {"moon", "usd"}})
        EXPECT_EQ(Adventure::GetLocationCurrency(location), currency);
}

TEST_F(Facade, RewardsOfEachType) {
    auto adventure = Start();
    adventure->UnlockLocation("trader");
    EnterLocation(*adventure, "trader");
    adventure->GetBusiness("shop_t")->AddLevel(1);
    EnterLocation(*adventure, "neutral");
    const double traderPerSecond = adventure->CalculateProfitForLocation("trader");
    ASSERT_GT(traderPerSecond, 0.0);

    auto reward = adventure->ProcessReward("shop1", "currency", "diamond", 50, 0);
    EXPECT_TRUE(reward.success);
    EXPECT_EQ(reward.value, "diamond");
    EXPECT_EQ(adventure->GetCurrency("diamond"), 50.0);

    // A cash reward is measured in time: it pays 3600 seconds of the trader's profit rate, in the
    // trader's currency, although neutral is the current location and the passed amount is 0.
    reward = adventure->ProcessReward("q", "cash", "trader", 0, 3600);
    EXPECT_DOUBLE_EQ(reward.amount, 3600 * traderPerSecond);
    EXPECT_EQ(reward.value, "coin");
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("coin"), 3600 * traderPerSecond);

    const float mana = adventure->GetMana().GetValue();
    // Mana is granted in whole points: 7.9 adds 7, while the returned reward still reports 7.9.
    reward = adventure->ProcessReward("mana_full", "mana", "", 7.9, 0);
    EXPECT_FLOAT_EQ(adventure->GetMana().GetValue(), mana + 7.0f);
    EXPECT_DOUBLE_EQ(reward.amount, 7.9);

    reward = adventure->ProcessReward("gift", "booster", "x2", 2, 60);
    EXPECT_EQ(reward.duration, 60);
    reward = adventure->ProcessReward("gift", "booster", "x2", 2, 60);
    EXPECT_EQ(adventure->GetBoosters().size(), 1u);

    reward = adventure->ProcessReward("odd", "hat", "", 1, 0);
    EXPECT_FALSE(reward.success);
    EXPECT_TRUE(Logged("Unkown reward type: hat with id: odd"));
}

TEST_F(Facade, AffectsAreRoutedByGoalAndRemovedByTag) {
    auto adventure = Start();
    adventure->GetBusiness("shop_a")->AddLevel(1);
    const double plain = adventure->GetBusiness("shop_a")->Calculate(1000);

    adventure->ApplyAffect("upProfitList:2", "spell");
    EXPECT_DOUBLE_EQ(adventure->GetBusiness("shop_a")->Calculate(1000), 2 * plain);
    // The list affect also reaches shop_t in another location, and leaves the unlisted shop_b at
    // the neutral multiplier 1.
    EXPECT_EQ(adventure->GetBusiness("shop_t")->CalcMultiplier("profit", "spell"), 2.0);
    EXPECT_EQ(adventure->GetBusiness("shop_b")->CalcMultiplier("profit", "spell"), 1.0);
    adventure->ApplyAffect("upProfitA:3", "spell");
    // Removal goes by tag, not by value: 1 is passed although 3 was applied. Profit returns to the
    // plain figure, so the doubling made under the same tag is gone from shop_a too.
    adventure->RemoveAffect("upProfitA:1", "spell");
    EXPECT_DOUBLE_EQ(adventure->GetBusiness("shop_a")->Calculate(1000), plain);

    adventure->ChangeAffect("param:alignment:good", "", true, false);
    EXPECT_EQ(adventure->GetParam("alignment"), "good");
    adventure->ApplyAffect("strange:1", "");
    EXPECT_TRUE(Logged("Uknown affect goal: moon"));
    adventure->ApplyAffect("nothing:1", "x");
    EXPECT_TRUE(Logged("Adventure::ChangeAffect affect is null: for nothing:1 tag:x"));
}

// The next business to unlock becomes null once none is left, and GetMaxBusiness() stays null
// while shop_a is the only one owned, so callers must test both pointers.
TEST_F(Facade, BusinessPicksAndShares) {
    auto adventure = Start();
    EXPECT_EQ(adventure->GetkNextUnlocBusiness()->GetID(), "shop_a");
    EXPECT_EQ(adventure->GetMaxBusiness(), nullptr);
    adventure->GetBusiness("shop_a")->AddLevel(1);
    EXPECT_EQ(adventure->GetkNextUnlocBusiness()->GetID(), "shop_b");
    EXPECT_EQ(adventure->GetMaxBusiness(), nullptr);
    // The share reads 0 until a frame with elapsed time has run, then 100 because shop_a is the
    // sole earner.
    EXPECT_EQ(adventure->GetBusinessProfitInPecent("shop_a"), 0);
    Advance(1000);
    adventure->Update();
    EXPECT_EQ(adventure->GetBusinessProfitInPecent("shop_a"), 100);
    adventure->GetBusiness("shop_b")->AddLevel(1);
    EXPECT_EQ(adventure->GetkNextUnlocBusiness(), nullptr);
    EXPECT_EQ(adventure->GetMaxBusiness()->GetID(), "shop_b");
}

TEST_F(Facade, SkillInfoFillsTheValue) {
    auto adventure = Start();
    const auto info = adventure->GetSkillInfo("profitup");
    EXPECT_EQ(info.Title, "Profit up");
    EXPECT_EQ(info.Description, "Profit x2.5 for a while, 2.5!");
    EXPECT_EQ(info.Cost, "5");
    EXPECT_EQ(info.Duration, "10 sec.");
}

TEST_F(Facade, TutorialTasksAreSavedAndAnnounced) {
    auto adventure = Start();
    std::vector<std::string> announced;
    auto sub = adventure->OnTutorialTaskCompletedEvent.Connect([&](const std::string& id) {
        announced.push_back(id);
        // Reading the file inside the handler proves the order: the task is saved before it is
        // announced, so a listener may rely on the stored state.
        EXPECT_NE(SaveText().find("\"completed\":[\"tutor_8.03\"]"), std::string::npos);
    });
    adventure->SetTaskCompleted("tutor_8.03");
    // A repeat is announced again and logs an error, but the completed list keeps one entry.
    adventure->SetTaskCompleted("tutor_8.03");
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_EQ(adventure->GetTutorial().GetCompleted().size(), 1u);
    EXPECT_EQ(CountLogged("Tutorial::SetTaskCompleted:: already contains id: tutor_8.03"), 1);
}

TEST_F(Facade, RateUsTimerWaitsItsDelayAndStartsOverEachRun) {
    auto adventure = Start();
    adventure->SetRateUsTimer(86400);
    EXPECT_FALSE(adventure->CanShowRateUsWindow());
    Advance(86400LL * 1000 + 1000);
    EXPECT_TRUE(adventure->CanShowRateUsWindow());
    // The timer is armed afresh just before saving, yet the restarted game may show the window at
    // once: the delay does not carry over a restart.
    adventure->SetRateUsTimer(86400);
    adventure->Save();
    auto restarted = std::make_unique<Adventure>();
    restarted->LoadOrNewGame();
    EXPECT_TRUE(restarted->CanShowRateUsWindow());
}

TEST_F(Facade, GameEventNeedsItsHoursOfAbsence) {
    GameEvent event;
    event.Setup(0);
    // Absence is given in milliseconds. Three hours reach rain and 2.9 do not; once rain is used,
    // three hours give nothing and eight reach fair.
    EXPECT_EQ(event.CheckEvent(3 * 3600000.0), "rain");
    EXPECT_EQ(event.CheckEvent(2.9 * 3600000.0), "");
    event.SetEventUsed();
    EXPECT_EQ(event.CheckEvent(3 * 3600000.0), "");
    EXPECT_EQ(event.CheckEvent(8 * 3600000.0), "fair");
    for (int index : {2, -1, 1000}) {
        event.Setup(index);
        EXPECT_EQ(event.GetNeedOffline(), 0);
        EXPECT_EQ(event.GetCurrentEventScript(), "");
    }
}

TEST_F(Facade, BossChainOfALocation) {
    auto adventure = Start();
    EXPECT_TRUE(adventure->IsCanSpawnBoss("shop_a"));
    EXPECT_FALSE(adventure->IsCanSpawnBoss("shop_b"));
    // GetNextBoss() also makes the boss current, which blocks another spawn until KillBoss().
    auto boss = adventure->GetNextBoss();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->GetId(), "boss_n1");
    EXPECT_FALSE(adventure->IsCanSpawnBoss("shop_a"));
    boss->SetHealth(-5);
    EXPECT_EQ(boss->GetHealth(), 0.0f);
    boss->SetHealth(1000);
    EXPECT_EQ(boss->GetHealth(), 100.0f);
    // Three diamonds from shop_a are accepted and a fourth is refused. The reloaded boss must
    // refuse as well, which shows that the count is saved.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(boss->AddDiamond("shop_a"));
    EXPECT_FALSE(boss->AddDiamond("shop_a"));
    adventure->Save();
    {
        auto restarted = std::make_unique<Adventure>();
        restarted->LoadOrNewGame();
        ASSERT_TRUE(restarted->GetCurrentBoss());
        EXPECT_FALSE(restarted->GetCurrentBoss()->AddDiamond("shop_a"));
    }
    adventure->KillBoss();
    EXPECT_EQ(adventure->GetCurrentBoss(), nullptr);
    EXPECT_TRUE(adventure->IsCanSpawnBoss("shop_b"));
    EXPECT_FLOAT_EQ(adventure->GetNextBoss()->GetHealthMax(), 2000.0f);
    // A boss saved at zero health is not restored as the current one after a reload.
    adventure->GetCurrentBoss()->SetHealth(0);
    adventure->Save();
    {
        auto restarted = std::make_unique<Adventure>();
        restarted->LoadOrNewGame();
        EXPECT_EQ(restarted->GetCurrentBoss(), nullptr);
    }
    adventure->KillBoss();
    EXPECT_EQ(adventure->GetNextBoss(), nullptr);
    EXPECT_FALSE(adventure->IsCanSpawnBoss("shop_a"));

    adventure->UnlockLocation("moon");
    EXPECT_TRUE(Logged("Unknown location align: moon"));
    adventure->SetCurrentLocation("moon");
    EXPECT_FALSE(adventure->IsLocationUnlocked("moon"));
}

TEST_F(Facade, RecordValuesConvertAsTheStoredFormsNeed) {
    const core::Json record =
        core::ReadJson(R"({"n":12,"f":1.5,"t":"34","b":true,"neg":-7,"o":{},"x":"no"})");
    EXPECT_EQ(ExtensionsClass::GetValueOrDefault(record, "missing", 7), 7);
    EXPECT_EQ(ExtensionsClass::GetValueOrDefault(record, "n", 7), 12);
    // With an int default, a fraction or a boolean yields the default instead of being converted,
    // while digits held as text are parsed.
    EXPECT_EQ(ExtensionsClass::GetValueOrDefault(record, "f", 7), 7);
    EXPECT_EQ(ExtensionsClass::GetValueOrDefault(record, "t", 7), 34);
    EXPECT_EQ(ExtensionsClass::GetValueOrDefault(record, "b", 7), 7);
    EXPECT_EQ(ExtensionsClass::GetValueOrDefault(record, "missing", std::string("neutral")), "neutral");
    EXPECT_EQ(ExtensionsClass::GetValueOrDefault(record, "t", std::string("neutral")), "34");
    // A value of the wrong kind differs from a missing one: a number read as text gives nullopt,
    // not the default.
    EXPECT_EQ(ExtensionsClass::GetValueOrDefault(record, "n", std::string("neutral")), std::nullopt);
    EXPECT_NE(ExtensionsClass::GetValueOrDefault(record, "o"), nullptr);
    EXPECT_EQ(ExtensionsClass::GetValueOrDefault(record, "n"), nullptr);

    using namespace ObjectExtensionsClass;
    EXPECT_EQ(ToInt(core::Json()), 0);
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; truncation would give 3
    // for the latter.
    EXPECT_EQ(ToInt(core::Json(2.5)), 2);
    EXPECT_EQ(ToInt(core::Json(3.5)), 4);
    EXPECT_EQ(ToInt(core::Json(true)), 1);
    EXPECT_EQ(ToLong(core::Json(1700000000123LL)), 1700000000123LL);
    EXPECT_EQ(ToDouble(core::Json(123456789012LL)), 123456789012.0);
    EXPECT_EQ(ToDouble(core::Json(1.5e45)), 1.5e45);
    // Out-of-range numbers throw instead of wrapping: 5e9 is above the 32-bit maximum of
    // 2147483647.
    EXPECT_THROW(ToInt(core::Json(5e9)), std::exception);
    EXPECT_THROW(ToInt(core::Json("no")), std::exception);
    EXPECT_THROW(ToDouble(core::Json::array()), std::exception);

    // The limit does not count the dots, so the result can be longer than the limit; text exactly
    // at the limit stays as it is.
    EXPECT_EQ(ExtensionsClass::Limit("abcdef", 3), "abc...");
    EXPECT_EQ(ExtensionsClass::Limit("abc", 3), "abc");
    EXPECT_EQ(ExtensionsClass::Limit("", 0), "");
}

} // namespace
} // namespace playthrough_test
