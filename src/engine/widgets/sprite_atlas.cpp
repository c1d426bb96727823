/*
 * Keeps named rectangles of one RGBA image with their texture coordinates and nine-slice borders.
 * Load decodes the image, builds the atlas from its pixels and then feeds each index line through
 * AddSprite, the same check that code-made atlases pass. One bad line makes the whole load fail,
 * so a caller gets a complete atlas or null.
 */
#include "engine/widgets/sprite_atlas.h"

#include "core/log.h"
#include "core/safe_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <sstream>

namespace engine {

SpriteAtlas::SpriteAtlas(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    // Pads short data with transparent black and cuts long data, so the buffer matches the image
    // size exactly.
    pixels_.resize(static_cast<size_t>(width) * height * 4, 0);
}

// Opposite borders may meet but not overlap: a left and a right of 8 need a width of at least 16.
// A rectangle that passes has a positive size within the image, so the divisions below never
// divide by zero.
bool SpriteAtlas::AddSprite(std::string name, AtlasRect rect, glm::vec4 border) {
    if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > width_ ||
        rect.y + rect.h > height_ || border.x + border.z > static_cast<float>(rect.w) ||
        border.y + border.w > static_cast<float>(rect.h) || sprites_.contains(name))
        return false;
    Sprite sprite{name, rect, border, {}, {}};
    // Texture rows go up from the image's top row, so the sprite's lower edge has the larger v.
    sprite.uvMin = {static_cast<float>(rect.x) / width_, static_cast<float>(rect.y + rect.h) / height_};
    sprite.uvMax = {static_cast<float>(rect.x + rect.w) / width_, static_cast<float>(rect.y) / height_};
    sprites_.emplace(std::move(name), std::move(sprite));
    return true;
}

// An empty name gives null without a log line, unlike an unknown one. Map entries don't move when
// others are added, so the pointer holds for as long as the atlas does.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    if (name.empty())
        return nullptr;
    if (auto it = sprites_.find(name); it != sprites_.end())
        return &it->second;
    core::Log::Error("No sprite named {}", name);
    return nullptr;
}

bool SpriteAtlas::Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& pngPath, const std::string& indexPath) {
    auto index = core::ReadFile(indexPath);
    if (!index) {
        core::Log::Error("{}: cannot read the sprite index", indexPath);
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(pngPath.c_str());
    if (!loaded) {
        core::Log::Error("{}: cannot read the atlas image: {}", pngPath, IMG_GetError());
        return nullptr;
    }
    // On a little-endian machine this format puts the bytes in memory as red, green, blue, alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // Freed before the check so that success and failure both release it.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        core::Log::Error("{}: cannot convert the atlas image", pngPath);
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may be larger than its width times four, while
    // the atlas holds rows without gaps.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    auto atlas = std::make_shared<SpriteAtlas>(rgba->w, rgba->h, std::move(pixels));
    // The pixels are copied by now, so the early returns below have no surface to release.
    SDL_FreeSurface(rgba);

    std::istringstream lines(*index);
    std::string line;
    // Skipped lines count too, so the number in an error is the line's place in the index.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream fields(line);
        std::string name;
        if (!(fields >> name) || name.front() == '#')
            continue;
        AtlasRect rect;
        glm::vec4 border(0);
        if (!(fields >> rect.x >> rect.y >> rect.w >> rect.h)) {
            core::Log::Error("{}:{}: expected `name x y width height`", indexPath, number);
            return nullptr;
        }
        // The border is optional as a whole: with no first number it stays zero, but once that is
        // read the other three must follow.
        if (fields >> border.x && !(fields >> border.y >> border.z >> border.w)) {
            core::Log::Error("{}:{}: a border needs left, bottom, right and top", indexPath, number);
            return nullptr;
        }
        if (!atlas->AddSprite(name, rect, border)) {
            core::Log::Error("{}:{}: sprite {} is repeated or does not fit the image", indexPath, number,
                             name);
            return nullptr;
        }
    }
    return atlas;
}

} // namespace engine
