/*
 * Runs the developer panel, ErrorsWindow, against a small city and checks what its cheats, views
 * and city tests change. Cheats act on the fixture's playthrough and its save, while requests
 * about bosses and customers go through services::DebugCity, where FakeDebugCity writes them down
 * as strings in call order. The fake is installed before the city starts and taken out first on
 * the way down. Several cases also check that errors stayed empty, which covers calls that must do
 * nothing quietly.
 */
#include "city_fixture.h"

#include "city/main_controller.h"
#include "engine/render/camera.h"
#include "engine/render/level_of_detail.h"
#include "platform/preferences.h"
#include "services/boot/game_classes.h"
#include "services/debug/debug_panels.h"
#include "services/debug/errors_window.h"
#include "state/mana.h"
#include "state/statistics.h"
#include "state/stats.h"
#include "tables/data_tables.h"

#include <algorithm>

namespace {

using services::ErrorsWindow;

/// Records what the panel asks of the city's figures.
struct FakeDebugCity final : services::DebugCity {
    std::vector<std::string> calls;
    bool boss = false;
    void SpawnBoss(const std::string& id) override { calls.push_back("boss " + id); }
    void KillBoss() override { calls.push_back("kill"); }
    bool AttractBossToShop(const std::string& shop) override {
        // A refused lure leaves no entry, so an entry in the list also means the lure succeeded.
        if (boss)
            calls.push_back("lure " + shop);
        return boss;
    }
    void SpawnDiamondHumanForShop(const std::string& shop) override { calls.push_back("diamond " + shop); }
    void SpawnRandomCustomerNearShop(const std::string& shop) override { calls.push_back("near " + shop); }
    void SpawnRandomCustomer() override { calls.push_back("anywhere"); }
};

/// The developer panel over the city of the small fixture, with the boot's playthrough behind it.
class DebugPanel : public city_test::City {
protected:
    void SetUp() override {
        City::SetUp();
        // The panel keeps static state; resetting it here and in TearDown keeps one test's
        // switches out of the next.
        ErrorsWindow::ResetStatics();
        // Installs a plain pointer to a member, so it has to be taken out before the fixture is
        // destroyed.
        services::DebugCity::Install(&fakeCity);
        StartCity();
        classes = std::make_unique<services::GameClasses>(*adventure);
        panel = &world->CreateObject("Dev").AddComponent<ErrorsWindow>();
        Frame();
    }
    void TearDown() override {
        services::DebugCity::Install(nullptr);
        classes.reset();
        ErrorsWindow::ResetStatics();
        City::TearDown();
    }
    city::BusinessMono& Shop(const std::string& id) { return Get<city::BusinessMono>(id); }

    FakeDebugCity fakeCity;
    std::unique_ptr<services::GameClasses> classes;
    ErrorsWindow* panel = nullptr;
};

TEST_F(DebugPanel, CheatsChangeThePlaythroughAsTheyNameAndSaveWhereTheyShould) {
    adventure->GetMana().Set(50);
    panel->AddMana();
    // 50 - 12345 = -12295: the cheat lowers mana, and the result is not stopped at zero.
    EXPECT_FLOAT_EQ(adventure->GetMana().GetValue(), -12295.0f);

    panel->AddDiamonds();
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("diamond"), 10000);
    panel->AddMoney();
    for (const char* currency : {"usd", "coin", "cap"})
        EXPECT_GE(adventure->GetCurrency(currency), 1e101) << currency;
    // A second Adventure loaded from storage shows that the cheats saved by themselves; the test
    // does not call Save.
    Adventure reread;
    reread.Load();
    EXPECT_DOUBLE_EQ(reread.GetCurrency("diamond"), 10000);

