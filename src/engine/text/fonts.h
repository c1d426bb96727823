#pragma once

#include "engine/text/glyph_atlas.h"

#include <memory>
#include <string>

namespace engine {

/// Where the text faces live; the defaults are the system's packaged fonts.
struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
    std::string bold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

/// One rasterised glyph: its place in the atlas and its metrics in pixels at the size it was made for.
struct Glyph {
    AtlasRect rect;
    float left = 0;    ///< from the pen to the bitmap's left edge
    float top = 0;     ///< from the baseline up to the bitmap's top edge
    float advance = 0; ///< pen movement after the glyph
    bool colour = false;
};

/// Vertical metrics of a face at one pixel size.
struct LineMetrics {
    float ascender = 0;
    float descender = 0; ///< below the baseline, positive
    float lineHeight = 0;
};

/// The text and emoji faces with one cache of glyphs packed into one atlas.
class Fonts {
public:
    explicit Fonts(const FontFiles& files = {});
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The fonts the interface draws with, opened on first use.
    static Fonts& Shared();

    /// False when the text face could not be opened (logged); glyph lookups then give nothing.
    bool Ok() const;

    /// The glyph of a code point at a pixel size, grown by an outline of `outline` pixels when
    /// that is above 0. A code point the text face lacks comes from the emoji face; one that
    /// neither has comes out as the text face's missing-glyph box.
    const Glyph* GetGlyph(char32_t codepoint, int pixelSize, bool bold, int outline = 0);
    LineMetrics Metrics(int pixelSize, bool bold);

    GlyphAtlas& Atlas();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
