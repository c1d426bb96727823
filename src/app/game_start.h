#pragma once

#include "app/options.h"

#include <memory>
#include <optional>
#include <string>

class Adventure;
namespace engine {
class World;
}

namespace app {

/// The game from its tables to its first playable frame: reads the design tables and the save, loads the
/// main scene and through it the current location, and keeps the save when the app pauses or closes.
class GameStart {
public:
    GameStart(engine::World& world, const Options& options);
    ~GameStart();
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    /// Loads tables and save and asks for the first scene; false with one line in `error` when the content
    /// cannot be read.
    bool Begin(std::string& error);
    Adventure* GetAdventure() const;
    /// The running playthrough as the save file would hold it now, one line; nothing without a playthrough.
    std::optional<std::string> PlaythroughText() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace app
