#include "game_fixture.h"

#include "city/business_mono.h"
#include "city/main_controller.h"
#include "city/sound_player.h"
#include "platform/preferences.h"
#include "state/adventure.h"
#include "state/business.h"

#include <filesystem>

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

} // namespace
} // namespace app
