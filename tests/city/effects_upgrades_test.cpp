/*
 * Tests the reward effects and the upgrade lists against a running city. A plain test checks how
 * amounts split into flying pieces; the two fixtures below start the city first and then fetch
 * their manager's instance. Effects are started directly and then followed through virtual time,
 * with fake counters recording what was announced and what arrived, and the pool showing whether
 * objects were returned. The upgrade tests change the adventure or the host, and read the
 * resulting lists by id.
 */
#include "city_fixture.h"

#include "city/effects/money_label.h"
#include "city/effects/particle_manager.h"
#include "city/main_controller.h"
#include "city/upgrade_object.h"
#include "city/upgrades_manager.h"
#include "core/safe_file.h"
#include "engine/render/drawn_components.h"
#include "engine/widgets/graphic.h"
#include "state/business.h"
#include "state/upgrade.h"
#include "tables/number_text.h"

#include <limits>

namespace city_test {
namespace {

using city::ParticleManager;

TEST(EffectPieces, MoneyAndManaFlightsSplitAsTheCountersExpect) {
    struct Money {
        double total;
        int pieces;
    };
    // The pairs sit on the edges of the steps: 999 still gives 3 pieces and 1000 gives 5, 99999
    // gives 7 and 100000 gives 10. The huge last amount must stay at 10.
    for (Money c : {Money{0, 3}, {999, 3}, {1000, 5}, {9999, 5}, {99999, 7}, {100000, 10}, {1e300, 10}})
        EXPECT_EQ(ParticleManager::MoneyPieces(c.total), c.pieces) << c.total;
    struct Mana {
        int total, pieces, share;
    };
    // Shares use integer division, so a remainder is dropped: 350 / 3 is 116, and 2599 / 25 is 103
    // with 24 left over. A total of 1 still flies as 3 pieces, each worth 0.
    for (Mana c : {Mana{1, 3, 0}, {350, 3, 116}, {351, 3, 117}, {1000, 10, 100}, {2599, 25, 103}}) {
        EXPECT_EQ(ParticleManager::EnergyPieces(c.total), c.pieces) << c.total;
        EXPECT_EQ(c.total / ParticleManager::EnergyPieces(c.total), c.share) << c.total;
    }
}

class Effects : public City {
protected:
    void SetUp() override {
        City::SetUp();
        StartCity();
        effects = ParticleManager::Instance();
        ASSERT_NE(effects, nullptr);
    }
    // Rewards are marked successful here; a test for a failed one clears the flag itself.
    Adventure::RewardStruct Reward(std::string type, std::string value, double amount) {
        Adventure::RewardStruct r;
        r.type = std::move(type);
        r.value = std::move(value);
        r.amount = amount;
        r.success = true;
        return r;
    }
    ParticleManager* effects = nullptr;
};

TEST_F(Effects, FlightsTellTheirCounterTheWholeAmountThenEachShareOnArrival) {
    auto& diamonds = Get<FakeCounter>("Main/Diamonds");
    auto& mana = Get<FakeCounter>("Main/Mana");
    effects->DiamondMove({10, 10, 0}, 3, 3);
    effects->EnergyMove({10, 10, 0}, 350, 2);
    // A flight of zero diamonds must add no icons: the checks below expect three arrivals and six
    // icons altogether, three for diamonds and three for mana.
    effects->DiamondMove({10, 10, 0}, 0, 3);
    EXPECT_DOUBLE_EQ(diamonds.started, 3);
    // 350 mana flies as 3 shares of 116, and the counter is told 348, the sum that will really
    // arrive, so that started and ended match.
    EXPECT_DOUBLE_EQ(mana.started, 348);
    EXPECT_EQ(diamonds.arrivals, 0);
    RunFor(2.2);
    EXPECT_EQ(diamonds.arrivals, 3);
    EXPECT_DOUBLE_EQ(diamonds.ended, 3);
    EXPECT_DOUBLE_EQ(mana.ended, 348);
    // Icons return to the pool some time after their arrival, hence the further wait.
    RunFor(1.2);
    EXPECT_EQ(world->Pool().IdleCount({"icon"}), 6u) << "every icon is back in the pool";
}

TEST_F(Effects, HugeRewardsFlySaturatedWhileTheMoneyLabelHearsTheWholeSum) {
    auto& money = Get<FakeCounter>("Main/Money");
    auto& diamonds = Get<FakeCounter>("Main/Diamonds");
    effects->RewardMove(Reward("cash", "usd", 5e12), {0, 0, 0}, 1);
    effects->RewardMove(Reward("currency", "diamond", 1e12), {0, 0, 0}, 1);
    // Diamond amounts are limited to the largest int, whereas cash reaches the money counter as a
    // double and keeps its full 5e12.
    const double cut = std::numeric_limits<int>::max();
    EXPECT_DOUBLE_EQ(money.started, 5e12);
    EXPECT_DOUBLE_EQ(diamonds.started, cut);
    RunFor(3.5);
    EXPECT_DOUBLE_EQ(money.ended, 5e12);
    // The shares must add up to the limited amount again, with no remainder lost on the way,
    // although the number of icons is capped.
    EXPECT_DOUBLE_EQ(diamonds.ended, cut);
    EXPECT_EQ(diamonds.arrivals, ParticleManager::kMaxDiamondIcons);
}

TEST_F(Effects, AMoneyLabelAddsUpWhileItPulsesAndGoesBackToThePoolAfterItsLastPulse) {
    world->AddContentText("prefabs/money_label.xml",
                          *core::ReadFile(std::string(MARROWBY_CONTENT_DIR) + "/prefabs/money_label.xml"));
    city::MoneyAnimationMono::SetTemplate({"money_label"});
    // 1e40 is beyond the range of a float, which ends near 3.4e38, so a conversion to single
    // precision anywhere would show up as infinity.
    auto* label = city::MoneyAnimationMono::Create(*world, Find("Main"), 1e40);
    ASSERT_NE(label, nullptr);
    label->StartClickAnimation();
    auto& text = *label->GetObject().GetComponentInChildren<engine::Label>();
    EXPECT_EQ(text.Text(), GameUtils::GetFormattedNumber(1e40))
        << "amounts beyond single precision stay finite";
    RunFor(0.4);
    label->AddCurency(5e39);
    EXPECT_DOUBLE_EQ(label->Amount(), 1.5e40);
    // About 0.9 seconds have now passed since the first pulse but only 0.5 since the second
    // amount. The label is gone 0.8 seconds after that amount, so without a restart it would have
    // left by now.
    RunFor(0.5);
    EXPECT_TRUE(label->IsSpawned) << "every new amount restarts the pulse";
    RunFor(0.3);
    EXPECT_FALSE(label->IsSpawned);
    EXPECT_EQ(world->Pool().IdleCount({"money_label"}), 1u);
    // A negative amount shows this text in place of a number. The label sits in the pool by now,
    // but the object still exists and can be written to.
    label->SetText(-1);
    EXPECT_EQ(text.Text(), ":)");
}

TEST_F(Effects, RewardsThatCannotFlyAreLoggedAndShowNothing) {
    auto& money = Get<FakeCounter>("Main/Money");
    Adventure::RewardStruct failed = Reward("cash", "usd", 10);
    failed.success = false;
    effects->RewardMove(failed, {}, 1);
    effects->RewardMove(Reward("hat", "red", 1), {}, 1);
    effects->CurrencyMove({}, 10, "gold", 1);
    effects->EmmitMoneyFountan({}, false, "", 100);
    // A quest giver's gold or angels are credited without a flight: the HUD has no counter for them.
    effects->RewardMove(Reward("currency", "gold", 3), {}, 1);
    effects->RewardMove(Reward("currency", "angels", 3), {}, 1);
    // Every refused call logs exactly one error. The gold count of one belongs to the direct
    // CurrencyMove call, which shows that the gold reward given through RewardMove did not end in
    // the same error.
    EXPECT_EQ(CountLogged("RewardMove unsuccessful reward!"), 1);
    EXPECT_EQ(CountLogged("RewardMove unknown type:hat with id: red"), 1);
    EXPECT_EQ(CountLogged("CurrencyMove::Unknown currency type: 'gold'"), 1);
    EXPECT_EQ(CountLogged("EmmitMoneyFountan: EMPTY CURRENCY"), 1);
    EXPECT_DOUBLE_EQ(money.started, 0);
}

TEST_F(Effects, FountainsAndDustRingsGoBackToThePoolAfterThreeSeconds) {
    effects->EmmitMoneyFountan({0, 0, 0}, true, "usd", 200);
    effects->EmmitDustCircle({0, 0, 0}, 2);
    EXPECT_EQ(world->Pool().IdleCount({"fountain"}), 0u);
    // 3.1 seconds round to 111 frames of 28 ms, or 3108 ms, just past the three seconds.
    RunFor(3.1);
    EXPECT_EQ(world->Pool().IdleCount({"fountain"}), 1u);
    EXPECT_EQ(world->Pool().IdleCount({"dust"}), 1u);
    // Active skills are counted, not flagged: after two starts and one end a skill is still
    // active, and only the second end clears the state.
    effects->IncreaseActiveSkillCount();
    effects->IncreaseActiveSkillCount();
    effects->DecreaseActiveSkillCount();
    EXPECT_TRUE(effects->IsSomeSkillActivated());
    effects->DecreaseActiveSkillCount();
    EXPECT_FALSE(effects->IsSomeSkillActivated());
}

TEST_F(Effects, NewPartsOfAShopFallOneAfterAnother) {
    // The index is the part's place in the fall: 0 is the prop itself, 1 and 2 are its children A
    // and B.
    EXPECT_FLOAT_EQ(city::UpgradeObject::FallSeconds(0), 1.55f);
    EXPECT_FLOAT_EQ(city::UpgradeObject::FallSeconds(1), 2.05f);
    EXPECT_FLOAT_EQ(city::UpgradeObject::FallSeconds(2), 2.45f);
    engine::Object& prop = Find("shop_b/P1");
    for (const char* part : {"A", "B"}) {
        engine::Object& child = world->CreateObject(part);
        child.SetParent(&prop, false);
        child.AddComponent<engine::MeshRenderer>();
    }
    // Props after the first start inactive, so this one is switched on before it is animated.
    prop.SetActive(true);
    prop.GetComponent<city::UpgradeObject>()->Animate();
    // Each further part starts 25 units higher. These are world heights, so a child's height
    // already includes that of its falling parent.
    EXPECT_FLOAT_EQ(prop.GetTransform().Position().y, 25);
    EXPECT_FLOAT_EQ(prop.Child(0).GetTransform().Position().y, 50);
    EXPECT_FLOAT_EQ(prop.Child(1).GetTransform().Position().y, 75);
    // After about 1.6 seconds the prop has landed, as its fall takes 1.55, while B needs 2.45 and
    // is still in the air. The next second brings the total to about 2.6 and covers every part.
    RunFor(1.6);
    EXPECT_NEAR(prop.GetTransform().Position().y, 0, 1e-3);
    EXPECT_GT(prop.Child(1).GetTransform().Position().y, 1);
    RunFor(1.0);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(prop.Child(i).GetTransform().Position().y, 0, 1e-3) << "a part lands where it stood";
}

class Upgrades : public City {
protected:
    void SetUp() override {
        City::SetUp();
        StartCity();
        manager = city::UpgradesManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    // Keeps the order of the list, which the tests rely on for first and last place.
    std::vector<std::string> Ids(const city::UpgradesManager::List& list) const {
        std::vector<std::string> ids;
        for (const auto& u : list)
            ids.push_back(u->GetID());
        return ids;
    }
    city::UpgradesManager* manager = nullptr;
};

TEST_F(Upgrades, TheSelectedShopsOffersComeFirstAndOtherLocationsAreLeftOut) {
    const auto regular = Ids(manager->UpgradeList());
    ASSERT_GE(regular.size(), 3u);
    EXPECT_EQ(regular.back(), "up_b5") << "another shop's upgrade follows all of the selected shop's";
    EXPECT_NE(std::find(regular.begin(), regular.end(), "up_a20"), regular.end())
        << "no location: everywhere";
    EXPECT_EQ(std::find(regular.begin(), regular.end(), "up_t1"), regular.end());
    EXPECT_EQ(std::find(regular.begin(), regular.end(), "up_locked"), regular.end());
    // The alignment upgrade is kept in a list of its own, apart from the regular offers.
    EXPECT_EQ(Ids(manager->UpgradeAdvancedList()), std::vector<std::string>{"alignment.neutral"});

    // Changing the selected shop reorders the list without the test calling UpdateList: up_b5
    // moves from last place to first.
    city::MainController::Instance()->ChangeBusiness(*adventure->GetBusiness("shop_b"), true);
    EXPECT_EQ(Ids(manager->UpgradeList()).front(), "up_b5");
}

TEST_F(Upgrades, BuyingOneOfAGroupDropsTheOthersAndUnaffordableOnesStay) {
    adventure->AddCurrency(1000, "usd");
    manager->BuyUpgrade("up_g1_other");
    const auto regular = Ids(manager->UpgradeList());
    // The bought upgrade leaves the list together with the others of its group, yet only its own
    // price of 70 is charged. The sum below also relies on a new game starting without usd.
    for (const char* gone : {"up_g1_other", "up_g1_early", "up_g1_late"})
        EXPECT_EQ(std::find(regular.begin(), regular.end(), gone), regular.end()) << gone;
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("usd"), 1000 - 70);

