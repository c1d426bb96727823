/*
 * Plays the city's main loop through its controller: choosing and buying shops, offline profit,
 * the tutorial's holds, spells and starting over. Every fixture test begins with the small city
 * started and shop_a selected, then calls the controller or its events and reads the outcome from
 * the adventure, the scene objects and the fake panels. The fake host supplies the answers the
 * controller depends on, such as an open window or a running tutorial, and records the windows and
 * reloads it is asked for. FrameStep tries one step without moving the clock, while Frame and
 * RunFor let time pass for cameras, props and customers.
 */
#include "city_fixture.h"

#include "city/business_mono.h"
#include "city/camera_spots.h"
#include "city/main_controller.h"
#include "city/swipe_controller.h"
#include "core/safe_file.h"
#include "platform/preferences.h"
#include "state/business.h"
#include "state/delta_time.h"
#include "state/spell.h"

namespace city_test {
namespace {

using city::MainController;

class Main : public City {
protected:
    void SetUp() override {
        City::SetUp();
        StartCity();
        main = MainController::Instance();
        panel = &Get<FakeBuyPanel>("Main/Panel");
        ASSERT_NE(main, nullptr);
    }
    // Looks the shop up anew on each call and dereferences it, so the id must exist.
    Business& B(const std::string& id) { return *adventure->GetBusiness(id); }
    void SetMoney(double usd) {
        // AddCurrency adds to the balance, so the old one is taken away in full first and the
        // amount given becomes the exact balance.
        adventure->RemoveCurrency(adventure->GetCurrency("usd"), "usd");
        adventure->AddCurrency(usd, "usd");
    }
    // Long enough for the camera to finish its travel, during which NextBusiness is refused.
    void ArriveCamera() { RunFor(1.5); }
    // Needs a loaded location, because the current shop is null once the scene is being unloaded.
    std::string Selected() const { return main->GetCurrentBusines()->Id(); }

