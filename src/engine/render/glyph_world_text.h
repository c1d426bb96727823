#pragma once

#include "engine/render/graphics.h"

#include <cstdint>

namespace engine {

class Fonts;

/// World-space text set by the interface's text system: glyphs come from the fonts' atlas, which this
/// keeps as a texture of its own and uploads again whenever new glyphs were packed in.
class GlyphWorldText final : public WorldTextLayout {
public:
    explicit GlyphWorldText(Fonts& fonts);
    ~GlyphWorldText() override;
    GlyphWorldText(const GlyphWorldText&) = delete;
    GlyphWorldText& operator=(const GlyphWorldText&) = delete;

    /// Needs the GL context that draws the frame: it may upload the atlas.
    void Layout(std::string_view text, float size, const glm::vec4& colour, QuadBatchDraw& out) override;

private:
    Fonts& fonts_;
    unsigned texture_ = 0;
    uint32_t uploadedVersion_ = 0;
};

} // namespace engine
