/*
 * Gives the table tests their common ground: it reads and edits the fixture documents, collects
 * logged errors, and loads the tables before each test and frees them afterwards. The tables are
 * global, so a document loaded within a test replaces what the following lines see.
 */
#pragma once

#include "core/log.h"
#include "core/safe_file.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace fixture {

inline std::string Folder() { return std::string(MARROWBY_TEST_DIR) + "/tables/fixtures"; }
inline std::string DataText() { return *core::ReadFile(Folder() + "/data.xml"); }
inline std::string LocalText() { return *core::ReadFile(Folder() + "/local.xml"); }

/// The fixture document with one section's rows replaced.
inline std::string WithSection(const std::string& document, const std::string& table,
                               const std::string& rows) {
    // The first alternative matches an empty section, the second a filled one. [^] also matches
    // line breaks, and the lazy *? stops at the first closing tag. A "$" in the rows would be read
    // as a regex replacement pattern.
    std::regex section("<" + table + "/>|<" + table + ">[^]*?</" + table + ">");
    return std::regex_replace(document, section, "<" + table + ">" + rows + "</" + table + ">",
                              std::regex_constants::format_first_only);
}

/// Collects the errors logged while it lives.
class ErrorLog {
public:
    ErrorLog() {
        // The hook holds a pointer to this object, so the destructor removes it and copying is
        // disabled.
        hook_ = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
            if (level == core::LogLevel::Error || level == core::LogLevel::Exception)
                lines.emplace_back(text);
        });
    }
    ~ErrorLog() { core::Log::RemoveHook(hook_); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;

private:
    int hook_;
};

/// Loads both fixture documents, post-processed, before each test.
class Tables : public ::testing::Test {
protected:
    void SetUp() override {
        data::init(Folder());
        local::init(Folder());
        // Runs last because it works on the loaded rows.
        Common::PostInitData();
    }
    void TearDown() override {
        data::free();
        local::free();
    }
};

} // namespace fixture