    // With the balance emptied, the purchase must change nothing, and the upgrade can still be
    // found by its id.
    adventure->RemoveCurrency(adventure->GetCurrency("usd"), "usd");
    manager->BuyUpgrade("up_a1");
    EXPECT_NE(manager->GetUpgradeByID("up_a1"), nullptr);
    manager->BuyUpgrade("nothing");
    EXPECT_EQ(CountLogged("UPGRADES MANAGER: Can't buy an upgrade nothing"), 1);
}

TEST_F(Upgrades, DuringTheTutorialTheAlignmentWaitsForItsStepAndMovesTheCityOn) {
    world->AddContentText("scenes/Extra.xml", "<scene/>");
    host.tutorial = true;
    // The tutorial flag is a plain field of the fake host and raises no signal, so the test asks
    // for the rebuild itself.
    manager->UpdateList();
    EXPECT_TRUE(manager->UpgradeAdvancedList().empty());
    adventure->SetTaskCompleted("tutor_8.03");
    manager->UpdateList();
    ASSERT_EQ(Ids(manager->UpgradeAdvancedList()), std::vector<std::string>{"alignment.neutral"});
    adventure->AddCurrency(1000, "usd");
    // Set directly rather than through ShowWindow, so no opened event is raised. The purchase has
    // to close the window, which empties this string.
    host.openWindow = "WindowUpgradesPanel";
    manager->BuyUpgrade("alignment.neutral");
    EXPECT_TRUE(host.openWindow.empty());
    EXPECT_TRUE(adventure->IsUpgradeExists("alignment.neutral"));
}

} // namespace
} // namespace city_test
