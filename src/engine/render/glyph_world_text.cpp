#include "engine/render/glyph_world_text.h"

#include "engine/render/glyph_texture.h"
#include "engine/render/render_list.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

// Glyphs are drawn from this many pixels a line, sharp enough for a label that fills a good part of the
// screen, and scaled to the size the component asks for.
constexpr float kPixelsPerLine = 64.0f;

} // namespace

GlyphWorldText::GlyphWorldText(Fonts& fonts, std::shared_ptr<GlyphTexture> glyphs)
    : fonts_(fonts), glyphs_(std::move(glyphs)) {}

void GlyphWorldText::Layout(std::string_view text, float size, const glm::vec4& colour, QuadBatchDraw& out) {
    if (!fonts_.Ok() || size <= 0.0f)
        return;
    TextStyle style;
    style.colour = colour;
    style.size = kPixelsPerLine;
    const RichText rich = ParseRichText(text, style);
    TextSettings settings;
    settings.horizontal = HorizontalAlign::Center;
    settings.vertical = VerticalAlign::Middle;
    settings.wrap = false;
    const glm::vec2 box = MeasureText(fonts_, rich, settings, 0);
    const TextLayout layout = LayoutText(fonts_, rich, settings, box);

    const GlyphAtlas& atlas = fonts_.Atlas();
    out.texture = glyphs_->Upload(atlas);
    const float scale = size / kPixelsPerLine;
    const glm::vec2 centre = box * 0.5f;
    const float atlasSize = static_cast<float>(atlas.Size());
    for (const PlacedGlyph& glyph : layout.glyphs) {
        TexturedQuad quad;
        quad.min = (glyph.min - centre) * scale;
        quad.max = (glyph.max - centre) * scale;
        quad.uvMin = {glyph.rect.x / atlasSize, glyph.rect.y / atlasSize};
        quad.uvMax = {(glyph.rect.x + glyph.rect.w) / atlasSize, (glyph.rect.y + glyph.rect.h) / atlasSize};
        quad.colour = glyph.colour;
        out.quads.push_back(quad);
    }
}

} // namespace engine
