#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

/// A pixel rectangle inside an atlas texture, x right and y down from the image's first row.
struct AtlasRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// A square RGBA image that glyph bitmaps are packed into, shelf by shelf, and uploaded when it changes.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 2048);

    /// Copies an RGBA bitmap (rows of `pitch` bytes) in; nothing when the atlas is full.
    std::optional<AtlasRect> Add(int w, int h, const uint8_t* rgba, int pitch);
    /// Empties the atlas; every rectangle handed out before is then invalid.
    void Clear();

    int Size() const { return size_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    /// Grows by one with each change, so that a renderer knows when to upload again.
    uint32_t Version() const { return version_; }
    /// Grows by one with each Clear; a layout made under an older value points at lost glyphs.
    uint32_t Generation() const { return generation_; }

private:
    static constexpr int kPadding = 1;

    int size_;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint32_t version_ = 1;
    uint32_t generation_ = 0;
};

} // namespace engine
