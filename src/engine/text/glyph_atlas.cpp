/*
 * Packs glyph bitmaps left to right onto shelves of one square RGBA image, opening a new shelf
 * when a row runs out of width and refusing a bitmap once the height is used up. A stored bitmap
 * raises the version, while Clear raises version and generation together, so that holders of older
 * rectangles can tell they are stale.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(static_cast<size_t>(size) * size * 4, 0) {
    // A white texel in the corner serves untextured quads drawn from this atlas.
    std::fill_n(pixels_.begin(), 4, uint8_t{255});
    shelfX_ = 1 + kPadding;
}

std::optional<AtlasRect> GlyphAtlas::Add(int w, int h, const uint8_t* rgba, int pitch) {
    if (w <= 0 || h <= 0 || w + kPadding > size_)
        return std::nullopt;
    // At size 2048 with the shelf at x 2000, a bitmap 60 wide would need 2061, so it opens the
    // next shelf at x 0.
    if (shelfX_ + w + kPadding > size_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > size_)
        return std::nullopt;
    AtlasRect rect{shelfX_, shelfY_, w, h};
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(rect.y + row) * size_ + rect.x) * 4],
                    rgba + static_cast<size_t>(row) * pitch, static_cast<size_t>(w) * 4);
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    ++version_;
    return rect;
}

void GlyphAtlas::Clear() {
    // Starts after the first four bytes, which hold the white texel.
    std::fill(pixels_.begin() + 4, pixels_.end(), uint8_t{0});
    shelfX_ = 1 + kPadding;
    shelfY_ = 0;
    shelfHeight_ = 0;
    ++version_;
    ++generation_;
}

} // namespace engine
