#include "engine/render/world_text_layout.h"

#include "engine/render/glyph_texture.h"
#include "engine/render/render_list.h"
#include "engine/render/renderer.h"
#include "engine/text/fonts.h"
#include "engine/text/rich_text.h"

namespace engine {

namespace {

/// Glyphs are made at this size and scaled to the label's world size.
constexpr int kPixelSize = 64;

class AtlasTextLayout final : public WorldTextLayout {
public:
    explicit AtlasTextLayout(std::shared_ptr<GlyphTexture> glyphs) : glyphs_(std::move(glyphs)) {}

    void Layout(std::string_view text, float size, const glm::vec4& colour, QuadBatchDraw& out) override {
        Fonts& fonts = Fonts::Shared();
        if (!fonts.Ok())
            return;
        const LineMetrics metrics = fonts.Metrics(kPixelSize, true);
        const float scale = metrics.lineHeight > 0 ? size / metrics.lineHeight : size / kPixelSize;
        std::vector<std::pair<const Glyph*, float>> placed;
        float pen = 0;
        for (char32_t c : DecodeUtf8(text)) {
            const Glyph* glyph = fonts.GetGlyph(c, kPixelSize, true);
            if (!glyph)
                continue;
            placed.emplace_back(glyph, pen);
            pen += glyph->advance;
        }
        // Glyphs made above may have grown the atlas; upload after them so that every rectangle is in it.
        const TextureRef texture = glyphs_->Upload(fonts.Atlas());
        const float atlas = static_cast<float>(fonts.Atlas().Size());
        const float baseline = (metrics.descender - metrics.ascender) * 0.5f;
        for (const auto& [glyph, x] : placed) {
            const AtlasRect& r = glyph->rect;
            if (r.w == 0 || r.h == 0)
                continue;
            TexturedQuad quad;
            const float left = x + glyph->left - pen * 0.5f;
            const float top = baseline + glyph->top;
            quad.min = glm::vec2(left, top - static_cast<float>(r.h)) * scale;
            quad.max = glm::vec2(left + static_cast<float>(r.w), top) * scale;
            // Atlas rows run downwards, and the drawing puts the larger v at the quad's bottom edge.
            quad.uvMin = glm::vec2(static_cast<float>(r.x), static_cast<float>(r.y)) / atlas;
            quad.uvMax = glm::vec2(static_cast<float>(r.x + r.w), static_cast<float>(r.y + r.h)) / atlas;
            quad.colour = glyph->colour ? glm::vec4(1, 1, 1, colour.a) : colour;
            out.quads.push_back(quad);
        }
        out.texture = texture;
        out.alphaOnly = false;
    }

private:
    std::shared_ptr<GlyphTexture> glyphs_;
};

} // namespace

std::shared_ptr<WorldTextLayout> MakeAtlasTextLayout(std::shared_ptr<GlyphTexture> glyphs) {
    return std::make_shared<AtlasTextLayout>(std::move(glyphs));
}

} // namespace engine
