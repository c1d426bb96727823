#include "game_fixture.h"

#include "city/business_mono.h"
#include "city/main_controller.h"
#include "city/sound_player.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "platform/preferences.h"
#include "state/adventure.h"
#include "state/business.h"
#include "tables/local_tables.h"
#include "ui/widgets/simple_local.h"

#include <filesystem>
#include <map>

namespace app {
namespace {

/// The game started straight into the city and closed as a player would.
class GameStartTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Straight into the city: the splash screen's consent has scenarios of its own.
        options.startScene = "Main";
    }

    /// Starts the game and runs it until the location is in place.
    void Play() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(RunUntil(
            [] {
                return city::MainController::Instance() && city::MainController::Instance()->SceneIsLoaded;
            },
            2))
            << Errors();
    }
};

TEST_F(GameStartTest, TheGameOpensOnTheBakeryAndClosingKeepsEverything) {
    ASSERT_NO_FATAL_FAILURE(Play());
    auto* main = city::MainController::Instance();
    ASSERT_TRUE(main && main->SceneIsLoaded);
    EXPECT_EQ(main->GetCurrentBusines()->Id(), "bakery");
    EXPECT_EQ(main->GetBusinesses().size(), 8u);
    Business& bakery = *main->GetCurrentBusines()->Get();
    main->UpgradeBusiness(bakery, 1, 0);
    bakery.AddLevel(11);
    game->Close();

    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(city::MainController::Instance());
    EXPECT_EQ(city::MainController::Instance()->GetCurrentBusines()->Get()->GetLevel(), 12);
}

TEST_F(GameStartTest, AMutedGameStartsQuiet) {
    std::filesystem::create_directories(folder);
    {
        platform::Preferences prefs(folder + "/preferences.json");
        prefs.SetFloat(city::SoundPlayController::kVolumeKey, 0.0f);
        prefs.SetFloat(city::MusicController::kVolumeKey, 0.0f);
        prefs.Flush();
    }
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(city::SoundPlayController::Instance());
    EXPECT_FLOAT_EQ(city::SoundPlayController::Instance()->GetVolume(), 0.0f);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_FLOAT_EQ(city::MusicController::Instance()->Volume(), 0.0f);
}

/// The fixed texts that the shipped scenes name by id, by scene; a text id that is no general row is kept
/// apart under "unknown".
std::map<std::string, std::vector<std::string>> FixedTextIds(GameApp& game) {
    std::map<std::string, std::vector<std::string>> ids;
    for (const ui::SimpleLocal* text :
         game.World().FindComponents<ui::SimpleLocal>(engine::Include::Inactive)) {
        if (text->StringID().empty())
            continue;
        const bool known = local::general::get(text->StringID(), false) != nullptr;
        const engine::Scene* scene = text->GetObject().GetScene();
        ids[!known ? "unknown" : scene ? scene->Name() : "kept"].push_back(text->StringID());
    }
    return ids;
}

TEST_F(GameStartTest, EveryFixedTextOfTheShippedScenesIsAGeneralText) {
    options.startScene = "SplashScreen";
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int i = 0; i < 10; ++i)
        Frame();
    auto splash = FixedTextIds(*game);
    EXPECT_FALSE(splash.count("unknown")) << ::testing::PrintToString(splash["unknown"]);
    EXPECT_FALSE(splash["SplashScreen"].empty());

    options.startScene = "Main";
    ASSERT_NO_FATAL_FAILURE(Play());
    auto city = FixedTextIds(*game);
    EXPECT_FALSE(city.count("unknown")) << ::testing::PrintToString(city["unknown"]);
    EXPECT_GE(city["Main"].size(), 30u);
}

} // namespace
} // namespace app
