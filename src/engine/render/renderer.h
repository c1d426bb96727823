#pragma once

#include "engine/render/camera_view.h"
#include "engine/render/render_list.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// A mesh in GPU memory; it frees its buffers when the last holder lets go (with the context current).
class GpuMesh {
public:
    GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    const Bounds& LocalBounds() const { return bounds_; }
    std::size_t TriangleCount() const { return count_ / 3; }
    int PartCount() const { return static_cast<int>(parts_.size()); }

private:
    friend class Renderer;
    struct Range {
        int first = 0, count = 0;
    };
    /// The vertices of a part, or of the whole mesh for -1 or a part it does not have.
    Range PartRange(int part) const;

    unsigned vao_ = 0, vbo_ = 0;
    int count_ = 0;
    Bounds bounds_;
    std::vector<Range> parts_;
};

/// A texture owned by the drawing, made from RGBA pixels (rows from the top).
/// Compiles and links a shader program from its two sources; throws std::runtime_error with the driver's
/// log when either does not compile or they do not link.
unsigned LinkShaderProgram(const char* vertexSource, const char* fragmentSource);

/// A new texture name, left bound, that filters linearly and clamps at its edges: how every picture of the
/// game is sampled.
unsigned NewSmoothTexture();

class Texture {
public:
    Texture(int width, int height, std::span<const std::uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    TextureRef Ref() const { return {id_}; }
    glm::ivec2 Size() const { return size_; }

private:
    unsigned id_ = 0;
    glm::ivec2 size_{0};
};

/// An offscreen colour and depth buffer, optionally multisampled, that can be read back.
class RenderTarget {
public:
    RenderTarget(int width, int height, int samples = 0);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Directs drawing into this target.
    void Bind() const;
    /// RGBA rows from the top of the picture (multisampled targets are resolved first).
    std::vector<std::uint8_t> ReadPixels() const;
    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }

private:
    glm::ivec2 size_;
    int samples_ = 0;
    unsigned drawFbo_ = 0, colour_ = 0, depth_ = 0;
    unsigned resolveFbo_ = 0, resolveColour_ = 0;
};

/// Draws a render list through a camera on OpenGL ES 3: lit flat-shaded meshes with culling, blob shadows,
/// camera-facing quads and particles. Needs a current GL ES 3 context for its whole life.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    std::shared_ptr<GpuMesh> Upload(const Mesh& mesh) const { return std::make_shared<GpuMesh>(mesh); }

    /// Clears the camera's rectangle of the current target and draws the list into it.
    FrameStats Draw(const RenderList& list, const CameraView& camera, const Lighting& lighting,
                    glm::ivec2 targetSize);

private:
    struct Programs;
    std::unique_ptr<Programs> gl_;
};

/// Writes RGBA rows (from the top) as a PNG file; false when it cannot.
bool WritePng(const char* path, int width, int height, std::span<const std::uint8_t> rgba);

} // namespace engine
