#pragma once

#include "app/options.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
class World;
} // namespace engine
namespace platform {
class DataFolder;
class Window;
struct InputEvent;
} // namespace platform

namespace app {

class GameStart;
class GameView;

/// The running game: its data folder, window, world and the frame loop that ties them together.
/// The game binary runs the loop; the driver calls Frame itself on a virtual clock.
class GameApp {
public:
    GameApp();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Opens everything and loads the first scene; on failure returns false with one line in `error`.
    bool Start(const Options& options, std::string& error);
    /// Runs frames until the window closes, pausing while it is minimised. Returns the exit code.
    int Run();
    /// One frame with the given input events.
    void Frame(const std::vector<platform::InputEvent>& events);
    /// Runs frames without drawing them while off.
    void SetDrawing(bool on);
    /// Pauses or resumes the app as minimising and restoring the window do.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    /// Loses focus, pauses and lets everything write what it keeps: what closing the window does.
    void Close();
    bool IsClosed() const { return closed_; }

    /// Registers further components before the first scene loads (test scenes bring their own).
    void SetExtraComponents(std::function<void(engine::ComponentRegistry&)> add) { extra_ = std::move(add); }
    /// Gives the app the text of the current playthrough in the save file's form.
    void SetPlaythroughText(std::function<std::string()> text) { playthrough_ = std::move(text); }
    /// The playthrough as the save file would hold it; nothing while no playthrough is running.
    std::optional<std::string> PlaythroughText() const;

    engine::World& World() { return *world_; }
    platform::Window& Window() { return *window_; }
    const Options& GetOptions() const { return options_; }

private:
    void Feed(const platform::InputEvent& event);

    Options options_;
    std::unique_ptr<platform::DataFolder> data_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<GameStart> start_;
    std::unique_ptr<GameView> view_;
    std::function<void(engine::ComponentRegistry&)> extra_;
    std::function<std::string()> playthrough_;
    bool paused_ = false;
    bool closed_ = false;
};

/// Registers every component that scene files may name.
void RegisterComponents(engine::World& world);

/// A game binary's whole run: reads the options, seeds the random source afresh, starts the game with the
/// further components of `extra`, if any, and runs it. Returns the process's exit code.
int RunGameProcess(int argc, char** argv, std::function<void(engine::ComponentRegistry&)> extra = {});

} // namespace app
