/*
 * Turns the command line, and a configuration file when --config names one, into Options. Most
 * options are bound straight to their fields, so a value already in the struct stands unless
 * another is given. The window size travels as text and is split and checked after parsing, and
 * folders still empty are filled in last.
 */
#include "app/options.h"

#include "platform/data_folder.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#ifndef MARROWBY_DEFAULT_CONTENT_DIR
#define MARROWBY_DEFAULT_CONTENT_DIR "content"
#endif
#ifndef MARROWBY_VERSION
#define MARROWBY_VERSION "0.1.0"
#endif

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& options,
                                const std::function<void(CLI::App&)>& addToolOptions) {
    CLI::App cli{"Marrowby: open shops, tap customers, grow a city, abdicate for angels.", "marrowby"};
    cli.set_config("--config", "", "Read options from a TOML or INI file");
    cli.set_version_flag("--version", MARROWBY_VERSION);
    // Built from the struct's own numbers, so without --size the text parses back to the same
    // width and height.
    std::string size = fmt::format("{}x{}", options.width, options.height);
    // default_str sets only what --help shows. The field itself stays empty and gets its path
    // after parsing.
    cli.add_option("--data-dir", options.dataDir, "Folder for the save and settings")
        ->default_str(platform::DataFolder::DefaultPath());
    cli.add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT")->capture_default_str();
    cli.add_option("--analytics-url", options.analyticsUrl,
                   "Analytics server address (unset: nothing is sent)");
    cli.add_option("--ads-url", options.adsUrl, "Ad configuration server address (unset: none is asked)");
    cli.add_option("--ads-dev-url", options.adsDevUrl, "Development ad configuration address");
    cli.add_option("--download-url", options.downloadUrl, "Where the extra locations are downloaded from");
    cli.add_option("--store-url", options.storeUrl, "The game's store page, for the rate-us window");
    cli.add_flag("--debug", options.debug, "Show the developer panels");
    cli.add_flag("--verbose", options.verbose, "Print informational messages too");
    cli.add_flag("--silent", options.silent, "Play no sound");
    cli.add_option("--content-dir", options.contentDir, "Folder of the game's content")
        ->default_str(MARROWBY_DEFAULT_CONTENT_DIR);
    cli.add_option("--scene", options.startScene, "Scene to start from")->capture_default_str();
    if (addToolOptions)
        addToolOptions(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the message and gives 0 for --help and --version, or a non-zero code for a bad
        // option.
        return cli.exit(e);
    }
    int w = 0, h = 0;
    char x = 0;
    // "540x1110" reads as 540, x and 1110, while "540x" yields only two fields and is refused.
    // Each side may be 64 to 8192, both included.
    if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
        w > 8192 || h > 8192) {
        fmt::print(stderr, "--size must be WIDTHxHEIGHT, such as 540x1110\n");
        return 2;
    }
    options.width = w;
    options.height = h;
    if (options.dataDir.empty())
        options.dataDir = platform::DataFolder::DefaultPath();
    if (options.contentDir.empty())
        options.contentDir = MARROWBY_DEFAULT_CONTENT_DIR;
    return std::nullopt;
}

} // namespace app
