/*
 * Collects coloured, textured quads as vertices and indices until Clear empties both. Texture and
 * clip rectangle are stored on each vertex, so quads that differ in them can share a batch.
 */
#include "engine/widgets/ui_batch.h"

#include "core/numeric.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Red takes the lowest byte: (1, 0.5, 0, 1) becomes 0xFF0080FF.
uint32_t UiBatch::PackColour(glm::vec4 colour) {
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i) {
        const float channel = std::clamp(colour[i], 0.0f, 1.0f);
        packed |= static_cast<uint32_t>(core::SaturatingCast<uint8_t>(std::round(channel * 255.0f)))
                  << (8 * i);
    }
    return packed;
}

void UiBatch::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 colour,
                      UiTexture texture, glm::vec4 clip) {
    if (colour.a <= 0 || clip.z <= clip.x || clip.w <= clip.y)
        return;
    // Taken before the corners are added, so the indices point at this quad's own four. The
    // triangles share the diagonal from corner 0 to corner 2, so corners must run around the edge,
    // as CanvasCorners gives them.
    const auto base = static_cast<uint32_t>(vertices_.size());
    const uint32_t packed = PackColour(colour);
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i], uvs[i], packed, static_cast<float>(texture), clip});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(base + k);
}

void UiBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

} // namespace engine
