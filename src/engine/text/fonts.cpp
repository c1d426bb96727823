/*
 * Turns characters into glyph images in a shared atlas, using FreeType, and remembers the results.
 * GetGlyph looks in the cache first; on a miss Rasterise draws the glyph from a text face, or from
 * the emoji face when the text face lacks it, and Pack places the texels. When the atlas fills up,
 * Pack empties both atlas and cache, so a Glyph pointer is good only until a later GetGlyph call
 * triggers that. The faces are shared between sizes, so the pixel size is set on a text face
 * before each use.
 */
#include "engine/text/fonts.h"

#include "core/log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// The colour emoji face carries one bitmap strike of this size; glyphs are scaled from it.
constexpr int kEmojiStrikeWidth = 136;
constexpr int kEmojiStrikeHeight = 128;

// Packs the request into one number: codepoint in the top 32 bits, size in the next 16, outline in
// 15, bold in the lowest. Character 65 at size 24, bold, with outline 2 gives 65 in the high half
// and 0x00180005 in the low half. Larger sizes or outlines are masked and would share a key.
uint64_t GlyphKey(char32_t codepoint, int pixelSize, bool bold, int outline) {
    return (static_cast<uint64_t>(codepoint) << 32) | (static_cast<uint64_t>(pixelSize & 0xffff) << 16) |
           (static_cast<uint64_t>(outline & 0x7fff) << 1) | (bold ? 1u : 0u);
}

// Box-filters a premultiplied BGRA bitmap to a straight-alpha RGBA one of the given size.
std::vector<uint8_t> ScaleBgra(const FT_Bitmap& src, int w, int h) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
    const int sw = static_cast<int>(src.width);
    const int sh = static_cast<int>(src.rows);
    for (int y = 0; y < h; ++y) {
        const int y0 = y * sh / h;
        // Each output row covers at least one source row, even when enlarging. Going from 128 rows
        // to 32, row 1 averages source rows 4 to 7; going to 256, rows 0 and 1 both read source
        // row 0.
        const int y1 = std::max(y0 + 1, (y + 1) * sh / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * sw / w;
            const int x1 = std::max(x0 + 1, (x + 1) * sw / w);
            float b = 0, g = 0, r = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    // Rows are stepped by pitch, because FreeType may pad them beyond the visible
                    // width.
                    const uint8_t* p = src.buffer + static_cast<std::ptrdiff_t>(sy) * src.pitch +
                                       static_cast<std::ptrdiff_t>(sx) * 4;
                    b += p[0];
                    g += p[1];
                    r += p[2];
                    a += p[3];
                }
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            // Dividing summed colour by summed alpha undoes the premultiplication: a red of 128 at
            // alpha 128 becomes 255. Fully transparent boxes are left at zero, which avoids
            // dividing by zero.
            if (a > 0) {
                o[0] = static_cast<uint8_t>(std::min(255.0f, r * 255.0f / a));
                o[1] = static_cast<uint8_t>(std::min(255.0f, g * 255.0f / a));
                o[2] = static_cast<uint8_t>(std::min(255.0f, b * 255.0f / a));
                o[3] = static_cast<uint8_t>(a / static_cast<float>((y1 - y0) * (x1 - x0)));
            }
        }
    }
    return out;
}

// A coverage bitmap becomes white texels whose alpha is the coverage, so that text and
// colour emoji share one texture format and one shader path.
std::vector<uint8_t> CoverageToRgba(const FT_Bitmap& src) {
    const int w = static_cast<int>(src.width);
    const int h = static_cast<int>(src.rows);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[(static_cast<size_t>(y) * w + x) * 4 + 3] = src.buffer[y * src.pitch + x];
    return out;
}

// Only an exact match of width and height counts. The strike stays selected on the face, so
// RasteriseEmoji can load glyphs without setting a size.
bool SelectEmojiStrike(FT_Face face) {
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (face->available_sizes[i].width == kEmojiStrikeWidth &&
            face->available_sizes[i].height == kEmojiStrikeHeight)
            return FT_Select_Size(face, i) == 0;
    return false;
}

} // namespace

struct Fonts::Impl {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
    FT_Face emoji = nullptr;
    FT_Stroker stroker = nullptr;
    GlyphAtlas atlas;
    std::unordered_map<uint64_t, Glyph> glyphs;

    FT_Face Open(const std::string& path) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            core::Log::Error("Cannot open font {}", path);
            return nullptr;
        }
        return face;
    }

    // Falls back to the regular face when the bold one could not be opened; the result is null if
    // neither is there.
    FT_Face TextFace(bool wantBold) const { return wantBold && bold ? bold : regular; }

    std::optional<Glyph> Rasterise(char32_t codepoint, int pixelSize, bool wantBold, int outline);
    std::optional<Glyph> RasteriseEmoji(FT_UInt index, int pixelSize);
    std::optional<Glyph> Pack(const Glyph& metrics, int w, int h, const std::vector<uint8_t>& rgba);
};

// Each font may fail on its own. Without the bold or emoji face text still works, and Ok depends
// on the regular face alone.
Fonts::Fonts(const FontFiles& files) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        core::Log::Error("Cannot start the font library");
        return;
    }
    impl_->regular = impl_->Open(files.regular);
    impl_->bold = impl_->Open(files.bold);
    impl_->emoji = impl_->Open(files.emoji);
    if (impl_->emoji && !SelectEmojiStrike(impl_->emoji)) {
        core::Log::Warning("The emoji font has no {}x{} strike", kEmojiStrikeWidth, kEmojiStrikeHeight);
        FT_Done_Face(impl_->emoji);
        impl_->emoji = nullptr;
    }
    FT_Stroker_New(impl_->library, &impl_->stroker);
}

