#pragma once

#include "engine/render/graphics.h"

#include <memory>

namespace engine {

class Fonts;
class GlyphTexture;

/// World-space text set by the interface's text system: glyphs come from the fonts' atlas, drawn from the
/// GPU copy that `glyphs` keeps up to date.
class GlyphWorldText final : public WorldTextLayout {
public:
    GlyphWorldText(Fonts& fonts, std::shared_ptr<GlyphTexture> glyphs);

    /// Needs the GL context that draws the frame: it may upload the atlas.
    void Layout(std::string_view text, float size, const glm::vec4& colour, QuadBatchDraw& out) override;

private:
    Fonts& fonts_;
    std::shared_ptr<GlyphTexture> glyphs_;
};

} // namespace engine
