// A disk that fills up and a wall clock that jumps back or years ahead: no progress is lost and no amount
// goes below zero.
#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "core/safe_file.h"
#include "platform/preferences.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/delta_time.h"
#include "state/game_data.h"
#include "state/statistics.h"
#include "tables/tables.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reliability {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kSavedAtMs = 1798761500000;
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

/// A late game on the shipped content, in a data folder of its own, on a clock that moves when told to.
class Surroundings : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            (fs::temp_directory_path() / (std::string("marrowby_surroundings_") + info->name())).string();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        tables::LoadAll(MARROWBY_CONTENT_DIR);
        clock_ = std::make_shared<core::ManualClock>(kSavedAtMs + 60'000);
        core::Clock::Install(clock_);
        fs::copy_file(std::string(MARROWBY_TEST_DIR) + "/reliability/saves/late.save", SavePath());
    }
    void TearDown() override {
        core::Clock::Install(nullptr);
        Statistics::Reset();
        fs::remove_all(folder_);
    }

    std::string SavePath() const { return folder_ + "/adventure_208.txt"; }

    std::unique_ptr<Adventure> Start() {
        Statistics::Reset();
        GameData::version = 1;
        Adventure::SetDataFolder(folder_);
        auto adventure = std::make_unique<Adventure>();
        adventure->LoadOrNewGame();
        adventure->SetCurrentLocation(adventure->GetCurrentLocation());
        adventure->OnLoadLocation();
        Frames(*adventure, 3);
        return adventure;
    }

    void Frames(Adventure& adventure, int count) {
        for (int i = 0; i < count; ++i) {
            clock_->Advance(1000 / 35);
            adventure.Update();
        }
    }

    static std::map<std::string, double> Amounts(Adventure& adventure) {
        std::map<std::string, double> amounts;
        for (const auto& id : {"usd", "coin", "cap", "diamond", "angels"})
            amounts[id] = adventure.GetCurrency(id);
        return amounts;
    }

    static int Levels(Adventure& adventure) {
        int levels = 0;
        for (const auto& business : adventure.GetBusinesses())
            levels += business->GetLevel();
        return levels;
    }

    std::string folder_;
    std::shared_ptr<core::ManualClock> clock_;
};

// A write beyond the space left fails, keeps the last save whole and says so; once there is room again the
// next save holds everything played meanwhile. A child process gets the small file-size limit, so that the
// rest of the tests keep theirs.
TEST_F(Surroundings, FullDiskKeepsTheLastSaveAndTheNextSaveCatchesUp) {
    auto adventure = Start();
    ASSERT_TRUE(adventure->Save());
    const std::string before = *core::ReadFile(SavePath());
    adventure->AddCurrency(5000, "diamond");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        rlimit small = limit;
        small.rlim_cur = before.size() / 2;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const bool savedWhenFull = adventure->Save();
        platform::Preferences prefs(folder_ + "/preferences.json");
        prefs.SetString("ads_lite_config", std::string(before.size(), 'x'));
        const bool flushedWhenFull = prefs.Flush();
        const bool oldSaveWhole = core::ReadFile(SavePath()) == before;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool savedWithRoom = adventure->Save();
        std::_Exit((savedWhenFull ? 1 : 0) | (flushedWhenFull ? 2 : 0) | (oldSaveWhole ? 0 : 4) |
                   (savedWithRoom ? 0 : 8));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    EXPECT_FALSE(code & 1) << "a save on a full disk was reported as done";
    EXPECT_FALSE(code & 2) << "preferences on a full disk were reported as written";
    EXPECT_FALSE(code & 4) << "a failed save damaged the one before it";
    EXPECT_FALSE(code & 8) << "the save failed once there was room again";
    EXPECT_FALSE(fs::exists(SavePath() + ".tmp")) << "a failed write left its temporary file";

    adventure.reset();
    adventure = Start();
    EXPECT_FALSE(fs::exists(SavePath() + ".damaged"));
    EXPECT_DOUBLE_EQ(adventure->GetCurrency("diamond"), 480 + 5000);
}

// The wall clock goes back a year, comes back, then runs thirty years ahead: the amounts never fall, none
// goes negative or stops being finite, the offline time stays within its bounds, and a save and a restart
// in the middle keep it all.
TEST_F(Surroundings, ClockSetBackOrYearsAheadLosesNothingAndGoesNegativeNowhere) {
    auto adventure = Start();
    const int levels = Levels(*adventure);
    auto previous = Amounts(*adventure);
    auto check = [&](const char* when) {
        for (const auto& [id, amount] : Amounts(*adventure)) {
            ASSERT_TRUE(std::isfinite(amount)) << id << " " << when;
            ASSERT_GE(amount, previous[id]) << id << " fell " << when;
        }
        ASSERT_EQ(Levels(*adventure), levels) << when;
        ASSERT_GE(adventure->OfflineProfit, 0) << when;
        ASSERT_GE(adventure->OfflineBonusProfit, 0) << when;
        const DeltaTime& time = adventure->GetDeltaTime();
        ASSERT_GE(time.GetOfflineSec(), 0) << when;
        ASSERT_LE(time.GetOfflineSec(), time.GetMaxAwaySec()) << when;
        ASSERT_GE(time.GetDeltaMS(), 0) << when;
        previous = Amounts(*adventure);
    };

    const struct {
        const char* when;
        int64_t jumpMs;
        bool restart;
    } jumps[] = {
        {"a year back", -365 * kDayMs, false},
        {"back to now", 365 * kDayMs, false},
        {"a minute back", -60'000, true},
        {"thirty years ahead", kDayMs * 365 * 30, false},
        {"ten years back again", -3650 * kDayMs, true},
        {"a day ahead", kDayMs, false},
    };
    for (const auto& jump : jumps) {
        clock_->Advance(jump.jumpMs);
        if (jump.restart) {
            ASSERT_TRUE(adventure->Save());
            adventure.reset();
            adventure = Start();
            ASSERT_FALSE(fs::exists(SavePath() + ".damaged")) << jump.when;
        } else {
            Frames(*adventure, 3);
        }
        check(jump.when);
        Frames(*adventure, 35);
        check(jump.when);
    }
}

} // namespace
} // namespace reliability
