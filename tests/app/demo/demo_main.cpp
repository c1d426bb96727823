// The game in its real window with the engine's test scene's components known, for runs under a display.
#include "app/game_app.h"
#include "app/options.h"
#include "demo_components.h"

#include <fmt/format.h>

int main(int argc, char** argv) {
    app::Options options;
    if (auto exit = app::ParseOptions(argc, argv, options))
        return *exit;
    app::GameApp game;
    game.SetExtraComponents(demo::RegisterComponents);
    std::string error;
    if (!game.Start(options, error)) {
        fmt::print(stderr, "marrowby: {}\n", error);
        return 1;
    }
    return game.Run();
}
