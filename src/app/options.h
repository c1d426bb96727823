#pragma once

#include <functional>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

/// Everything the game can be told on its command line or in a configuration file.
struct Options {
    std::string dataDir;
    int width = 540;
    int height = 1110;
    std::string analyticsUrl;
    std::string adsUrl;
    std::string adsDevUrl;
    std::string downloadUrl;
    std::string storeUrl;
    bool debug = false;
    bool verbose = false;
    bool silent = false;
    std::string contentDir;
    std::string startScene = "SplashScreen";
    std::string configFile;
    bool offscreen = false;
};

/// Parses the command line. Returns an exit code when the program should stop at once (--help, --version,
/// a bad option), having printed what to say. `addToolOptions`, when given, adds the options of a tool that
/// plays the game (the driver, the bench) to the same line, so that one --help lists them all.
std::optional<int> ParseOptions(int argc, char** argv, Options& options,
                                const std::function<void(CLI::App&)>& addToolOptions = {});

} // namespace app
