#pragma once

#include "core/clock.h"
#include "state/adventure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace playthrough_test {

/// A playthrough on the small fixture documents, with its save file in a folder of its own and a wall
/// clock that moves only when told to. Taps are credited as the tap area credits them.
class Playthrough : public ::testing::Test {
protected:
    static constexpr int64_t kStartMs = 1'700'000'000'000;

    void SetUp() override;
    void TearDown() override;

    /// A new game as the boot makes one: load or new game, then the first location load.
    std::unique_ptr<Adventure> Start();
    /// The first location load and frame of a running playthrough.
    static void EnterLocation(Adventure& adventure, const std::string& location);

    void Advance(int64_t ms) { clock_->Advance(ms); }
    std::string SaveText() const;
    void WriteSave(const std::string& text) const;
    std::string Folder() const { return folder_; }
    bool Logged(const std::string& part) const;
    int CountLogged(const std::string& part) const;
    void ClearLog() { errors_.clear(); }

private:
    std::shared_ptr<core::ManualClock> clock_;
    std::string folder_;
    std::vector<std::string> errors_;
    int hook_ = -1;
    core::Subscription credit_;
};

} // namespace playthrough_test
