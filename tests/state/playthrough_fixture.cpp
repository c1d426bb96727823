/*
 * Gives each playthrough test its own world: tables loaded from the fixture documents, statistics
 * reset, a manual clock and an empty save folder. SetUp() has these ready before Start() creates a
 * game, and TearDown() undoes the global hooks so that nothing leaks into the next test.
 */
#include "playthrough_fixture.h"

#include "core/log.h"
#include "core/safe_file.h"
#include "state/click.h"
#include "state/game_data.h"
#include "state/statistics.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"

#include <filesystem>
#include <fstream>

namespace playthrough_test {
namespace {

// A missing file throws, so the test ends in SetUp() instead of running on empty tables.
std::string Fixture(const std::string& name) {
    auto text = core::ReadFile(std::string(MARROWBY_TEST_DIR) + "/state/fixtures/" + name);
    if (!text)
        throw std::runtime_error("missing fixture " + name);
    return *text;
}

} // namespace

void Playthrough::SetUp() {
    data::init_from_text(Fixture("playthrough_data.xml"), "playthrough_data.xml");
    local::init_from_text(Fixture("playthrough_local.xml"), "playthrough_local.xml");
    Common::PostInitData();
    Statistics::Reset();
    clock_ = std::make_shared<core::ManualClock>(kStartMs);
    core::Clock::Install(clock_);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("marrowby_") + info->test_suite_name() + "_" + info->name());
    // The folder name is the same on each run, so leftovers of an interrupted run are removed;
    // otherwise Start() could load an old save.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    folder_ = dir.string();
    Adventure::SetDataFolder(folder_);
    GameData::version = 1;
    // Only errors and exceptions are kept, so Logged() cannot see warnings or information.
    hook_ = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
        if (level == core::LogLevel::Error || level == core::LogLevel::Exception)
            errors_.emplace_back(text);
    });
}

void Playthrough::TearDown() {
    credit_.Reset();
    core::Log::RemoveHook(hook_);
    core::Clock::Install(nullptr);
    Statistics::Reset();
    std::filesystem::remove_all(folder_);
}

std::unique_ptr<Adventure> Playthrough::Start() {
    auto adventure = std::make_unique<Adventure>();
    Adventure* raw = adventure.get();
    // The handler holds a raw pointer, so the adventure must outlive any tap made while the
    // connection stands.
    credit_ = Click::OnClickCurrencyGeneratedEvent.Connect(
        [raw](const Cost::Currency& reward, bool) { raw->AddCurrency(reward.value, reward.id); });
    adventure->LoadOrNewGame();
    EnterLocation(*adventure, adventure->GetCurrentLocation());
    return adventure;
}

void Playthrough::EnterLocation(Adventure& adventure, const std::string& location) {
    adventure.SetCurrentLocation(location);
    adventure.OnLoadLocation();
    adventure.Update();
}

// The marker makes an absent save differ from an empty one.
std::string Playthrough::SaveText() const { return core::ReadFile(Adventure::FileName()).value_or("<none>"); }

void Playthrough::WriteSave(const std::string& text) const {
    std::ofstream out(Adventure::FileName(), std::ios::binary | std::ios::trunc);
    out << text;
}

bool Playthrough::Logged(const std::string& part) const { return CountLogged(part) > 0; }

int Playthrough::CountLogged(const std::string& part) const {
    int n = 0;
    for (const auto& line : errors_)
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

} // namespace playthrough_test
