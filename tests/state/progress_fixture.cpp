/*
 * Supplies the parts of the progress tests: fixture loading, a clock, an error log and a ready new
 * game. LoadFixture() lets a document hold only the sections a test cares about and fills in the
 * rest before parsing. TestClock and ErrorLog tie a global registration to the lifetime of an
 * object.
 */
#include "progress_fixture.h"

#include "core/safe_file.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

namespace progress_test {

namespace {

// The name must be followed by a closing bracket, a slash or a space, so a section called skill is
// not taken as present because of skills.
bool HasSection(const std::string& text, const std::string& name) {
    return text.find("<" + name + ">") != std::string::npos ||
           text.find("<" + name + "/>") != std::string::npos ||
           text.find("<" + name + " ") != std::string::npos;
}

// Writes one zero-valued entry per field, with an id made of the group and field names, such as
// group.field.
template <typename Group>
void AppendSettings(std::string& section) {
    Group::VisitFields([&](std::string_view name, auto&) {
        section += "<s id=\"" + std::string(Group::kGroup) + "." + std::string(name) + "\" value=\"0\"/>";
    });
}

} // namespace

void LoadFixture(const std::string& fileName) {
    const std::string path = std::string(MARROWBY_TEST_DIR) + "/state/fixtures/" + fileName;
    auto text = core::ReadFile(path);
    ASSERT_TRUE(text) << path;
    std::string added;
// These macros expand over DATA_DOCUMENT, so a section added there is filled in here without
// further edits. Sections already in the text are left alone.
#define PROGRESS_TABLE(name)                                                                                 \
    if (!HasSection(*text, #name))                                                                           \
        added += "<" #name "/>";
#define PROGRESS_SETTINGS(name)                                                                              \
    if (!HasSection(*text, #name)) {                                                                         \
        added += "<" #name ">";                                                                              \
        PROGRESS_SETTINGS_##name added += "</" #name ">";                                                    \
    }
#define PROGRESS_GROUP_debug(group) AppendSettings<data::debug::group>(added);
#define PROGRESS_GROUP_general(group) AppendSettings<data::general::group>(added);
#define PROGRESS_SETTINGS_debug DEBUG_GROUPS(PROGRESS_GROUP_debug)
#define PROGRESS_SETTINGS_general GENERAL_GROUPS(PROGRESS_GROUP_general)
    DATA_DOCUMENT(PROGRESS_TABLE, PROGRESS_SETTINGS)
    const auto rootEnd = text->rfind("</");
    ASSERT_NE(rootEnd, std::string::npos);
    text->insert(rootEnd, added);
    data::init_from_text(*text, fileName);
    Common::PostInitData();
}

TestClock::TestClock(int64_t startMs, int localOffsetMinutes)
    : clock_(std::make_shared<core::ManualClock>(startMs, localOffsetMinutes)) {
    core::Clock::Install(clock_);
}

// This clears the clock rather than restoring an earlier one, so two test clocks should not
// overlap.
TestClock::~TestClock() { core::Clock::Install(nullptr); }

ErrorLog::ErrorLog() {
    // The hook captures this object, so the destructor has to remove it before the lines go away.
    hook_ = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
        if (level == core::LogLevel::Error || level == core::LogLevel::Exception)
            lines_.emplace_back(text);
    });
}

ErrorLog::~ErrorLog() { core::Log::RemoveHook(hook_); }

bool ErrorLog::Contains(const std::string& part) const { return Count(part) > 0; }

int ErrorLog::Count(const std::string& part) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

} // namespace progress_test

#include "state/adventure.h"
#include "state/statistics.h"

#include <filesystem>

namespace progress_test {

PlaythroughTest::PlaythroughTest() {
    LoadFixture("progress.xml");
    Statistics::Reset();
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("marrowby_progress_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder);
    Adventure::SetDataFolder(folder.string());
    adventure = std::make_unique<Adventure>();
    // NewGame() starts without loading, which matters because the folder is not emptied first.
    adventure->NewGame();
}

PlaythroughTest::~PlaythroughTest() {
    // The game is destroyed before the statistics are reset, so it cannot touch them afterwards.
    adventure.reset();
    Statistics::Reset();
}

void PlaythroughTest::Tap(int count) { adventure->Collect("click", "", count); }

} // namespace progress_test
