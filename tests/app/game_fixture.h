#pragma once

#include "app/game_app.h"
#include "core/clock.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace app {

/// The whole game offscreen on the shipped content, with a data folder of its own, a virtual clock and a
/// record of what it logs; each start is a new run of the process.
class GameTest : public ::testing::Test {
protected:
    static constexpr int64_t kFrameMs = 28;

    void SetUp() override;
    void TearDown() override;

    /// Starts the game anew with `options`, after closing a running one without a word.
    void Start();
    void Frame(const std::vector<platform::InputEvent>& events = {});
    /// Runs frames until the condition holds, at most for the given seconds of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 120);
    void RunFor(double seconds);
    engine::Object* Find(const std::string& name);
    /// A press and release in the middle of the object, through the window's input like a finger.
    void Tap(const std::string& name);
    /// The errors logged so far, for a failure's message.
    std::string Errors() const;
    bool Logged(const std::string& text) const;

    std::shared_ptr<core::ManualClock> clock;
    std::string folder;
    Options options;
    std::unique_ptr<GameApp> game;
    /// Whether the privacy window has shown since the last start.
    bool privacyShown = false;
    std::vector<std::string> errors;
    std::vector<std::string> lines;

private:
    int hook_ = 0;
};

} // namespace app
