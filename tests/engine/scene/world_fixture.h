/*
 * Gives each test a fresh world on a hand-moved clock, with the engine's log hooked so that errors
 * pile up in a list the test can inspect. Time moves only when a test runs frames.
 */
#pragma once

#include "core/clock.h"
#include "core/log.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

/// A world on a virtual clock that records every error the engine logs.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        core::Clock::Install(clock_);
        core::Log::Reset();
        hook_ = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
            if (level >= core::LogLevel::Error)
                errors.emplace_back(text);
        });
        world = std::make_unique<World>();
    }
    ~WorldTest() override {
        // The world goes first, while the hook and the clock are still in place, so errors logged
        // during its teardown are still recorded.
        world.reset();
        core::Log::RemoveHook(hook_);
        core::Clock::Install(nullptr);
    }

    /// Moves the clock on and runs one frame.
    void Frame(double seconds = 0.02) {
        // Whole milliseconds: 1 / 60.0 becomes 17 ms.
        clock_->Advance(std::llround(seconds * 1000.0));
        world->Frame();
    }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    std::shared_ptr<core::ManualClock> clock_ = std::make_shared<core::ManualClock>(1'700'000'000'000);
    std::unique_ptr<World> world;
    std::vector<std::string> errors;
    int hook_ = 0;
};

} // namespace engine::testing