    panel->ShowAbdicate();
    EXPECT_DOUBLE_EQ(adventure->GetStats().Get(Common::gCoins), 1000);
    panel->SetApocalypse();
    EXPECT_EQ(adventure->GetParam("alignment"), "apocalypse");
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DebugPanel, SaveSwitchStartsOnWhenNeverStoredAndStoresItsFlip) {
    EXPECT_TRUE(ErrorsWindow::SaveEnabled());
    panel->ToggleSaveEnabled();
    EXPECT_FALSE(ErrorsWindow::SaveEnabled());
    // The fallback of -1 tells a stored 0 from a value that was never stored.
    EXPECT_EQ(platform::Preferences::Current().GetInt(ErrorsWindow::saveEnabledID, -1), 0);
    panel->ToggleSaveEnabled();
    EXPECT_EQ(platform::Preferences::Current().GetInt(ErrorsWindow::saveEnabledID, -1), 1);
}

TEST_F(DebugPanel, DeletedSaveIsNotWrittenBackOnTheWayOut) {
    ASSERT_TRUE(adventure->IsSaveExists());
    // Removes the save and leaves Save() refusing with false, so a later pause cannot bring it
    // back.
    panel->SaveProgress();
    EXPECT_FALSE(adventure->IsSaveExists());
    // What pausing and closing the app do.
    classes->OnAppPause(true);
    EXPECT_FALSE(adventure->Save());
    EXPECT_FALSE(adventure->IsSaveExists());
}

TEST_F(DebugPanel, SelloutRunsThirtySecondsOnTheSelectedShopAndLuresTheBoss) {
    // Without a boss the fake refuses the lure and records nothing, and the check of calls below
    // would find an empty list.
    fakeCity.boss = true;
    const std::string selected = city::MainController::Instance()->GetCurrentBusines()->Id();
    panel->ActivateSellout();
    EXPECT_EQ(Shop(selected).Sellout(), 1);
    EXPECT_EQ(fakeCity.calls, std::vector<std::string>{"lure " + selected});
    // 29 s lies inside the thirty; with 1.5 s more, 30.5 s have passed and the shop's sellout is
    // back at 0.
    RunFor(29);
    EXPECT_EQ(Shop(selected).Sellout(), 1);
    RunFor(1.5);
    EXPECT_EQ(Shop(selected).Sellout(), 0);
}

TEST_F(DebugPanel, SelloutWhoseShopWentDoesNothing) {
    const std::string selected = city::MainController::Instance()->GetCurrentBusines()->Id();
    panel->ActivateSellout();
    // The shop goes while its sellout still runs, and 31 s carries time past the end, when the
    // shop can no longer be reached.
    Find(selected).Destroy();
    RunFor(31);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // With no city at all the sellout has nothing to start.
    Find("Main").Destroy();
    Frame();
    panel->ActivateSellout();
    RunFor(31);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DebugPanel, ShowcaseLiftsItsCameraAndDoesNothingWithoutOne) {
    // No showcase object exists yet, so the call has to return without logging an error.
    panel->Showcase();
    EXPECT_TRUE(errors.empty()) << errors.front();

    engine::Object& showcase = world->CreateObject(ErrorsWindow::kShowcaseObject);
    engine::Object& spot = world->CreateObject("Spot");
    spot.SetParent(&showcase);
    auto& camera = spot.AddComponent<engine::VirtualCamera>();
    // Switched off first, so that the IsActive check below proves that Showcase turned it on.
    spot.SetActive(false);
    // A far-off house showing its plainest version; the showcase looks at it closely.
    engine::Object& house = world->CreateObject("House");
    engine::Object& detailed = world->CreateObject("Detailed");
    engine::Object& plain = world->CreateObject("Plain");
    detailed.SetParent(&house);
    plain.SetParent(&house);
    detailed.SetActive(false);
    auto& lod = house.AddComponent<engine::LodGroup>();
    // With limits of 10 and 100000 the house at z 5000 falls into the second level, index 1. The
    // assertion below confirms this before Showcase runs, or the switch to the detailed version
    // would prove nothing.
    lod.SetLevels({engine::Ref<engine::Object>(detailed), engine::Ref<engine::Object>(plain)}, {10, 100000});
    house.GetTransform().SetPosition({0, 0, 5000});
    Frame();
    ASSERT_EQ(lod.CurrentLevel(), 1);
    panel->Showcase();
    EXPECT_EQ(camera.Priority(), ErrorsWindow::kShowcasePriority);
    EXPECT_TRUE(spot.IsActive());
    EXPECT_FALSE(lod.IsEnabled());
    EXPECT_TRUE(detailed.IsActive());
    EXPECT_FALSE(plain.IsActive());
    // A group still enabled could choose the plain version again by distance in this frame.
    Frame();
    EXPECT_FALSE(plain.IsActive()) << "a switched-off group no longer chooses";
}