// The stroker and faces belong to the library, so they must be released before it.
Fonts::~Fonts() {
    if (impl_->stroker)
        FT_Stroker_Done(impl_->stroker);
    for (FT_Face face : {impl_->regular, impl_->bold, impl_->emoji})
        if (face)
            FT_Done_Face(face);
    if (impl_->library)
        FT_Done_FreeType(impl_->library);
}

Fonts& Fonts::Shared() {
    static Fonts fonts;
    return fonts;
}

bool Fonts::Ok() const { return impl_->regular != nullptr; }

GlyphAtlas& Fonts::Atlas() { return impl_->atlas; }

// Puts the texels in the atlas and returns the metrics with their place filled in. A glyph without
// pixels, such as a space, takes no room and keeps just its metrics. The result is empty if the
// image doesn't fit even in a cleared atlas.
std::optional<Glyph> Fonts::Impl::Pack(const Glyph& metrics, int w, int h, const std::vector<uint8_t>& rgba) {
    Glyph glyph = metrics;
    if (w == 0 || h == 0)
        return glyph;
    auto rect = atlas.Add(w, h, rgba.data(), w * 4);
    if (!rect) {
        // A full atlas starts over; labels lay out again when they see the glyph cache emptied.
        core::Log::Warning("The glyph atlas is full; starting it over");
        // Cached glyphs hold rectangles in the old atlas, so both must be emptied together. This
        // also invalidates the pointers GetGlyph has returned so far.
        glyphs.clear();
        atlas.Clear();
        rect = atlas.Add(w, h, rgba.data(), w * 4);
        if (!rect)
            return std::nullopt;
    }
    glyph.rect = *rect;
    return glyph;
}

std::optional<Glyph> Fonts::Impl::RasteriseEmoji(FT_UInt index, int pixelSize) {
    if (FT_Load_Glyph(emoji, index, FT_LOAD_COLOR) != 0)
        return std::nullopt;
    FT_GlyphSlot slot = emoji->glyph;
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        return std::nullopt;
    // The strike has one fixed size, so image and metrics are scaled alike. With a y_ppem of 128
    // and a pixel size of 32 the scale is 0.25, and a 136x128 bitmap becomes 34x32.
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(emoji->size->metrics.y_ppem);
    const int w = std::max(1, static_cast<int>(std::lround(slot->bitmap.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(slot->bitmap.rows * scale)));
    Glyph metrics;
    metrics.left = static_cast<float>(slot->bitmap_left) * scale;
    metrics.top = static_cast<float>(slot->bitmap_top) * scale;
    metrics.advance = static_cast<float>(slot->advance.x) / 64.0f * scale;
    metrics.colour = true;
    return Pack(metrics, w, h, ScaleBgra(slot->bitmap, w, h));
}

std::optional<Glyph> Fonts::Impl::Rasterise(char32_t codepoint, int pixelSize, bool wantBold, int outline) {
    FT_Face face = TextFace(wantBold);
    if (!face)
        return std::nullopt;
    // Index 0 means the face has no such character. If the emoji face lacks it too, index 0 is
    // drawn anyway, which gives the font's missing-glyph shape.
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (index == 0 && emoji) {
        if (FT_UInt emojiIndex = FT_Get_Char_Index(emoji, codepoint); emojiIndex != 0) {
            // An outline around a colour emoji would hide it; the emoji stands alone.
            if (outline > 0)
                return Glyph{};
            return RasteriseEmoji(emojiIndex, pixelSize);
        }
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        return std::nullopt;
    Glyph metrics;
    // FreeType gives advances in 1/64 pixel. It is read before stroking, so outlined and plain
    // text are spaced alike.
    metrics.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0)
        return std::nullopt;
    if (outline > 0 && stroker) {
        // The radius is also in 1/64 pixel: an outline of 2 becomes 128. StrokeBorder then
        // replaces the glyph with its outer border, freeing the former one.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
    }
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        // On success the conversion frees the outline glyph and puts the bitmap in its place; on
        // failure the glyph is still ours to free.
        FT_Done_Glyph(glyph);
        return std::nullopt;
    }
    auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
    metrics.left = static_cast<float>(bitmap->left);
    metrics.top = static_cast<float>(bitmap->top);
    const int w = static_cast<int>(bitmap->bitmap.width);
    const int h = static_cast<int>(bitmap->bitmap.rows);
    auto packed = Pack(metrics, w, h, CoverageToRgba(bitmap->bitmap));
    FT_Done_Glyph(glyph);
    return packed;
}

const Glyph* Fonts::GetGlyph(char32_t codepoint, int pixelSize, bool bold, int outline) {
    if (!Ok() || pixelSize <= 0)
        return nullptr;
    const uint64_t key = GlyphKey(codepoint, pixelSize, bold, outline);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end())
        return &it->second;
    auto glyph = impl_->Rasterise(codepoint, pixelSize, bold, outline);
    if (!glyph)
        return nullptr;
    // Inserted after Rasterise has returned, because Rasterise may clear the cache. Failures are
    // not stored, so a failing glyph is tried again at the next call.
    return &impl_->glyphs.emplace(key, *glyph).first->second;
}

LineMetrics Fonts::Metrics(int pixelSize, bool bold) {
    FT_Face face = impl_->TextFace(bold);
    if (!face || pixelSize <= 0)
        return {};
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    const auto& m = face->size->metrics;
    // FreeType's descender is negative below the baseline, so it is negated to give a positive
    // depth: -320 becomes 5 pixels.
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

} // namespace engine