    MainController* main = nullptr;
    FakeBuyPanel* panel = nullptr;
};

TEST_F(Main, LocationLoadBuildsTheOrderSelectsTheFirstShopAndFramesIt) {
    ASSERT_EQ(main->GetBusinesses().size(), 3u);
    EXPECT_EQ(Selected(), "shop_a");
    EXPECT_EQ(main->Aligment(), "neutral");
    EXPECT_EQ(panel->buttonName, "BuyBusiness.shop_a");
    // The selected shop's spot outranks the others with 100 against 1, which is what brings the
    // camera to it.
    EXPECT_EQ(Get<city::CameraSpot>("shop_a/Spot").Priority(), 100);
    EXPECT_EQ(Get<city::CameraSpot>("shop_b/Spot").Priority(), 1);
    EXPECT_FALSE(Find("Spare").IsActive());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Main, FrameStepWaitsForALoadedLocation) {
    main->OnBeforeUnloadScene();
    EXPECT_EQ(main->GetCurrentBusines(), nullptr);
    adventure->AddCurrency(100, "usd");
    const int64_t before = adventure->GetDeltaTime().GetLastTimeStamp();
    // Time passes, but without a location the step must leave the adventure's time stamp alone.
    Frame(5000);
    EXPECT_EQ(adventure->GetDeltaTime().GetLastTimeStamp(), before);
}

TEST_F(Main, OfflineProfitIsOfferedOnlyAboveOneAndWithNoWindowOpen) {
    struct Case {
        double profit;
        bool windowOpen, tutorial;
        std::size_t offers;
        bool creditedAtOnce;
    };
    // The limit is exclusive: a profit of exactly 1 is not offered, 1.01 is. An open window holds
    // the offer back, and a running tutorial skips the window and pays at once.
    const Case cases[] = {
        {1.0, false, false, 0, false},
        {1.01, false, false, 1, false},
        {50, true, false, 0, false},
        {50, false, true, 0, true},
    };
    for (const Case& c : cases) {
        host.welcomes.clear();
        host.shown.clear();
        host.openWindow = c.windowOpen ? "WindowShop" : "";
        host.tutorial = c.tutorial;
        adventure->GetDeltaTime().AddOfflineBonus(0);
        // An away frame makes offline time pending; the profit figures are then set to the case's.
        clock->Advance(int64_t{2} * 60 * 1000);
        adventure->Update();
        ASSERT_TRUE(adventure->GetDeltaTime().HasOfflineTime());
        adventure->OfflineProfit = c.profit;
        adventure->OfflineBonusProfit = 2;
        // Read after Update, so that only what FrameStep itself credits is compared. In the
        // tutorial case that is 50 + 2 = 52.
        const double before = adventure->GetCurrency("usd");
        main->FrameStep();
        EXPECT_EQ(host.welcomes.size(), c.offers) << c.profit;
        if (c.offers) {
            EXPECT_DOUBLE_EQ(host.welcomes[0].profit, c.profit);
            EXPECT_DOUBLE_EQ(host.welcomes[0].bonus, 2);
            EXPECT_EQ(host.shown, std::vector<std::string>{"WindowWelcome"});
        }
        if (c.creditedAtOnce) {
            EXPECT_DOUBLE_EQ(adventure->GetCurrency("usd"), before + c.profit + 2);
            EXPECT_FALSE(adventure->GetDeltaTime().HasOfflineTime());
        } else {
            // Without an immediate credit the offline time stays pending, even after the welcome
            // window has been offered.
            EXPECT_TRUE(adventure->GetDeltaTime().HasOfflineTime());
        }
        // Clears what is still pending, so that the next case starts without it.
        adventure->TakeOfflineProfit();
    }
}

TEST_F(Main, BuyingEveryAffordableLevelFollowsTheBalanceAndTheLevelCap) {
    main->UpgradeBusiness(B("shop_a"), 1, 0);
    // A multiplier of -1 stands for as many levels as the balance allows.
    main->SetButtonMuliplier(-1);
    SetMoney(1);
    main->FrameStep();
    // With too little money for even one level the panel still counts one, and only the button is
    // switched off.
    EXPECT_EQ(main->CurrentCount(), 1);
    EXPECT_FALSE(panel->buyInteractable);

    // Brings the shop to 1 + 498 = 499 levels. The balance is then practically without limit, so
    // the count of 1 can only come from the cap at 500; one level later nothing is left to buy,
    // and count and price are both 0.
    B("shop_a").AddLevel(498);
    SetMoney(1e300);
    main->FrameStep();
    EXPECT_EQ(main->CurrentCount(), 1);
    B("shop_a").AddLevel(1);
    main->FrameStep();
    main->FrameStep();
    EXPECT_EQ(main->CurrentCount(), 0);
    EXPECT_EQ(main->CurrentPrice(), 0);
    EXPECT_FALSE(panel->buyInteractable);
}

TEST_F(Main, AShopWithoutLevelForcesOneLevelAndTheNextShopGetsTheMultiplierBack) {
    auto& lock = Get<FakeLockPanel>("Main/Lock");
    main->UpgradeBusiness(B("shop_a"), 1, 0);
    main->UpgradeBusiness(B("shop_b"), 1, 0);
    main->ChangeBusiness(B("shop_a"), true);
    main->SetButtonMuliplier(-1);
    // shop_c has no level yet, so the lock panel replaces the buy buttons and shows the price of
    // the first level. The chosen -1 is set aside and not lost: it returns with shop_b, which has
    // a level.
    main->ChangeBusiness(B("shop_c"), true);
    EXPECT_EQ(main->BuyMultiplier(), 1);
    EXPECT_TRUE(Find("Main/Lock").IsActive());
    EXPECT_FALSE(panel->buttonsShown);
    EXPECT_DOUBLE_EQ(lock.cost, B("shop_c").CalcPrice(1));
    main->ChangeBusiness(B("shop_b"), true);
    EXPECT_EQ(main->BuyMultiplier(), -1);
    EXPECT_FALSE(Find("Main/Lock").IsActive());
    EXPECT_TRUE(panel->buttonsShown);
}

TEST_F(Main, TheMultiplierButtonIsHeldDuringItsTutorialStep) {
    main->UpgradeBusiness(B("shop_a"), 1, 0);
    main->SetButtonMuliplier(-1);
    host.tutorial = true;
    host.tutorialStep = "tutor_9";
    main->ToggleNextBuyMultiplier();
    EXPECT_EQ(main->BuyMultiplier(), -1);
    // The step name is left in place and only the tutorial flag is cleared, so the hold needs a
    // running tutorial as well. The toggle then goes round from -1 to 1.
    host.tutorial = false;
    main->ToggleNextBuyMultiplier();
    EXPECT_EQ(main->BuyMultiplier(), 1);
}

TEST_F(Main, NavigationWrapsForwardButBackwardOnlyOntoAnActivatedShop) {
    main->UpgradeBusiness(B("shop_a"), 1, 0);
    // Going back from the first shop would wrap round to shop_c, which has no level yet.
    main->PrevBusiness();
    EXPECT_EQ(Selected(), "shop_a") << "the last shop is not activated";
    main->NextBusiness();
    EXPECT_EQ(Selected(), "shop_b");
    main->NextBusiness();
    EXPECT_EQ(Selected(), "shop_b") << "refused while the camera travels";
    ArriveCamera();
    EXPECT_FALSE(main->IsMovingCamera());
    // Going forward has no such condition: shop_c is entered without a level, and the step after
    // it wraps round to shop_a.
    main->NextBusiness();
    ArriveCamera();
    main->NextBusiness();
    ArriveCamera();
    EXPECT_EQ(Selected(), "shop_a");
    // The camera is at rest by now, so the refusal can only come from the host.
    host.canSwap = false;
    main->NextBusiness();
    EXPECT_EQ(Selected(), "shop_a");
}

TEST_F(Main, ASlideOfTheFingerToTheRightSelectsTheNextShop) {
    auto& swipe = Get<city::SwipeController>("Main/Swipe");
    engine::PointerEvent e;
    e.position = {100, 500};
    swipe.OnBeginDrag(e);
    // The drag covers 400 pixels in 120 ms and rests 20 ms before the release, well inside the
    // limits for a slide.
    clock->Advance(100);
    e.position = {500, 500};
    swipe.OnDrag(e);
    clock->Advance(20);
    swipe.OnEndDrag(e);
    EXPECT_EQ(Selected(), "shop_b");
}

TEST_F(Main, ATimedActivationIsPaidAndStartedButNeitherLevelledNorSaved) {
    SetMoney(5000);
    int opened = 0;
    auto opening = MainController::OnBusinessOpenedEvent.Connect([&](Business&) { ++opened; });
    // The price is charged when the activation starts, 5000 - 1000 = 4000, while the level stays 0
    // and the opened event is not raised. A second attempt during the activation is logged and
    // costs nothing.
    main->UpgradeBusiness(B("shop_c"), 1, 1000);
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("usd"), 4000);
    EXPECT_TRUE(B("shop_c").IsActivating());
    EXPECT_EQ(B("shop_c").GetLevel(), 0);
    EXPECT_EQ(opened, 0);
    main->UpgradeBusiness(B("shop_c"), 1, 1000);
    EXPECT_EQ(CountLogged("Business is activating! Can't buy."), 1);
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("usd"), 4000);
}

