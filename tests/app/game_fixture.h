#pragma once

#include "app/game_app.h"
#include "core/clock.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace app {

/// The whole game on the shipped content in an offscreen window, with a data folder of its own (named after
/// the test) and a virtual clock that each frame moves by a phone's frame time.
class GameFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStartMs = 1'798'761'600'000;
    static constexpr int64_t kFrameMs = 28;

    explicit GameFixture(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    void SetUp() override {
        clock = std::make_shared<core::ManualClock>(kStartMs);
        core::Clock::Install(clock);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = (std::filesystem::temp_directory_path() / (folderPrefix_ + info->name())).string();
        std::filesystem::remove_all(folder);
        options.dataDir = folder;
        options.contentDir = MARROWBY_CONTENT_DIR;
        options.offscreen = true;
        options.silent = true;
    }
    void TearDown() override {
        core::Clock::Install(nullptr);
        std::filesystem::remove_all(folder);
    }

    /// A new run of the game, or nothing (and a failure) when it cannot start.
    std::unique_ptr<GameApp> Launch() {
        auto game = std::make_unique<GameApp>();
        std::string error;
        if (!game->Start(options, error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        return game;
    }
    void Frame(GameApp& game, std::vector<platform::InputEvent> events = {}) {
        clock->Advance(kFrameMs);
        game.Frame(events);
    }

    std::shared_ptr<core::ManualClock> clock;
    std::string folder;
    Options options;

private:
    std::string folderPrefix_;
};

} // namespace app
