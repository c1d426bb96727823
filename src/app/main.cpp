#include "app/game_app.h"
#include "app/options.h"

#include <fmt/format.h>

int main(int argc, char** argv) {
    app::Options options;
    if (auto exit = app::ParseOptions(argc, argv, options))
        return *exit;
    app::GameApp game;
    std::string error;
    if (!game.Start(options, error)) {
        fmt::print(stderr, "marrowby: {}\n", error);
        return 1;
    }
    return game.Run();
}
