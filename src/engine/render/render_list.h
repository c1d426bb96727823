#pragma once

#include "engine/render/mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class GpuMesh;

/// Warm sun and cool shade: the light of a whole scene.
struct Lighting {
    /// Unit vector pointing towards the sun.
    glm::vec3 towardsSun = glm::normalize(glm::vec3(-0.45f, 1.0f, -0.35f));
    glm::vec3 sunColour{0.92f, 0.78f, 0.58f};
    /// The light from the sky on faces turned up, and from the ground on faces turned down.
    glm::vec3 skyColour{0.66f, 0.72f, 0.88f};
    glm::vec3 groundColour{0.42f, 0.38f, 0.40f};
    /// Distances at which haze begins and is complete; far ends melt into the clear colour.
    float fogStart = 150.0f;
    float fogEnd = 400.0f;
    glm::vec4 clearColour{0.62f, 0.82f, 0.96f, 1.0f};
    /// Colour and strength of blob shadows.
    glm::vec3 shadowColour{0.16f, 0.18f, 0.32f};
};

/// Render queues order a frame's drawing: lower queues first, and within one queue meshes, then blob
/// shadows, then quads and particles. Meshes in a queue past kQueueLastOpaque blend from far to near.
constexpr int kQueueOpaque = 2000;
constexpr int kQueueShadows = 2450;
constexpr int kQueueLastOpaque = 2500;
constexpr int kQueueTransparent = 3000;

/// A merged mesh drawn once with a placement and a tint.
struct MeshDraw {
    std::shared_ptr<const GpuMesh> mesh;
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
    int queue = kQueueOpaque;
    /// One part of the mesh (Mesh::partStarts), or -1 for all of it.
    int part = -1;
};

/// A soft dark ellipse lying on the ground under something.
struct ShadowDraw {
    glm::vec3 position{0.0f};
    glm::vec2 size{1.0f};
    float opacity = 0.45f;
    int queue = kQueueShadows;
};

/// A rectangle of a texture, placed in the plane of a quad batch; uv (0,0) is the texture's top left.
struct TexturedQuad {
    glm::vec2 min{-0.5f};
    glm::vec2 max{0.5f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 colour{1.0f};
};

/// A GL texture name as the drawing sees it; 0 draws the quads in their plain colour.
struct TextureRef {
    unsigned id = 0;
};

/// Textured quads in one plane: a billboard is one quad, a world-space label one quad per glyph.
struct QuadBatchDraw {
    /// Placement of the plane; with `faceCamera` only its position and scale count and the plane turns
    /// to the camera, keeping its up (x right, y up on screen).
    glm::mat4 placement{1.0f};
    bool faceCamera = true;
    /// Only turns about the world's vertical (signs and trees that must not tip over).
    bool upright = false;
    TextureRef texture;
    std::vector<TexturedQuad> quads;
    /// Whether the texture holds only coverage in its alpha (glyph atlases) rather than colours.
    bool alphaOnly = false;
    int queue = kQueueTransparent;
};

enum class ParticleShape { Disc, Square };

/// One live particle as drawn.
struct ParticleDraw {
    glm::vec3 position{0.0f};
    float size = 1.0f;
    glm::vec4 colour{1.0f};
    float rotation = 0.0f;
};

/// Particles of one system: camera-facing, shaded by shape, blended over the scene.
struct ParticleBatchDraw {
    ParticleShape shape = ParticleShape::Disc;
    bool additive = false;
    std::vector<ParticleDraw> particles;
    int queue = kQueueTransparent;
};

/// Everything one camera draws in a frame, filled by the components and handed to the renderer.
struct RenderList {
    std::vector<MeshDraw> meshes;
    std::vector<ShadowDraw> shadows;
    std::vector<QuadBatchDraw> quads;
    std::vector<ParticleBatchDraw> particles;

    void Clear() {
        meshes.clear();
        shadows.clear();
        quads.clear();
        particles.clear();
    }
    /// The queues that hold something this frame, in drawing order.
    std::vector<int> Queues() const;
};

/// What a frame cost, for the budget and for tests of culling.
struct FrameStats {
    int meshesDrawn = 0;
    int meshesCulled = 0;
    std::size_t triangles = 0;
    int particles = 0;
    int drawCalls = 0;
};

} // namespace engine
