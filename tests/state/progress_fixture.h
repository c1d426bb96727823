#pragma once

#include "core/clock.h"
#include "core/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace progress_test {

/// Loads a fixture document of tests/state/fixtures/: sections it leaves out are added empty, and settings
/// sections it leaves out get every setting at 0, so a fixture holds only the rows its tests are about.
void LoadFixture(const std::string& fileName);

/// A wall clock the test moves by hand, installed for the test's life.
class TestClock {
public:
    explicit TestClock(int64_t startMs, int localOffsetMinutes = 0);
    ~TestClock();
    core::ManualClock& operator*() { return *clock_; }
    core::ManualClock* operator->() { return clock_.get(); }

private:
    std::shared_ptr<core::ManualClock> clock_;
};

/// The error lines logged while it lives.
class ErrorLog {
public:
    ErrorLog();
    ~ErrorLog();
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& part) const;
    int Count(const std::string& part) const;

private:
    int hook_;
    std::vector<std::string> lines_;
};

} // namespace progress_test

class Adventure;

namespace progress_test {

/// A new playthrough on the progress fixture, saving into a folder of its own, at a fixed wall-clock time.
class PlaythroughTest : public ::testing::Test {
protected:
    static constexpr int64_t startMs = 1704844800000;

    PlaythroughTest();
    ~PlaythroughTest() override;

    /// Counts `count` taps on the city.
    void Tap(int count = 1);

    TestClock clock{startMs};
    std::unique_ptr<Adventure> adventure;
};

} // namespace progress_test