TEST_F(DebugPanel, CityTestsReachTheFiguresForTheSelectedShopOrTheLocationsBosses) {
    const std::string selected = city::MainController::Instance()->GetCurrentBusines()->Id();
    panel->SpawnBossHard();
    panel->SpawnDiamondHuman();
    panel->SpawnFiveCustomers();
    panel->SpawnRandomBoss();
    panel->KillBoss();
    // One boss, one diamond human, five customers, one random boss and one kill make nine, at
    // indexes 0, 1, 2 to 6, 7 and 8.
    ASSERT_EQ(fakeCity.calls.size(), 9u);
    EXPECT_EQ(fakeCity.calls[0], "boss neutral_hard");
    EXPECT_EQ(fakeCity.calls[1], "diamond " + selected);
    EXPECT_EQ(std::count(fakeCity.calls.begin(), fakeCity.calls.end(), "near " + selected), 5);
    // Only the bosses of the current location are drawn from.
    EXPECT_TRUE(fakeCity.calls[7] == "boss boss_n1" || fakeCity.calls[7] == "boss boss_n2")
        << fakeCity.calls[7];
    EXPECT_EQ(fakeCity.calls[8], "kill");
}

TEST_F(DebugPanel, ViewsShowTheEventLogTheSaveAndEveryStatistic) {
    // Registered first, since the prefab below creates ErrorsWindow by its element name.
    services::RegisterDebugComponents(world->Registry());
    world->AddContentText("prefabs/dev.xml", R"(<prefab><object name="Dev">
  <ErrorsWindow fieled="Window/Text" textFieldHolder="Window/Text" funcHolder="Window/Funcs"/>
  <object name="Window"><object name="Text"><Label/></object><object name="Funcs"/></object>
</object></prefab>)");
    auto* window = world->Instantiate(engine::Prefab{"dev"}).Get();
    ASSERT_NE(window, nullptr);
    auto& dev = *window->GetComponent<ErrorsWindow>();
    EXPECT_FALSE(dev.IsOpen());
    dev.Open();
    EXPECT_TRUE(dev.IsOpen());

    services::DebugPanels panels(*world, "");
    Statistics::EVENT("business_activate_shop_a", false);
    Statistics::EVENT("business_open_shop_a", false);
    dev.ShowEvents();
    // Each event is written with a newline before it, in the order sent, so the text opens with a
    // line break.
    EXPECT_EQ(dev.ShownText(), "\nbusiness_activate_shop_a\nbusiness_open_shop_a");
    EXPECT_TRUE(Find("Window/Text").IsActive());
    EXPECT_FALSE(Find("Window/Funcs").IsActive());

    adventure->GetStats().Set(Common::gCoins, 12.5);
    dev.ShowStats();
    const std::string stats = dev.ShownText();
    EXPECT_NE(stats.find("gCoins 12.5\n"), std::string::npos) << stats;
    // Here each entry ends in a newline, unlike the event log, so line breaks and entries match in
    // number.
    EXPECT_EQ(std::count(stats.begin(), stats.end(), '\n'),
              static_cast<long>(adventure->GetStats().GetStatsData().size()));

    dev.ShowSave();
    EXPECT_EQ(dev.ShownText(), adventure->GetSaveAsText());
    dev.ShowFuncs();
    // The two holders take turns: ShowEvents showed the text and hid the functions, and ShowFuncs
    // turns that round.
    EXPECT_FALSE(Find("Window/Text").IsActive());
    EXPECT_TRUE(Find("Window/Funcs").IsActive());
    dev.Close();
    EXPECT_FALSE(dev.IsOpen());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
