#pragma once

#include "engine/render/render_list.h"

#include <cstdint>

namespace engine {

class GlyphAtlas;

/// The GPU copy of a glyph atlas, brought up to date in place as glyphs are added. The interface and the
/// world's labels draw from one, so that the atlas, a large picture, is held by the driver once.
class GlyphTexture {
public:
    GlyphTexture() = default;
    ~GlyphTexture();
    GlyphTexture(const GlyphTexture&) = delete;
    GlyphTexture& operator=(const GlyphTexture&) = delete;

    /// The texture showing `atlas` as it is now; needs the GL context that draws the frame.
    TextureRef Upload(const GlyphAtlas& atlas);

private:
    unsigned id_ = 0;
    int side_ = 0;
    const GlyphAtlas* atlas_ = nullptr;
    uint32_t version_ = 0;
};

} // namespace engine
