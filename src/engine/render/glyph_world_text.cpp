#include "engine/render/glyph_world_text.h"

#include "engine/render/render_list.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"

#include <GLES3/gl3.h>

namespace engine {
namespace {

// Glyphs are drawn from this many pixels a line, sharp enough for a label that fills a good part of the
// screen, and scaled to the size the component asks for.
constexpr float kPixelsPerLine = 64.0f;

} // namespace

GlyphWorldText::GlyphWorldText(Fonts& fonts) : fonts_(fonts) {}

GlyphWorldText::~GlyphWorldText() {
    if (texture_)
        glDeleteTextures(1, &texture_);
}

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
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (atlas.Version() != uploadedVersion_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.Size(), atlas.Size(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
        uploadedVersion_ = atlas.Version();
    }

    out.texture = TextureRef{texture_};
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
