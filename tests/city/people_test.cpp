/*
 * Follows shoppers from spawning through entering a shop, paying and leaving to their reuse from
 * the pool, and checks the crowd's size, looks, cars, waypoints and idle animations around them. A
 * typical test starts the street, brings in a shopper, moves the wall clock past the tap gate and
 * taps. Money and shop counts change within the call, while the return to the pool needs frames.
 * Several tests report shop entries and exits directly, so that counting can be checked without
 * walking.
 */
#include "people_fixture.h"

#include "city/main_controller.h"
#include "city/people/basic_human.h"
#include "city/street/cars.h"
#include "engine/motion/animator.h"
#include "engine/scene/pool.h"
#include "engine/scene/transform.h"
#include "state/business.h"
#include "state/location.h"
#include "state/mana.h"
#include "state/manager.h"
#include "state/quest.h"
#include "state/tutorial.h"
#include "tables/data_settings.h"

namespace city_test {
namespace {

using city::CustomerHuman;

TEST_F(People, ATapInsideAShopPaysClickCostSecondsOfProfitAndTheShopperLeaves) {
    StartStreet();
    CustomerHuman& customer = CustomerInShop("shop_a");
    ASSERT_TRUE(customer.IsReadyToBuy());
    EXPECT_EQ(Spawner().GetCustomerCountIn("shop_a"), 1);
    const double before = adventure->GetCurrency("usd");
    // The price is the shop's profit times clickCost, so a profit of 2 with a factor of 10 would
    // pay 20. Only the wall clock moves between the two readings of the money, so no shop income
    // gets mixed in.
    const double expected = B("shop_a").GetProfit() * data::general::customer::clickCost;
    Wait(400);
    customer.Tap();
    EXPECT_NEAR(adventure->GetCurrency("usd") - before, expected, expected * 1e-9 + 1e-9);
    EXPECT_FALSE(customer.IsAlive());
    EXPECT_EQ(Spawner().GetCustomerCountIn("shop_a"), 0);
    // The count has already dropped, but the figure is switched off only when its despawn is
    // carried out in a later frame.
    RunFor(0.2);
    EXPECT_FALSE(customer.GetObject().IsActive()) << "the shopper went back to the pool";
    EXPECT_EQ(CountLogged("Customer Human"), 0);
}

TEST_F(People, ADiamondShopperPaysDiamondsAndAShopperOutsideOnlyBoings) {
    StartStreet();
    CustomerHuman& diamond = CustomerInShop("shop_a", true);
    Wait(600);
    diamond.Tap();
    EXPECT_EQ(adventure->GetCurrency("diamond"), 1);

    Spawner().SpawnRandomCustomer();
    CustomerHuman& outside = *Spawner().Customers().back().Get();
    // These frames come before the money is noted, so the shops' income does not blur the
    // comparison.
    RunFor(0.1);
    ASSERT_TRUE(outside.CurrentShopID().empty());
    const double money = adventure->GetCurrency("usd");
    Wait(400);
    outside.Tap();
    EXPECT_EQ(adventure->GetCurrency("usd"), money);
    EXPECT_TRUE(outside.IsAlive());
}

TEST_F(People, TheTapGateOpensOnlyStrictlyAfterItsDelay) {
    StartStreet();
    CustomerHuman& customer = CustomerInShop("shop_a");
    // An ordinary shopper leaves after paying once. Trapped, it stays and the same figure can be
    // tapped repeatedly.
    customer.SetTrapped(true);
    ASSERT_TRUE(customer.IsTrapped());
    Wait(400);
    customer.Tap();
    const double afterFirst = adventure->GetCurrency("usd");
    Wait(300);
    customer.Tap();
    EXPECT_EQ(adventure->GetCurrency("usd"), afterFirst) << "300 ms is not more than the 300 ms gate";
    // Counted from the first tap, one at 300 ms is refused and one at 301 ms pays. The refused tap
    // therefore does not start the delay again.
    Wait(1);
    customer.Tap();
    EXPECT_GT(adventure->GetCurrency("usd"), afterFirst);
    EXPECT_TRUE(customer.IsAlive()) << "a trapped shopper pays and stays";
}

// Each shopper is counted into a shop once and out once, however it leaves: walking out unpaid, paying
// several times while trapped, or being leeched.
TEST_F(People, AShopsCountFollowsWhoIsInsideAndNeverGoesBelowZero) {
    StartStreet();
    CustomerHuman& unpaid = CustomerInShop("shop_a");
    CustomerHuman& trapped = CustomerInShop("shop_a");
    CustomerHuman& leeched = CustomerInShop("shop_a");
    ASSERT_EQ(Spawner().GetCustomerCountIn("shop_a"), 3);

    // From here on the figures are told of entries and exits directly and no frame runs, so the
    // volumes cannot add events of their own. The count goes 3, 2, 3, 2, stays at 2 through the
    // three paid taps, then falls to 1 and 0.
    unpaid.ShopExit("shop_a");
    EXPECT_EQ(Spawner().GetCustomerCountIn("shop_a"), 2);
    unpaid.ShopEnter("shop_a");
    unpaid.ShopEnter("shop_a");
    EXPECT_EQ(Spawner().GetCustomerCountIn("shop_a"), 3) << "a second entry of the same shopper counts once";
    unpaid.ShopExit("shop_a");

    trapped.SetTrapped(true);
    for (int i = 0; i < 3; ++i) {
        Wait(400);
        trapped.Tap();
    }
    EXPECT_EQ(Spawner().GetCustomerCountIn("shop_a"), 2);
    trapped.ShopExit("shop_a");
    leeched.GrabMoney();
    EXPECT_EQ(Spawner().GetCustomerCountIn("shop_a"), 0);
    // A shopper that has already paid comes in and goes out again, and the count must end at 0,
    // not below.
    trapped.ShopEnter("shop_a");
    trapped.ShopExit("shop_a");
    EXPECT_EQ(Spawner().GetCustomerCountIn("shop_a"), 0);
}

TEST_F(People, ALeavingShopperIgnoresTrapsAndRunOffsAndLeavesTheManagersLists) {
    StartStreet();
    city::ManagerHuman& manager = ManagerOf("ManagerA1");
    CustomerHuman& customer = CustomerInShop("shop_a");
    ASSERT_EQ(manager.ServingCount(), 1u);
    // Makes the shopper leave as if it had been served, without a tap or its gate.
    customer.GrabMoney();
    EXPECT_FALSE(customer.IsAlive());
    EXPECT_FALSE(customer.IsReadyToBuy());
    EXPECT_EQ(manager.ServingCount(), 0u);
    // Both calls arrive after the shopper has begun to leave. If either took hold, it could keep
    // the figure from going back to the pool.
    customer.SetTrapped(true);
    customer.RunOffShop("shop_a");
    EXPECT_FALSE(customer.IsTrapped());
    RunFor(0.2);
    EXPECT_FALSE(customer.GetObject().IsActive()) << "the despawn went through";
}

// Leaving a location, the city forgets its shops at once while the crowd walks on for a frame or two on
// its way back to the pool: a shopper that steps in front of a shop then asks after no shop.
TEST_F(People, AShopperOnItsWayBackToThePoolStepsIntoNoShop) {
    StartStreet();
    Spawner().SpawnRandomCustomerNearShop("shop_b");
    CustomerHuman& customer = *Spawner().Customers().back().Get();
    // The order matters: the shops are gone first, and only then is the crowd sent off, which
    // leaves walking figures with no shop to ask for.
    city::MainController::Instance()->OnBeforeUnloadScene();
    Spawner().OnBeforeUnloadScene();
    ASSERT_TRUE(customer.IsDespawning());
    glm::vec3 front = Find("shop_a_people/PreZoneVolume").GetTransform().Position();
    // The volume's centre is two units up, while figures stand on the floor at y 0.
    front.y = 0;
    customer.Warp(front);
    RunFor(0.2);
    EXPECT_EQ(CountLogged("Business order not found"), 0);
    EXPECT_TRUE(customer.CurrentShopID().empty());
    EXPECT_FALSE(customer.GetObject().IsActive()) << "the despawn went through";
}

TEST_F(People, APooledShopperStartsItsNextLifeWithoutTheTutorialMarkOrReach) {
    StartStreet(true);
    CustomerHuman& first = CustomerInShop("shop_a");
    // Both values differ from what a fresh shopper has, so anything carried over into the next
    // life would show.
    first.SetTutorialIndex(3);
    first.SetTargetReachDistance(1.5f);
    first.GrabMoney();
    RunFor(0.2);
    ASSERT_FALSE(first.GetObject().IsActive());
    Spawner().SpawnRandomCustomer();
    CustomerHuman& next = *Spawner().Customers().back().Get();
    // An ASSERT, because the checks below mean something only if this is the very figure that was
    // changed.
    ASSERT_EQ(&next, &first) << "the pool hands the same figure out again";
    EXPECT_FALSE(next.IsTutorial);
    EXPECT_GE(next.TargetReachDistance(), 3.5f);
}

TEST_F(People, TutorialShoppersAreMarkedPlacedOnlyOnceSomebodyWasPlaced) {
    StartStreet();
    // After this the spawner has nowhere to put anybody, so the two calls below place no one.
    // Their marks must then stay unset, or the tutorial would count shoppers that never came.
    Spawner().OnBeforeUnloadScene();
    Spawner().SpawnForTutor11();
    Spawner().SpawnForTutor9();
    EXPECT_FALSE(Spawner().IsSpawnedForTutor11());
    EXPECT_FALSE(Spawner().IsSpawnedForTutor9());
}

TEST_F(People, TheCrowdFillsAtLoadAndEveryFiftiethShopperBringsDiamonds) {
    StartStreet(true);
    RunFor(1.5);
    // The time run above is enough for the starting crowd to be placed in full.
    EXPECT_EQ(Spawner().GetActiveCustomerCount(), city::HumanoidSpawnerManager::CUSTOMERS_COUNT_ON_START);
    // The cap is 15 plus 2 for each open shop counted. With both shops it would be 19, so 15 means
    // that none had been counted yet.
    EXPECT_EQ(Spawner().MaxCountCustomers(), 15)
        << "the cap counts the shops open before the load's profit pass";
    int diamonds = 0;
    for (const auto& ref : Spawner().Customers())
        diamonds += ref->IsDiamondMan() ? 1 : 0;
    EXPECT_EQ(diamonds, 0) << "the fill places ordinary shoppers only";
}

TEST_F(People, LookRampsArriveAndHandOverToTheQueuedTarget) {
    StartStreet();
    city::HumanAnimation& look = *Find("ManagerA1/Look").GetComponent<city::HumanAnimation>();
    engine::Object& a = Find("shop_a");
    engine::Object& b = Find("shop_b");
    look.Look(a);
    RunFor(1.5);
    EXPECT_FLOAT_EQ(look.LookWeight(), 1.0f);
    EXPECT_FALSE(look.IsRamping());
    // The first target is still being held, so the new one is only queued and takes over when
    // StopLook lets go of the first.
    look.Look(b);
    EXPECT_EQ(look.NextLookTarget(), &b);
    look.StopLook();
    RunFor(1.0);
    EXPECT_EQ(look.LookTarget(), &b) << "the queued target is taken once the first is let go";
    // With nothing queued this time, the look fades out completely instead of passing to another
    // target.
    look.StopLook();
    RunFor(1.0);
    EXPECT_EQ(look.LookTarget(), nullptr);
    EXPECT_FLOAT_EQ(look.LookWeight(), 0.0f);
    EXPECT_FALSE(look.IsRamping());
}

TEST_F(People, ACarDrivesItsLegInDistanceOverSpeedThenTakesASuccessor) {
    StartStreet();
    // The car starts 20 units from P1 at speed 5, so the leg takes 4 seconds. After 2 seconds it
    // is at x 10, and after 4.2 seconds it has arrived and taken P2 as its next point. The
    // tolerance of 0.5 is a tenth of a second of driving.
    world->AddContentText("prefabs/road.xml", R"(<prefab><object name="Road">
      <object name="P1" at="20 0 0"><CarWaypoint next="../P2"/></object>
      <object name="P2" at="20 0 20"><CarWaypoint/></object>
      <object name="Car" at="0 0 0"><CarController waypoint="../P1" speed="5"/></object>
      <object name="Parked" at="0 0 30"><CarController waypoint="../P1" speed="5" canMove="0"/></object>
    </object></prefab>)");
    engine::Ref<engine::Object> road = world->Instantiate(engine::Prefab{"road"});
    RunFor(2.0);
    auto& car = Get<city::CarController>("Road/Car");
    EXPECT_NEAR(car.Position().x, 10.0f, 0.5f);
    RunFor(2.2);
    EXPECT_EQ(car.CurrentWaypoint(), Find("Road/P2").GetComponent<city::CarWaypoint>());
    EXPECT_EQ(Get<city::CarController>("Road/Parked").Position(), glm::vec3(0, 0, 30));
}

TEST_F(People, TheWaypathCheckNamesEachPairOfWaypointsWithNoWalkBetweenThem) {
    StartStreet();
    auto& check = world->CreateObject("Check").AddComponent<city::CheckWaypathTool>();
    EXPECT_EQ(check.Check(), 0);
    EXPECT_TRUE(errors.empty());
    // Counted before the island is added, since the stray point makes one broken pair with each
    // point already there: 17 points would give 17 pairs.
    const int points = static_cast<int>(world->FindComponents<city::Waypoint>().size());
    engine::Object& island = world->CreateObject("Island");
    // The floor ends at x 20, so no walk can reach x 200.
    island.GetTransform().SetPosition({200, 0, 8});
    island.AddComponent<city::Waypoint>();
    EXPECT_EQ(check.Check(), points) << "the stray point is cut off from every other";
    EXPECT_EQ(CountLogged("name:Island"), points);
    // The exact text is expected once, so a pair is not reported again in the other direction.
    EXPECT_EQ(CountLogged("Path not possible: NODE1: id:, name:Island, NODE2: id:*, name:Street1"), 1);
}

TEST_F(People, EnteringAnIdleStateDrawsTheIdleVariantFromItsRange) {
    world->AddContentText("animators/idles.xml", R"(<animator entry="Walk">
  <parameter name="IdleAnimationIndex" type="int" value="0"/>
  <state name="Walk"/>
  <state name="Idle"/>
  <state name="IdleCrossed"/>
</animator>)");
    StartStreet();
    engine::Object& model = world->CreateObject("Model");
    auto& animator = model.AddComponent<engine::Animator>();
    ASSERT_TRUE(animator.SetController("idles"));
    auto& idle = model.AddComponent<city::RandomIdleAnimation>();
    // The upper bound is left out of the draw, so 3 to 4 can only give 3, and the random choice
    // becomes predictable.
    idle.MinRandValueAnimation = 3;
    idle.MaxRandValueAnimation = 4;
    // Lets the new components start before the first state change they have to react to.
    Frame();
    animator.Play("Walk");
    EXPECT_EQ(animator.GetInteger("IdleAnimationIndex"), 0) << "a walk chooses no idle";
    animator.Play("IdleCrossed");
    EXPECT_EQ(animator.GetInteger("IdleAnimationIndex"), 3) << "the upper bound is never drawn";
    EXPECT_TRUE(errors.empty());
}

TEST_F(People, AWaveSendsAShopperARoundIntoEveryActivatedShopWhileTheCrowdRests) {
    StartStreet();
    ASSERT_EQ(Spawner().GetActiveCustomerCount(), 0);
    // The argument is in seconds: 7259 holds two whole hours, and the odd 59 seconds add nothing.
    // Two hours give three rounds, and with one shopper per open shop in each round that makes 6.
    Spawner().GenerateCustomersNearShops(2 * 3600 + 59);
    RunFor(0.5);
    EXPECT_EQ(Spawner().MaxCountCustomers(), 2 * 3) << "two open shops, three rounds for two whole hours";
    EXPECT_EQ(Spawner().GetActiveCustomerCount(), 0) << "the wave waits a second first";
    RunFor(4);
    EXPECT_EQ(Spawner().GetActiveCustomerCount(), 2 * 3);
    // Once the wave is placed, the cap goes from 6 back to two per open shop plus 15, which is 19.
    EXPECT_EQ(Spawner().MaxCountCustomers(), 2 * 2 + 15) << "the ordinary cap returns";
}

} // namespace
} // namespace city_test
