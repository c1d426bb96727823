/*
 * Checks managers' skills, boss fights, quest givers and the gift payout against a running city.
 * The fixtures build on People and add helpers that bring a figure into the wanted state: a
 * manager offering a given skill, a boss standing in a shop, a street with givers. Two kinds of
 * time are at work: RunFor and Frame advance the scene, while Wait moves only the wall clock that
 * spaces out taps. Results are read from the shared adventure, mostly as differences from a value
 * noted just before the action. StartStreet must run before any manager, boss or giver is looked
 * up.
 */
#include "people_fixture.h"

#include "city/effects/particle_manager.h"
#include "city/street/gifts.h"
#include "engine/navigation/nav_agent.h"
#include "state/business.h"
#include "state/location.h"
#include "state/mana.h"
#include "state/manager.h"
#include "state/quest.h"
#include "tables/data_settings.h"

namespace city_test {
namespace {

using city::BossHuman;
using city::ManagerHuman;

class Skills : public People {
protected:
    // The manager and the window belong to the scene, so their pointers can be fetched only once
    // StartStreet has built it. The 100 mana lets a tap lead to a cast; tests of the empty case
    // set it back to 0.
    void SetUp() override {
        People::SetUp();
        StartStreet();
        adventure->GetMana().Set(100);
        manager = &ManagerOf("ManagerA1");
        window = &Get<FakeSkillWindow>("SkillWindow");
    }
    /// Forces the figure's manager to offer `skill` now.
    void Offer(const std::string& skill) {
        Manager& m = *manager->GetManager();
        // Starting from cooldown makes the figure see a fresh change to ready, even if it was
        // offering something before.
        m.ChangeState(Manager::State::Cooldown, 30, false);
        Frame();
        // Entering the ready state draws a skill, so it is entered again until the wanted one
        // comes up. A skill that can never be drawn would keep this loop running forever.
        while (m.GetSkillScript() != skill || !m.IsReady())
            m.ChangeState(Manager::State::Ready, 30, true);
        Frame();
        // The figure keeps its own copy of the offer, which the frame above lets it refresh. A
        // failed ASSERT here ends only Offer, and the calling test goes on.
        ASSERT_EQ(manager->SkillCurrent().SkillCurrent, skill);
        ASSERT_TRUE(manager->SkillCurrent().IsReady);
    }
    // This tells running from idle and is no count: two running skills would give 1 as well.
    int RunningSkills() const { return city::ParticleManager::Instance()->IsSomeSkillActivated() ? 1 : 0; }

