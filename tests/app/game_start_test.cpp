#include "app/game_app.h"
#include "city/business_mono.h"
#include "city/main_controller.h"
#include "city/sound_player.h"
#include "core/clock.h"
#include "core/safe_file.h"
#include "platform/preferences.h"
#include "platform/window.h"
#include "state/adventure.h"
#include "state/business.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

/// The game on the shipped content in an offscreen window, with a data folder of its own and a virtual
/// clock, started and closed as a player would.
class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<core::ManualClock>(1'798'761'600'000);
        core::Clock::Install(clock);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = (std::filesystem::temp_directory_path() / (std::string("marrowby_start_") + info->name()))
                     .string();
        std::filesystem::remove_all(folder);
        options.dataDir = folder;
        options.contentDir = MARROWBY_CONTENT_DIR;
        options.offscreen = true;
        options.silent = true;
        // Straight into the city: the splash screen's consent has scenarios of its own.
        options.startScene = "Main";
    }
    void TearDown() override {
        core::Clock::Install(nullptr);
        std::filesystem::remove_all(folder);
    }

    /// Starts the game and runs it until the location is in place.
    std::unique_ptr<GameApp> Play() {
        auto game = std::make_unique<GameApp>();
        std::string error;
        if (!game->Start(options, error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        for (int i = 0;
             i < 60 && !(city::MainController::Instance() && city::MainController::Instance()->SceneIsLoaded);
             ++i)
            Frame(*game);
        return game;
    }
    void Frame(GameApp& game) {
        clock->Advance(28);
        game.Frame({});
    }

    std::shared_ptr<core::ManualClock> clock;
    std::string folder;
    Options options;
};

TEST_F(GameStartTest, TheGameOpensOnTheBakeryAndClosingKeepsEverything) {
    auto game = Play();
    ASSERT_TRUE(game);
    auto* main = city::MainController::Instance();
    ASSERT_TRUE(main && main->SceneIsLoaded);
    EXPECT_EQ(main->GetCurrentBusines()->Id(), "bakery");
    EXPECT_EQ(main->GetBusinesses().size(), 8u);
    Business& bakery = *main->GetCurrentBusines()->Get();
    main->UpgradeBusiness(bakery, 1, 0);
    bakery.AddLevel(11);
    game->Close();
    game.reset();

    game = Play();
    ASSERT_TRUE(game);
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
    auto game = Play();
    ASSERT_TRUE(game);
    ASSERT_TRUE(city::SoundPlayController::Instance());
    EXPECT_FLOAT_EQ(city::SoundPlayController::Instance()->GetVolume(), 0.0f);
    for (int i = 0; i < 60; ++i)
        Frame(*game);
    EXPECT_FLOAT_EQ(city::MusicController::Instance()->Volume(), 0.0f);
}

} // namespace
} // namespace app