TEST_F(Main, TheFirstLevelOpensTheShopBeforeItIsAddedAndLaterMilestonesDropTheirProp) {
    // Starts at a level no shop can have, so the 0 found later proves that the event was raised,
    // and raised before the level was added.
    int levelSeenByOpened = -1;
    auto opened =
        MainController::OnBusinessOpenedEvent.Connect([&](Business& b) { levelSeenByOpened = b.GetLevel(); });
    SetMoney(1e9);
    EXPECT_TRUE(Find("shop_a/P0").IsActive());
    EXPECT_FALSE(Find("shop_a/P1").IsActive());
    main->UpgradeBusiness(B("shop_a"), 1, 10);
    EXPECT_EQ(levelSeenByOpened, 0);
    EXPECT_EQ(B("shop_a").GetLevel(), 1);
    EXPECT_EQ(panel->iconPulses, 1);
    // The selected shop is stored by its index in the order, 0 for shop_a, and the default of -1
    // would show that nothing was written.
    EXPECT_EQ(platform::Preferences::Current().GetInt(MainController::kLastBusinessKey, -1), 0);

    // The resting place is read while the prop is still inactive, since the drop moves it upwards
    // first.
    const glm::vec3 rest = Find("shop_a/P1").GetTransform().Position();
    main->UpgradeBusiness(B("shop_a"), 2, 10);
    ASSERT_EQ(B("shop_a").GetProgressLevel(), 1);
    EXPECT_TRUE(Find("shop_a/P1").IsActive());
    EXPECT_FALSE(Find("shop_a/P2").IsActive());
    EXPECT_GT(Find("shop_a/P1").GetTransform().Position().y, rest.y + 20) << "it drops in from above";
    RunFor(2);
    EXPECT_NEAR(Find("shop_a/P1").GetTransform().Position().y, rest.y, 1e-3);
    EXPECT_NE(core::ReadFile(Adventure::FileName()).value_or("").find("shop_a"), std::string::npos);

    // A level bought for a shop that is not selected (the developer panel does) keeps the panel's
    // buttons on the selected shop.
    main->UpgradeBusiness(B("shop_b"), 1, 10);
    EXPECT_EQ(B("shop_b").GetLevel(), 1);
    EXPECT_EQ(panel->buttonsFor, "shop_a");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Main, TheCrewAppearsWithTheFirstLevelAndHearsOfCustomersWhileActive) {
    auto& shop = Get<city::BusinessMono>("shop_a");
    ASSERT_EQ(shop.GetCrew().size(), 2u);
    EXPECT_EQ(Get<FakeCrew>("ManagerA1").index, 1);
    EXPECT_EQ(Get<FakeCrew>("ManagerA2").index, 2);
    EXPECT_FALSE(Find("ManagerA1").IsActive());
    engine::Object& customer = Find("shop_b");
    shop.AddCustomer(customer);
    // The customer is not kept for later either: after the second AddCustomer below, the crew has
    // counted one and not two.
    EXPECT_EQ(Get<FakeCrew>("ManagerA1").customers, 0) << "an inactive figure hears nothing";
    main->UpgradeBusiness(B("shop_a"), 1, 0);
    EXPECT_TRUE(Find("ManagerA1").IsActive());
    // Only the crew of the shop that got its level appears.
    EXPECT_FALSE(Find("ManagerB1").IsActive());
    shop.AddCustomer(customer);
    EXPECT_EQ(Get<FakeCrew>("ManagerA2").customers, 1);
}

