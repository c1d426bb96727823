#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

/// RGBA pixels with straight alpha, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct AtlasSettings {
    std::string iconDir;   ///< the *.svg pictures and their list, icons.txt
    std::string outputDir; ///< receives atlas.png and atlas.txt, then atlas_2.png and so on
    std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    int padding = 2;
    int maxPage = 2048;
};

/// Draws every picture of the icon folder, packs them and writes the atlas pages with their indexes.
/// Returns the mistakes found (each with its file), none when the atlas was written.
std::vector<std::string> BuildAtlas(const AtlasSettings& settings);

/// The file names of a page's image and index.
std::string PageImageName(int page);
std::string PageIndexName(int page);

} // namespace pack
