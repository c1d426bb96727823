// The pack step: bakes the interface's atlas and renders the game's sounds into the build folder.
#include "atlas_builder.h"
#include "sound_file.h"

#include "core/safe_file.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

int Report(const std::vector<std::string>& errors) {
    for (const std::string& error : errors)
        fmt::print(stderr, "{}\n", error);
    return errors.empty() ? 0 : 1;
}

// Works in two stages: the files are all read and checked first, and rendering starts only when
// none had a mistake, so a faulty description leaves the output folder untouched. Mistakes while
// rendering are gathered per sound and do not keep the other sounds from being written.
std::vector<std::string> BakeSounds(const std::string& soundDir, const std::string& outputDir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(soundDir, ec))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    // A folder that cannot be opened looks like an empty one to the loop. Without this check no id
    // would be known and the clean-up at the end would delete the WAV files.
    if (ec)
        return {fmt::format("{}: cannot be listed", soundDir)};
    // Directory order is unspecified; sorting keeps the messages, and the file blamed for a
    // repeated id, the same from run to run.
    std::sort(files.begin(), files.end());

    std::vector<std::string> errors;
    std::vector<pack::Sound> sounds;
    std::set<std::string> ids;
    for (const fs::path& file : files) {
        pack::SoundFile read = pack::ReadSoundFile(file.string());
        errors.insert(errors.end(), read.errors.begin(), read.errors.end());
        for (pack::Sound& sound : read.sounds) {
            // ReadSoundFile has already refused an id repeated within one file, so a clash here is
            // between two files.
            if (!ids.insert(sound.id).second)
                errors.push_back(
                    fmt::format("{}: sound {} is also described in another file", file.string(), sound.id));
            sounds.push_back(std::move(sound));
        }
    }
    if (!errors.empty())
        return errors;

    fs::create_directories(outputDir, ec);
    for (const pack::Sound& sound : sounds) {
        const std::vector<float> samples = pack::Render(sound);
        // EncodeWav clamps samples to the range -1 to 1, so a louder sound is refused here instead
        // of being clipped.
        if (float peak = pack::Peak(samples); peak >= 1.0f) {
            errors.push_back(
                fmt::format("sound {} is too loud: it peaks at {:.2f}; lower its volume", sound.id, peak));
            continue;
        }
        const std::string path = (fs::path(outputDir) / (sound.id + ".wav")).string();
        if (!core::WriteFileSafely(path, pack::EncodeWav(samples)))
            errors.push_back(fmt::format("{}: cannot be written", path));
    }
    // A renamed sound would otherwise leave its old file behind for the game to find.
    for (const auto& entry : fs::directory_iterator(outputDir, ec))
        if (entry.path().extension() == ".wav" && !ids.contains(entry.path().stem().string()))
            fs::remove(entry.path(), ec);
    return errors;
}

int Run(int argc, char** argv) {
    CLI::App app{"Bakes the interface atlas and renders the sounds"};
    // Exactly one subcommand must be given, which is why not being atlas is enough to mean sounds
    // further down.
    app.require_subcommand(1);

    pack::AtlasSettings atlas;
    auto* atlasCommand = app.add_subcommand("atlas", "packs the icon pictures into atlas pages");
    atlasCommand->add_option("--icons", atlas.iconDir, "folder of *.svg and icons.txt")->required();
    atlasCommand->add_option("--out", atlas.outputDir, "folder for atlas.png and atlas.txt")->required();
    // Optional settings keep the defaults of AtlasSettings when they are not given.
    atlasCommand->add_option("--emoji-font", atlas.emojiFont, "colour emoji font");
    atlasCommand->add_option("--max-page", atlas.maxPage, "largest page side in pixels");

    std::string soundDir, soundOut;
    auto* soundCommand = app.add_subcommand("sounds", "renders the sound files into WAV files");
    soundCommand->add_option("--sounds", soundDir, "folder of *.xml sound files")->required();
    soundCommand->add_option("--out", soundOut, "folder for the WAV files")->required();

    // Returns from Run with CLI11's own exit code on a parse error or a call for help.
    CLI11_PARSE(app, argc, argv);
    if (*atlasCommand)
        return Report(pack::BuildAtlas(atlas));
    return Report(BakeSounds(soundDir, soundOut));
}

} // namespace

int main(int argc, char** argv) {
    // Turns exceptions, such as a filesystem error while a folder is being walked, into a message
    // and exit code 1.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        fmt::print(stderr, "marrowby-pack: {}\n", e.what());
        return 1;
    }
}
