#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// Which texture a quad samples: the sprite atlas or the glyph atlas (whose corner texel is white).
enum class UiTexture : uint8_t { Sprites = 0, Glyphs = 1 };

/// One corner of an interface quad, in screen pixels with y up.
struct UiVertex {
    glm::vec2 position{0};
    glm::vec2 uv{0};
    uint32_t colour = 0xffffffff; ///< RGBA, one byte each, red in the lowest byte
    float texture = 0;
    glm::vec4 clip{0}; ///< min x, min y, max x, max y in pixels; fragments outside are dropped
};

/// Everything the interface draws in a frame, in drawing order, as one list of triangles.
class UiBatch {
public:
    /// A quad from four corners given counter-clockwise from the lower left, with their UVs.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 colour,
                 UiTexture texture, glm::vec4 clip);
    void Clear();

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    std::size_t QuadCount() const { return vertices_.size() / 4; }

    static uint32_t PackColour(glm::vec4 colour);

private:
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
