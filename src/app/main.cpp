#include "app/game_app.h"
#include "app/options.h"
#include "core/random.h"

#include <fmt/format.h>

#include <random>

int main(int argc, char** argv) {
    app::Options options;
    if (auto exit = app::ParseOptions(argc, argv, options))
        return *exit;
    // Each installation and each session draws its own numbers; only the driver repeats a seed.
    core::Random::Seed(std::random_device{}());
    app::GameApp game;
    std::string error;
    if (!game.Start(options, error)) {
        fmt::print(stderr, "marrowby: {}\n", error);
        return 1;
    }
    return game.Run();
}
