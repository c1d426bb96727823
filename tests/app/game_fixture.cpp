/*
 * Runs the whole game inside a test on a manual clock, with a fresh data folder and a log hook
 * that collects its output. Setup prepares the options but leaves starting the game to the test.
 * Every wait and tap then goes through Frame, the one place where the clock advances.
 */
#include "game_fixture.h"

#include "app/screen_query.h"
#include "core/log.h"
#include "engine/scene/world.h"
#include "services/bundles/assets_loader.h"

#include <algorithm>
#include <filesystem>

namespace app {

void GameTest::SetUp() {
    clock = std::make_shared<core::ManualClock>(1'798'761'600'000);
    core::Clock::Install(clock);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together give each test its own folder; it is emptied first in case an
    // earlier run left something behind.
    folder = (std::filesystem::temp_directory_path() /
              (std::string("marrowby_") + info->test_suite_name() + "_" + info->name()))
                 .string();
    std::filesystem::remove_all(folder);
    options.dataDir = folder;
    options.contentDir = MARROWBY_CONTENT_DIR;
    options.offscreen = true;
    options.silent = true;
    hook_ = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
        lines.emplace_back(text);
        if (level == core::LogLevel::Error || level == core::LogLevel::Exception)
            errors.emplace_back(text);
    });
}

void GameTest::TearDown() {
    // The game goes first, while the hook, clock and folder it uses are still there, so anything
    // it logs on closing is still recorded.
    game.reset();
    core::Log::RemoveHook(hook_);
    core::Clock::Install(nullptr);
    services::AssetsLoader::ResetLoaded();
    std::filesystem::remove_all(folder);
}

void GameTest::Start() {
    game.reset();
    services::AssetsLoader::ResetLoaded();
    game = std::make_unique<GameApp>();
    std::string error;
    ASSERT_TRUE(game->Start(options, error)) << error;
    privacyShown = false;
}

void GameTest::Frame(const std::vector<platform::InputEvent>& events) {
    clock->Advance(kFrameMs);
    game->Frame(events);
    // Stays set once the window has been seen, even after it closes; only a new start clears it.
    privacyShown = privacyShown || Find("AcceptPrivacy");
}

bool GameTest::RunUntil(const std::function<bool()>& done, double seconds) {
    const int64_t end = clock->NowMs() + static_cast<int64_t>(seconds * 1000);
    // The condition is tested before the time, so one met by the very last frame still counts.
    while (!done()) {
        if (clock->NowMs() >= end)
            return false;
        Frame();
    }
    return true;
}

void GameTest::RunFor(double seconds) {
    const int64_t end = clock->NowMs() + static_cast<int64_t>(seconds * 1000);
    // Time moves in whole frames and may overshoot: one second takes 36 frames of 28 ms, or 1008
    // ms.
    while (clock->NowMs() < end)
        Frame();
}

engine::Object* GameTest::Find(const std::string& name) { return game->World().FindObject(name); }

void GameTest::Tap(const std::string& name) {
    engine::Object* object = Find(name);
    ASSERT_TRUE(object) << name;
    auto rect = ScreenRectOf(*object);
    ASSERT_TRUE(rect) << name;
    const glm::vec2 at = rect->Centre();
    ASSERT_FALSE(IsCoveredAt(*object, at)) << name;
    using K = platform::InputEvent::Kind;
    // Press and release go into separate frames, so the game sees the pointer held down in
    // between.
    Frame({platform::InputEvent::Pointer(K::PointerMove, at.x, at.y),
           platform::InputEvent::Pointer(K::PointerDown, at.x, at.y)});
    Frame({platform::InputEvent::Pointer(K::PointerUp, at.x, at.y)});
}

std::string GameTest::Errors() const {
    std::string all;
    for (const std::string& e : errors)
        all += e + "\n";
    return all;
}

bool GameTest::Logged(const std::string& text) const {
    // Searches the recorded errors and exceptions only; lines of other levels are in lines.
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace app
