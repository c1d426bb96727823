#pragma once

#include "engine/text/glyph_atlas.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A named picture in the sprite atlas: its pixels and the borders that stay unstretched in nine-slice.
struct Sprite {
    std::string name;
    AtlasRect rect;
    glm::vec4 border{0}; ///< left, bottom, right, top, in pixels
    glm::vec2 uvMin{0};  ///< lower-left corner
    glm::vec2 uvMax{0};  ///< upper-right corner

    glm::vec2 Size() const { return {rect.w, rect.h}; }
};

/// The interface's pictures, packed into one image, looked up by name.
///
/// The index beside the image has one sprite a line, `name x y width height [left bottom right top]`,
/// with x and y in pixels from the image's top-left corner and the optional nine-slice borders in
/// pixels; blank lines and lines starting with '#' are skipped.
class SpriteAtlas {
public:
    /// Reads a PNG and its index; nothing (logged with file and line) when either cannot be read.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& pngPath, const std::string& indexPath);
    /// An atlas of RGBA pixels already in memory, for code-made pictures.
    SpriteAtlas(int width, int height, std::vector<uint8_t> rgba);

    /// Adds a sprite; false when its rectangle leaves the image or the name is taken.
    bool AddSprite(std::string name, AtlasRect rect, glm::vec4 border = glm::vec4(0));
    /// The sprite of that name; nullptr (and an error in the log) when there is none, none for an empty name.
    const Sprite* Find(std::string_view name) const;
    bool Has(std::string_view name) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    /// Frees the pixels once the atlas is on the GPU for good; the sprites and the size stay.
    void DropPixels() { std::vector<uint8_t>().swap(pixels_); }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    std::map<std::string, Sprite, std::less<>> sprites_;
};

} // namespace engine