    ManagerHuman* manager = nullptr;
    FakeSkillWindow* window = nullptr;
};

// Covers a skill not yet known to the adventure: the first tap only opens the window, and the
// answer makes the cast. The second offer of the same skill is cast by the tap itself.
TEST_F(Skills, AFirstCastGoesThroughTheWindowALaterOneHappensOnTheTap) {
    Offer("sellout");
    std::vector<std::string> started, ended;
    // Declared after the vectors that the handlers write to, so it is destroyed before them.
    core::Subscriptions s;
    ManagerHuman::OnSkillActivatedAction.Connect(
        s, [&](const std::string&, const std::string& id) { started.push_back(id); });
    ManagerHuman::OnSkillDeactivatedAction.Connect(
        s, [&](const std::string&, const std::string& id) { ended.push_back(id); });
    manager->Tap();
    EXPECT_EQ(window->shownSkill, "sellout");
    EXPECT_TRUE(window->activate);
    EXPECT_EQ(adventure->GetMana().GetValue(), 100) << "nothing is paid until the window says so";
    window->Answer(true);
    EXPECT_TRUE(manager->SkillCurrent().IsActivated);
    EXPECT_EQ(adventure->GetMana().GetValue(), 100 - data::general::manager::skill_cost);
    EXPECT_EQ(Get<city::BusinessMono>("shop_a").Sellout(), 1);
    // Long enough for the skill to run out by itself.
    RunFor(25);
    EXPECT_FALSE(manager->SkillCurrent().IsActivated);
    EXPECT_EQ(Get<city::BusinessMono>("shop_a").Sellout(), 0);
    // Comparing whole lists also catches a second start or end signal for the one cast.
    EXPECT_EQ(started, std::vector<std::string>{"sellout"});
    EXPECT_EQ(ended, std::vector<std::string>{"sellout"});

    Offer("sellout");
    // The fake window keeps the last name it was given, so without this the old "sellout" would
    // look like a new opening.
    window->shownSkill.clear();
    manager->Tap();
    EXPECT_TRUE(window->shownSkill.empty());
    EXPECT_TRUE(manager->SkillCurrent().IsActivated);
}

TEST_F(Skills, ClickTapsTheShopAndServesItsShoppersUntilItEnds) {
    // With the skill already added, the tap casts at once and no window has to be answered. The
    // trap and profitup tests use the same shortcut.
    adventure->AddSkill("click");
    Offer("click");
    city::CustomerHuman& customer = CustomerInShop("shop_a");
    const double before = adventure->GetCurrency("usd");
    manager->Tap();
    ASSERT_TRUE(manager->SkillCurrent().IsActivated);
    RunFor(1.0);
    EXPECT_FALSE(customer.IsAlive()) << "served by the manager";
    EXPECT_GT(adventure->GetCurrency("usd"), before);
    RunFor(25);
    EXPECT_FALSE(manager->SkillCurrent().IsActivated);
    EXPECT_EQ(manager->ServingCount(), 0u);
}

TEST_F(Skills, TrapHoldsTheShoppersInsideAndLetsThemRunOffAngryAtTheEnd) {
    // The shopper is brought in before the cast, so the trap has to take hold of somebody who is
    // already inside.
    city::CustomerHuman& customer = CustomerInShop("shop_a");
    adventure->AddSkill("trap");
    Offer("trap");
    manager->Tap();
    EXPECT_TRUE(customer.IsTrapped());
    RunFor(25);
    EXPECT_FALSE(customer.IsTrapped());
    EXPECT_EQ(customer.Emoji()->LastEmotion(), "angry");
}

// Coming back to a location while profitup runs resumes it without stacking the bonus or the count.
TEST_F(Skills, AResumedProfitupHoldsOneBonusAndIsCountedOnce) {
    adventure->AddSkill("profitup");
    Offer("profitup");
    const double plain = B("shop_a").GetProfit();
    manager->Tap();
    RunFor(0.1);
    const double boosted = B("shop_a").GetProfit();
    ASSERT_GT(boosted, plain);
    // Done twice so that a bonus added on every resume would push the profit above the boosted
    // value noted earlier.
    manager->SetIndex(1);
    manager->SetIndex(1);
    RunFor(0.1);
    EXPECT_DOUBLE_EQ(B("shop_a").GetProfit(), boosted);
    EXPECT_EQ(RunningSkills(), 1);
    // This is what shows that the skill was counted once: with a count of two, removing one figure
    // would leave one behind and RunningSkills would still give 1.
    manager->GetObject().Destroy();
    Frame();
    EXPECT_EQ(RunningSkills(), 0) << "a figure that goes with its scene leaves the running count";
}

// However the skill window closes, the manager's time runs on and its old handler never casts later.
TEST_F(Skills, AWindowClosedFromOutsideUnfreezesTheTimerAndItsHandlerCannotCastLater) {
    // The skill is deliberately not added to the adventure, so the tap opens the window instead of
    // casting.
    Offer("profitup");
    manager->Tap();
    Manager& m = *manager->GetManager();
    const float frozen = m.GetTimeCurrent();
    RunFor(1);
    EXPECT_FLOAT_EQ(m.GetTimeCurrent(), frozen) << "the time stands still while the window is open";
    // A copy is needed because Answer moves the handler out of the window and clears it. The copy
    // plays a handler that somebody held on to after the closing.
    auto stale = window->handler;
    window->Answer(false);
    RunFor(1);
    EXPECT_LT(m.GetTimeCurrent(), frozen);
    // With the mana at 0, a late yes has nothing to pay with. It must neither cast nor take the
    // mana below zero.
    adventure->GetMana().Set(0);
    stale(true);
    EXPECT_FALSE(manager->SkillCurrent().IsActivated) << "no mana, no cast";
    EXPECT_EQ(adventure->GetMana().GetValue(), 0);
}

TEST_F(Skills, WithoutManaATapOpensTheNoManaWindowAndInCooldownItShortensTheWait) {
    Manager& m = *manager->GetManager();
    m.ChangeState(Manager::State::Cooldown, 30, false);
    Frame();
    // No frame runs between this reading and the one after the tap, so the whole difference comes
    // from the tap: with 30 seconds left, it leaves 29.
    const float left = m.GetTimeCurrent();
    manager->Tap();
    EXPECT_NEAR(m.GetTimeCurrent(), left - 1.0f, 0.01f);
    // The manager is still cooling down here, yet the empty mana decides what the tap does.
    adventure->GetMana().Set(0);
    manager->Tap();
    EXPECT_EQ(host.openWindow, "WindowNoMana");
}

class Bosses : public People {
protected:
    // Throws when there is no boss, since a helper that returns a reference cannot use ASSERT.
    BossHuman& BossNow() {
        BossHuman* boss = city::BossController::Instance()->BossCurrent();
        if (!boss)
            throw std::runtime_error("no boss in the city");
        return *boss;
    }
    /// Sends the boss into a shop and waits until it stands there, ready to be hurt.
    void IntoShop(BossHuman& boss, const std::string& shop) {
        // Gives the boss at most 525 frames to get inside the named shop.
        for (int i = 0; i < 35 * 15 && !(boss.IsReadyToBuy() && boss.Behaviour()->CurrentShopID() == shop);
             ++i) {
            // The order is given on the first pass and again whenever the boss has turned to
            // something else. While it is on its way or inside, it is left alone.
            if (boss.StateMovement() != BossHuman::eStateMovement::GoingShop &&
                boss.StateMovement() != BossHuman::eStateMovement::StayInShop)
                boss.GoTowardsShop(shop, false);
            Frame();
        }
        if (!boss.IsReadyToBuy())
            throw std::runtime_error("the boss never went into " + shop);
    }
    void Hit(BossHuman& boss, int times) {
        // Each tap is preceded by 200 ms of wall clock to get past the tap gate, but no frame
        // runs, so the boss cannot walk off during the blows. `times` is only an upper limit,
        // because the loop stops once the boss is no longer alive.
        for (int i = 0; i < times && boss.IsAlive(); ++i) {
            Wait(200);
            boss.Tap();
        }
    }
};

TEST_F(Bosses, TheBossIsHurtOnlyInsideAShopAndItsDefeatPaysOnce) {
    StartStreet();
    BossHuman& boss = BossNow();
    ASSERT_EQ(boss.BossData()->GetId(), "boss_n1");
    ASSERT_NE(boss.Behaviour(), nullptr);
    Wait(200);
    boss.Tap();
    EXPECT_EQ(boss.BossData()->GetHealth(), boss.BossData()->GetHealthMax())
        << "in the street it only boings";
    IntoShop(boss, "shop_a");
    Hit(boss, 400);
    ASSERT_EQ(boss.StateMovement(), BossHuman::eStateMovement::Dying);
    // Noted after the last blow and before any frame, while the reward is still to come. It is
    // paid in the course of the death, within the nine seconds that follow.
    const double diamonds = adventure->GetCurrency("diamond");
    RunFor(9);
    EXPECT_EQ(adventure->GetCurrency("diamond"), diamonds + 5);
    EXPECT_EQ(city::BossController::Instance()->DefeatsCompleted(), 1);
    // Further time after the payout, in which a second reward would show up.
    RunFor(4);
    EXPECT_EQ(adventure->GetCurrency("diamond"), diamonds + 5);
}

// A boss that walked out of a shop no longer pays from it, and a boss that enters another pays from that one.
TEST_F(Bosses, TheBossPaysFromTheShopItStandsInAndNotFromOneItLeft) {
    StartStreet();
    BossHuman& boss = BossNow();
    IntoShop(boss, "shop_a");
    // The exit is reported directly, without moving the figure. As no frame runs before the money
    // is compared, neither the shop volumes nor the shops' own income can affect the result.
    boss.ShopExit("shop_a");
    EXPECT_FALSE(boss.IsReadyToBuy());
    const double money = adventure->GetCurrency("usd");
    Hit(boss, 1);
    EXPECT_EQ(adventure->GetCurrency("usd"), money);
    boss.ShopEnter("shop_b");
    EXPECT_EQ(boss.Behaviour()->CurrentShopID(), "shop_b");
    EXPECT_EQ(boss.BusinessData()._mono->Id(), "shop_b");
}

// Leaving the location while the boss dies completes the defeat there and then, for that location.
TEST_F(Bosses, LeavingDuringTheDeathGrantsTheRewardOnceAndMovesThisLocationsChainOn) {
    StartStreet();
    BossHuman& boss = BossNow();
    IntoShop(boss, "shop_a");
    Hit(boss, 400);
    ASSERT_EQ(boss.StateMovement(), BossHuman::eStateMovement::Dying);
    const double diamonds = adventure->GetCurrency("diamond");
    // Unloading has to finish the defeat within this call, so the reward is checked before another
    // frame runs.
    city::BossController::Instance()->OnBeforeUnloadScene();
    EXPECT_EQ(adventure->GetCurrency("diamond"), diamonds + 5);
    EXPECT_EQ(adventure->GetCurrentBoss(), nullptr);
    // Outlasts the normal death, so a payout still waiting from before the unload would be
    // noticed.
    RunFor(10);
    EXPECT_EQ(adventure->GetCurrency("diamond"), diamonds + 5);
    EXPECT_EQ(city::BossController::Instance()->DefeatsCompleted(), 1);
}

TEST_F(Bosses, AMediumBossHeadsForTheShopWhoseManagerCastsItsLure) {
    StartStreet();
    // Removes the boss that came with the street, so that the one under test can take its place.
    // The next test does the same.
    city::BossController::Instance()->OnBeforeUnloadScene();
    RunFor(0.2);
    city::BossController::Instance()->SpawnBoss("boss_n2");
    BossHuman& boss = BossNow();
    RunFor(1);
    // The signal is raised by hand, so no manager has to cast. "trap" must leave this boss's
    // target alone, while "profitup" from the same shop draws it there.
    ManagerHuman::OnSkillActivatedAction.Raise("shop_b", "trap");
    EXPECT_NE(boss.Behaviour()->TargetShop(), "shop_b");
    ManagerHuman::OnSkillActivatedAction.Raise("shop_b", "profitup");
    EXPECT_EQ(boss.Behaviour()->TargetShop(), "shop_b");
    EXPECT_EQ(boss.StateMovement(), BossHuman::eStateMovement::GoingShop);
}

TEST_F(Bosses, AWoundedHardBossLeechesANearbyShopperAndHeals) {
    StartStreet();
    city::BossController::Instance()->OnBeforeUnloadScene();
    RunFor(0.2);
    city::BossController::Instance()->SpawnBoss("boss_t1");
    BossHuman& boss = BossNow();
    // Bringing the shopper in runs many frames, in which the boss moves about. That is why it is
    // warped to one unit from the shopper only afterwards.
    city::CustomerHuman& customer = CustomerInShop("shop_a");
    boss.Warp(customer.GetTransform().Position() + glm::vec3(1, 0, 0));
    // Low health is what makes the boss look for a shopper to leech, and the 10 is the mark that
    // its healing is measured against.
    boss.BossData()->SetHealth(10);
    boss.GoToWalk();
    // Held on the spot, so that the shopper stays within reach while the boss counts as walking.
    boss.GetComponent<engine::NavAgent>()->SetStopped(true);
    RunFor(3.5);
    EXPECT_FALSE(customer.IsAlive());
    EXPECT_GT(boss.BossData()->GetHealth(), 10);
}

// The street with every quest unlocked, half a second on: its givers have been placed.
class Givers : public People {
protected:
    std::vector<engine::Ref<city::QuestmanHuman>> StreetWithGivers() {
        StartStreet();
        // Unlocking is announced by hand for the tracked quests, so givers appear without the
        // quests' conditions being met. Entries without a quest are skipped, as the signal needs
        // an object to refer to.
        for (const auto& [id, quest] : adventure->GetTrackedQuests())
            if (quest)
                Quest::OnQuestUnlockedEvent.Raise(*quest);
        RunFor(0.5);
        return city::QuestmanController::Instance()->Questmans();
    }
};

TEST_F(Givers, AClaimedQuestsGiverLetsGoOfItsPointForGood) {
    const auto givers = StreetWithGivers();
    ASSERT_FALSE(givers.empty());
    city::QuestmanHuman& first = *givers.front().Get();
    // Time for the giver to walk up and take its point.
    RunFor(4);
    // The point is remembered here because the figure gives it up when it is killed.
    city::Waypoint* point = first.CurrentWaypoint();
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(point->IsUsed());
    first.Kill(false);
    EXPECT_FALSE(point->IsUsed());
    RunFor(0.2);
    // Plays another giver taking the freed point. Calling Spawned then starts the first figure's
    // next life, which must not release the point through a leftover link.
    point->SetUsed(true);
    first.Spawned();
    EXPECT_TRUE(point->IsUsed()) << "the figure's next life does not free a point another giver holds";
}

TEST_F(Givers, FromBeforeAnAbdicationTheyPayNothingAndLeaveWhenTheirQuestIsClaimed) {
    const auto givers = StreetWithGivers();
    ASSERT_GE(givers.size(), 2u);
    city::QuestmanHuman& first = *givers[0].Get();
    city::QuestmanHuman& second = *givers[1].Get();
    ASSERT_NE(first.GetQuest(), nullptr);
    ASSERT_NE(second.GetQuest(), nullptr);
    // The ids are copied as text before the abdication, because they are needed to find the quests
    // of the new playthrough.
    const std::string firstId = first.GetQuest()->GetID();
    const std::string secondId = second.GetQuest()->GetID();
    adventure->Abdicate();
    // Both still walk with the ended playthrough's quests. A tap sends one off and claims nothing.
    first.Tap();
    EXPECT_TRUE(first.IsDespawning());
    EXPECT_FALSE(adventure->IsQuestExists(firstId));
    // The other leaves once the new playthrough claims its quest in the quests window.
    ASSERT_FALSE(second.IsDespawning());
    // The quest is looked up after the abdication, so it belongs to the new playthrough while the
    // giver still carries the old one. The giver has to recognise it across the two.
    ASSERT_TRUE(adventure->AddQuest(adventure->GetTrackedQuest(secondId)));
    EXPECT_TRUE(second.IsDespawning());
}

TEST_F(People, ATappedGiftPaysFourteenTimesThenItsDiamonds) {
    StartStreet();
    engine::Object& gift = world->CreateObject("Gift");
    auto& gifts = gift.AddComponent<city::GiftSpawnerManager>();
    (void)gifts;
    const double reward = adventure->GetCurrentLocationClickReward() * data::general::gift::reward_mul;
    const double money = adventure->GetCurrency("usd");
    const double diamonds = adventure->GetCurrency("diamond");
    // The payout starts from this call, with no gift having to be spawned or tapped in the scene.
    city::GiftSpawnerManager::Instance()->Found(gift.GetTransform());
    RunFor(4);
    // The shops go on earning during the four seconds, so the tolerance adds an allowance for that
    // to the rounding error: with a shop_a profit of 1, its last term is 14 * 1 * 4 = 56.
    EXPECT_NEAR(adventure->GetCurrency("usd") - money, 14 * reward,
                1e-6 + reward * 1e-9 + 14 * B("shop_a").GetProfit() * 4);
    EXPECT_EQ(adventure->GetCurrency("diamond"), diamonds + data::general::gift::diamonds);
    EXPECT_EQ(city::GiftSpawnerManager::Instance()->PayoutsRunning(), 0);
}

} // namespace
} // namespace city_test