TEST_F(Main, APowerValueCountsOnlyOnceItHasHeldForTwoSeconds) {
    auto& shop = Get<city::BusinessMono>("shop_a");
    EXPECT_FALSE(shop.IsPowerChanged(1, false));
    EXPECT_EQ(shop.GetPower(), 1);
    EXPECT_FALSE(shop.IsPowerChanged(2, false));
    // The new value 2 was first seen just before this. After 1500 ms it is still too young, and
    // after 1500 + 600 = 2100 ms it counts.
    clock->Advance(1500);
    EXPECT_FALSE(shop.IsPowerChanged(2, false));
    clock->Advance(600);
    EXPECT_TRUE(shop.IsPowerChanged(2, false));
    EXPECT_EQ(shop.GetPower(), 2);
    // With true as the second argument a value is taken at once, without the wait.
    EXPECT_TRUE(shop.IsPowerChanged(3, true));
    EXPECT_EQ(shop.GetPower(), 3);
}

TEST_F(Main, OpeningTheSelectedShopSendsCustomersForThirtySecondsOutsideTheTutorial) {
    int spawned = 0;
    auto spawns = city::BusinessMono::OnSpawnCustomerNearShop.Connect([&](const std::string&) { ++spawned; });
    main->UpgradeBusiness(B("shop_a"), 1, 0);
    Frame();
    EXPECT_EQ(spawned, 1);
    RunFor(29.5);
    // One customer comes with the first frame and another every 0.75 seconds, 1 + 39.3 in all; the
    // tolerance of 2 allows for frame lengths.
    EXPECT_NEAR(spawned, 1 + 29.5 / 0.75, 2);
    const int atEnd = spawned;
    RunFor(2);
    EXPECT_LE(spawned, atEnd + 1);

    host.tutorial = true;
    // The first shop's thirty seconds are over, so the counter now sees only what the second
    // opening would send.
    spawned = 0;
    main->UpgradeBusiness(B("shop_b"), 1, 0);
    RunFor(2);
    EXPECT_EQ(spawned, 0);
}

TEST_F(Main, DestroyedCameraSpotsLeaveTheRegistry) {
    EXPECT_EQ(city::CameraSpot::All().size(), 3u);
    Find("shop_c").Destroy();
    // The spot leaves the list once the frame has carried out the destruction.
    Frame();
    ASSERT_EQ(city::CameraSpot::All().size(), 2u);
    // No spot answers to this id, so even the one that was active drops to 1. The loop also reads
    // through every pointer still listed, which a leftover one would not survive.
    city::CameraSpot::Activate("nobody");
    for (const city::CameraSpot* spot : city::CameraSpot::All())
        EXPECT_EQ(spot->Priority(), 1);
}

TEST_F(Main, RunningSpellsAreCountedOncePerRun) {
    Spell spell(*adventure);
    adventure->OnSpellActivatedEvent.Raise(spell, false);
    // The second argument marks an extension. Counting it would leave the total at 1 after the
    // single deactivation below.
    adventure->OnSpellActivatedEvent.Raise(spell, true);
    EXPECT_EQ(main->RunningSpells(), 1) << "extending a running spell is no new run";
    adventure->OnSpellDeactivatedEvent.Raise(spell);
    EXPECT_EQ(main->RunningSpells(), 0);
}

TEST_F(Main, AbdicationStartsOverAndReloadsTheMainScene) {
    main->UpgradeBusiness(B("shop_a"), 3, 0);
    main->Abdicate();
    EXPECT_EQ(adventure->GetBusiness("shop_a")->GetLevel(), 0);
    EXPECT_EQ(host.reloads, 1);
}

} // namespace
} // namespace city_test

namespace city_test {
namespace {

TEST(ProfitLevel, TheLookGrowsAtTenThousandAndTenMillionPerSecond) {
    struct Case {
        double perSecond;
        int level;
    };
    // Both limits belong to the lower level: exactly 10000 is still 1 and exactly ten million
    // still 2. The first entry names Case so that the type of the list can be deduced.
    for (Case c : {Case{0, 0}, {0.5, 1}, {10000, 1}, {10000.5, 2}, {10000000, 2}, {10000001, 3}})
        EXPECT_EQ(city::ProfitPerSec::LevelFor(c.perSecond), c.level) << c.perSecond;
}

} // namespace
} // namespace city_test
