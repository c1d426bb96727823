#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class GlyphAtlas;
class GlyphTexture;
class SpriteAtlas;
class UiBatch;

/// Draws an interface batch with one draw call over the sprite and glyph atlases; needs a current
/// OpenGL ES 3 context from construction to destruction.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// False when the shaders could not be built (logged); Draw then does nothing.
    bool Ok() const;
    /// Draws glyphs from the given GPU copy of the glyph atlas, shared with the world's labels, rather
    /// than from one of its own.
    void ShareGlyphTexture(std::shared_ptr<GlyphTexture> glyphs);
    /// Puts the sprite atlas on the GPU now; a later Draw with the same atlas reads none of its pixels.
    void UploadSprites(const SpriteAtlas& sprites);
    /// Draws over whatever is in the framebuffer, into a viewport of `screenSize` pixels.
    void Draw(const UiBatch& batch, glm::ivec2 screenSize, const SpriteAtlas* sprites,
              const GlyphAtlas& glyphs);
    /// Draw calls made by the last Draw (one, or none for an empty batch).
    int LastDrawCalls() const { return lastDrawCalls_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int lastDrawCalls_ = 0;
};

} // namespace engine
