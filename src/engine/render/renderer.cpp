/*
 * Draws a frame's render list with OpenGL ES 3: meshes through a lit, hazed program and shadows,
 * quads and particles through a sprite program. Renderer::Draw clears the camera's rectangle, then
 * walks the queues upwards, and Programs draws each queue's meshes, shadows and blended sprites in
 * that order. Sprites share one CPU vertex list: BeginSprites sets the state, Quad appends
 * corners, DrawSprites uploads and empties the list. Meshes, textures and offscreen targets own
 * their GL objects, so a current context is needed from construction to destruction. Pixels read
 * back from a target come top row first, the order WritePng expects.
 */
#include "engine/render/renderer.h"

#include "core/log.h"

#include <GLES3/gl3.h>
#include <SDL_image.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Lighting is worked out per vertex in world space. The ambient part slides from ground to sky
// colour with the normal's y: 1 gives all sky, 0 an even mix, -1 all ground. Haze grows linearly
// with distance from the camera: with fog from 150 to 400, a vertex 275 away gets (275 - 150) /
// 250 = 0.5. The max with 0.001 keeps equal start and end from dividing by zero.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
uniform vec3 uTowardsSun;
uniform vec3 uSunColour;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform vec3 uCameraPosition;
uniform vec2 uFog;
out vec4 vColour;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    float sun = max(dot(n, uTowardsSun), 0.0);
    vec3 ambient = mix(uGroundColour, uSkyColour, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColour * sun;
    vColour = vec4(aColour.rgb * uTint.rgb * light, aColour.a * uTint.a);
    float d = distance(world.xyz, uCameraPosition);
    vFog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Haze changes only the colour and leaves alpha alone, so a see-through mesh stays as see-through
// in the distance.
const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
in float vFog;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(mix(vColour.rgb, uFogColour, vFog), vColour.a);
}
)";

// There is no model matrix here: sprite corners are already turned and placed in world space on
// the CPU, which lets many quads share one draw call.
const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Modes: 0 texture times colour, 1 texture alpha as coverage, 2 soft disc, 3 square, 4 blob shadow.
const char* const kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColour;
void main() {
    if (uMode == 0) {
        fragColour = texture(uTexture, vUv) * vColour;
    } else if (uMode == 1) {
        fragColour = vec4(vColour.rgb, vColour.a * texture(uTexture, vUv).a);
    } else if (uMode == 3) {
        fragColour = vColour;
    } else {
        float r = length(vUv * 2.0 - 1.0);
        float edge = uMode == 2 ? smoothstep(1.0, 0.7, r) : smoothstep(1.0, 0.15, r);
        fragColour = vec4(vColour.rgb, vColour.a * edge);
    }
    if (fragColour.a < 0.004) discard;
}
)";

// The values are sent as uMode and must match the numbers tested in the sprite fragment shader;
// kShadow has no test of its own there and takes the final else branch.
enum SpriteMode { kTextured = 0, kCoverage = 1, kDisc = 2, kSquare = 3, kShadow = 4 };

// Field order and types are mirrored by the attribute pointers set up in the Renderer constructor
// and the locations in the sprite vertex shader; change all three together.
struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
};

// Returns a shader the caller must delete. On failure the shader is deleted before the throw, and
// the message carries at most 1023 characters of the driver's log, because the buffer also holds
// the closing zero.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

} // namespace

// The caller owns the returned program. A compile or link failure throws std::runtime_error, with
// the shaders and program made so far deleted first.
unsigned LinkShaderProgram(const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // The vertex shader has no owner object, so it has to be deleted by hand when the fragment
        // shader fails to compile.
        glDeleteShader(vs);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL keeps it until the program goes, so nothing
    // else has to remember the two names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shaders do not link: ") + log);
    }
    return program;
}

namespace {

// Turns four corners into six vertices, the triangles 0-1-2 and 0-2-3 sharing the diagonal 0-2.
// Corners must therefore go round the rectangle in order, and uv must follow the same order.
void Quad(std::vector<SpriteVertex>& out, const glm::vec3 corners[4], const glm::vec2 uv[4],
          const glm::vec4& c) {
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back({corners[i], uv[i], c});
}

// Matches corners given as bottom left, bottom right, top right, top left. v is 1 at the bottom
// because v = 0 is the top of the picture.
const glm::vec2 kUnitUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

} // namespace

// Any part number outside the list, including the -1 that asks for the whole mesh, gives the full
// vertex range instead of failing.
GpuMesh::Range GpuMesh::PartRange(int part) const {
    if (part < 0 || part >= PartCount())
        return {0, count_};
    return parts_[static_cast<std::size_t>(part)];
}

// Each part runs from its own start to the next one's, and the last to the end of the vertices:
// starts 0 and 36 in a mesh of 96 give {0, 36} and {36, 60}. The starts must ascend for the counts
// to be positive. There is no index buffer, so ranges count vertices.
GpuMesh::GpuMesh(const Mesh& mesh) : count_(static_cast<int>(mesh.vertices.size())), bounds_(mesh.bounds) {
    if (mesh.partStarts.empty()) {
        parts_.push_back({0, count_});
    } else {
        for (std::size_t i = 0; i < mesh.partStarts.size(); ++i) {
            const std::size_t end =
                i + 1 < mesh.partStarts.size() ? mesh.partStarts[i + 1] : mesh.vertices.size();
            parts_.push_back(
                {static_cast<int>(mesh.partStarts[i]), static_cast<int>(end - mesh.partStarts[i])});
        }
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array must be bound before the attributes are described, since it records them
    // along with the buffer bound at that moment. Drawing later needs only vao_.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));
    // Unbinding keeps attribute calls made for other buffers from altering this mesh's layout.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Creates a texture without storage and leaves it bound, which the Texture constructor relies on
// for its upload. The minifying filter has to be set: GL's default reads mipmaps, and a texture
// with only its base level would be incomplete.
unsigned NewSmoothTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Checks the size before any GL object exists, so a throw leaves nothing behind. A 2 by 2 texture
// needs at least 16 bytes; the product is formed in size_t so that large sizes do not overflow
// int. Extra bytes are ignored.
Texture::Texture(int width, int height, std::span<const std::uint8_t> rgba) : size_(width, height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("texture pixels do not fill its size");
    id_ = NewSmoothTexture();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

Texture::~Texture() { glDeleteTextures(1, &id_); }

// A width or height below 1 becomes 1, and a negative sample count becomes 0. With samples,
// drawing goes to a multisampled buffer and a second, single-sampled framebuffer is made for
// reading back; without, one framebuffer serves both.
RenderTarget::RenderTarget(int width, int height, int samples)
    : size_(std::max(width, 1), std::max(height, 1)), samples_(std::max(samples, 0)) {
    if (samples_ > 0) {
        // Asking for more samples than the driver allows would be a GL error, so the request is
        // lowered to the limit; samples_ then holds the number asked of GL.
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples_ = std::min(samples_, static_cast<int>(most));
    }
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // A sample count of 0 makes this the same as plain single-sampled storage, so one call covers
    // both kinds of target. Colour and depth must use the same count for the framebuffer to be
    // complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("offscreen target is incomplete");
    if (samples_ > 0) {
        // The resolve framebuffer needs no depth buffer, since it only receives a colour copy.
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glGenRenderbuffers(1, &resolveColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
    }
    // Making the resolve framebuffer changed the binding; a new target is left bound for drawing
    // in either case.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &drawFbo_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    // resolveFbo_ is set only for multisampled targets, and its colour buffer exists exactly when
    // it does.
    if (resolveFbo_) {
        glDeleteFramebuffers(1, &resolveFbo_);
        glDeleteRenderbuffers(1, &resolveColour_);
    }
}

// Sets the viewport as well, because GL does not change it with the framebuffer and it would keep
// the size of the previous target.
void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, size_.x, size_.y);
}

// Returns tightly packed RGBA rows, top row first. Whatever framebuffer was bound before, this
// target's drawing framebuffer is bound afterwards.
std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    GLuint from = drawFbo_;
    if (samples_ > 0) {
        // glReadPixels cannot read a multisampled framebuffer, so the samples are first averaged
        // into the resolve framebuffer. Source and destination rectangles are identical, as such a
        // copy requires.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        from = resolveFbo_;
    }
    const auto w = static_cast<std::size_t>(size_.x), h = static_cast<std::size_t>(size_.y);
    std::vector<std::uint8_t> bottomUp(w * h * 4), out(w * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    // GL hands over the bottom row first, so the rows are copied in reverse: with h = 3, output
    // row 0 comes from row 2, row 1 from itself and row 2 from row 0.
    for (std::size_t y = 0; y < h; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 4), w * 4,
                    out.begin() + static_cast<std::ptrdiff_t>(y * w * 4));
    return out;
}

// The GL names and uniform locations the drawing needs, with the steps that use them. A location
// of -1 is ignored by glUniform calls, so a uniform the driver dropped does no harm.
struct Renderer::Programs {
    GLuint mesh = 0, sprite = 0;
    GLuint spriteVao = 0, spriteVbo = 0, white = 0;
    GLint meshViewProjection = -1, meshModel = -1, meshNormal = -1, meshTint = -1, meshSun = -1,
          meshSunColour = -1, meshSky = -1, meshGround = -1, meshCamera = -1, meshFog = -1,
          meshFogColour = -1;
    GLint spriteViewProjection = -1, spriteMode = -1, spriteTexture = -1;
    // Scratch list for the sprite batch being built. DrawSprites empties it, so each batch starts
    // clean while the memory is kept for the next one.
    std::vector<SpriteVertex> vertices;

    // Draws everything in `vertices` with one call. BeginSprites must have run first, as the
    // program, vertex array and texture unit are taken as set; an empty list costs no draw call.
    void DrawSprites(GLenum texture, int mode, FrameStats& stats) {
        if (vertices.empty())
            return;
        glUniform1i(spriteMode, mode);
        // With texture 0 the white pixel is bound, so the textured mode multiplies by one and
        // shows the plain vertex colour.
        glBindTexture(GL_TEXTURE_2D, texture ? texture : white);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++stats.drawCalls;
        vertices.clear();
    }

    /// The meshes of one queue in view, depth-tested. Opaque queues are grouped by mesh so that each is
    /// bound once; later queues blend from the farthest to the nearest without writing depth.
    void DrawMeshes(const std::vector<MeshDraw>& meshes, int queue, const Frustum& frustum,
                    const glm::mat4& viewProjection, const CameraView& camera, const Lighting& lighting,
                    FrameStats& stats) {
        std::vector<const MeshDraw*> visible;
        visible.reserve(meshes.size());
        for (const auto& draw : meshes) {
            // Draws of other queues, without a mesh or without vertices are passed over before the
            // view test, so they do not count as culled.
            if (draw.queue != queue || !draw.mesh || draw.mesh->count_ == 0)
                continue;
            if (frustum.Intersects(draw.mesh->LocalBounds().Transformed(draw.model)))
                visible.push_back(&draw);
            else
                ++stats.meshesCulled;
        }
        if (visible.empty())
            return;
        const bool blended = queue > kQueueLastOpaque;
        if (blended) {
            const glm::vec3 forward = camera.Forward();
            // Depth is the distance along the view direction to the placement's origin, not to the
            // nearest face, so a whole mesh sorts by a single point.
            auto depth = [&](const MeshDraw* d) {
                return glm::dot(glm::vec3(d->model[3]) - camera.pose.position, forward);
            };
            // The stable sort keeps draws of equal depth in list order, so they do not swap places
            // from frame to frame.
            std::stable_sort(visible.begin(), visible.end(),
                             [&](const MeshDraw* a, const MeshDraw* b) { return depth(a) > depth(b); });
        } else {
            // Sorting by address only brings equal meshes together; the order between different
            // meshes does not matter while the depth test and depth writes decide what is seen.
            std::stable_sort(visible.begin(), visible.end(), [](const MeshDraw* a, const MeshDraw* b) {
                return a->mesh.get() < b->mesh.get();
            });
        }

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Blended meshes are still hidden by opaque ones through the depth test, but write no
        // depth, so one does not cut out another drawn after it. Alpha has its own factors to keep
        // an opaque target opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors
        // would give 0.75.
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        glUseProgram(mesh);
        glUniformMatrix4fv(meshViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(meshSun, 1, glm::value_ptr(glm::normalize(lighting.towardsSun)));
        glUniform3fv(meshSunColour, 1, glm::value_ptr(lighting.sunColour));
        glUniform3fv(meshSky, 1, glm::value_ptr(lighting.skyColour));
        glUniform3fv(meshGround, 1, glm::value_ptr(lighting.groundColour));
        glUniform3fv(meshCamera, 1, glm::value_ptr(camera.pose.position));
        glUniform2f(meshFog, lighting.fogStart, lighting.fogEnd);
        glUniform3fv(meshFogColour, 1, glm::value_ptr(glm::vec3(lighting.clearColour)));
        const GpuMesh* bound = nullptr;
        for (const MeshDraw* draw : visible) {
            if (draw->mesh.get() != bound) {
                bound = draw->mesh.get();
                glBindVertexArray(bound->vao_);
            }
            // The inverse transpose keeps normals at right angles to their faces when a placement
            // scales its axes differently; the model matrix alone would tilt them.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(draw->model)));
            glUniformMatrix4fv(meshModel, 1, GL_FALSE, glm::value_ptr(draw->model));
            glUniformMatrix3fv(meshNormal, 1, GL_FALSE, glm::value_ptr(normal));
            glUniform4fv(meshTint, 1, glm::value_ptr(draw->tint));
            // A mirrored placement turns the winding round; keep its outside faces.
            glFrontFace(glm::determinant(glm::mat3(draw->model)) < 0.0f ? GL_CW : GL_CCW);
            const GpuMesh::Range range = bound->PartRange(draw->part);
            glDrawArrays(GL_TRIANGLES, range.first, range.count);
            ++stats.meshesDrawn;
            ++stats.drawCalls;
            stats.triangles += static_cast<std::size_t>(range.count / 3);
        }
        // Both are global GL state: a mirrored last mesh would leave the winding reversed, and a
        // blended queue leaves depth writes off.
        glFrontFace(GL_CCW);
        glDepthMask(GL_TRUE);
    }

    /// Blended sprites: no culling, no depth writes, drawn with the sprite program.
    void BeginSprites(const glm::mat4& viewProjection) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Quads in a fixed plane can be seen from behind, so both sides must be drawn.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUseProgram(sprite);
        glUniformMatrix4fv(spriteViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        // The sampler reads unit 0, so that unit must also be the active one when DrawSprites
        // binds its texture.
        glUniform1i(spriteTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(spriteVao);
    }

    /// Lays the blob shadows of one queue on the ground over what is drawn already.
    void DrawShadows(const std::vector<ShadowDraw>& shadows, int queue, const Frustum& frustum,
                     const glm::mat4& viewProjection, const Lighting& lighting, FrameStats& stats) {
        // Leaves before any GL state is touched when the queue has no shadows.
        if (std::none_of(shadows.begin(), shadows.end(),
                         [queue](const ShadowDraw& s) { return s.queue == queue; }))
            return;
        BeginSprites(viewProjection);
        // Pulls the shadows slightly towards the camera in depth, and the small lift in y below
        // does the same in space; otherwise they would flicker against the ground they lie on.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        for (const auto& s : shadows) {
            if (s.queue != queue)
                continue;
            const glm::vec3 p = s.position + glm::vec3(0, 0.02f, 0);
            // The shadow's size.x runs along world x and size.y along world z: a size of (2, 1)
            // reaches 1 to either side in x and 0.5 in z.
            const glm::vec2 h = s.size * 0.5f;
            const glm::vec3 corners[4] = {p + glm::vec3(-h.x, 0, h.y), p + glm::vec3(h.x, 0, h.y),
                                          p + glm::vec3(h.x, 0, -h.y), p + glm::vec3(-h.x, 0, -h.y)};
            if (frustum.Contains(p) || frustum.Contains(corners[0]) || frustum.Contains(corners[2]))
                Quad(vertices, corners, kUnitUv, glm::vec4(lighting.shadowColour, s.opacity));
        }
        // All shadows of the queue go out in one call, which has to come before the offset is
        // switched off, as nothing reaches GL until then.
        DrawSprites(0, kShadow, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    /// Quads and particles of one queue blend over each other, so they go from the farthest to the nearest.
    void DrawBlended(const RenderList& list, int queue, const Frustum& frustum, const CameraView& camera,
                     const glm::mat4& viewProjection, FrameStats& stats) {
        // One batch waiting to be sorted; exactly one of the two pointers is set and tells its
        // kind. They point into the render list, which must not change while it is drawn.
        struct Blended {
            float depth;
            const QuadBatchDraw* quads;
            const ParticleBatchDraw* particles;
        };
        std::vector<Blended> blended;
        const glm::vec3 forward = camera.Forward();
        auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - camera.pose.position, forward); };
        for (const auto& q : list.quads)
            if (q.queue == queue)
                blended.push_back({depthOf(glm::vec3(q.placement[3])), &q, nullptr});
        for (const auto& p : list.particles) {
            if (p.queue != queue || p.particles.empty())
                continue;
            // A particle system sorts as a whole by the mean position of its particles, which keep
            // their list order inside the batch. Empty systems were skipped above, so the division
            // is never by zero.
            glm::vec3 centre(0.0f);
            for (const auto& one : p.particles)
                centre += one.position;
            blended.push_back({depthOf(centre / static_cast<float>(p.particles.size())), nullptr, &p});
        }
        if (blended.empty())
            return;
        std::stable_sort(blended.begin(), blended.end(),
                         [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
        BeginSprites(viewProjection);

        const glm::vec3 camRight = camera.Right(), camUp = camera.Up();
        // Upright quads use the camera's right with its height removed, so they turn only about
        // the vertical. When the camera is rolled until its right points straight up or down,
        // nothing is left to normalise and world x stands in.
        glm::vec3 flatRight = glm::vec3(camRight.x, 0.0f, camRight.z);
        flatRight = glm::length(flatRight) > 1e-4f ? glm::normalize(flatRight) : glm::vec3(1, 0, 0);
        for (const auto& b : blended) {
            if (b.quads) {
                const auto& q = *b.quads;
                const glm::vec3 origin(q.placement[3]);
                if (!frustum.Contains(origin) && q.faceCamera)
                    continue;
                glm::vec3 right, up;
                if (q.faceCamera) {
                    // The lengths of the first two columns are the scale; their directions, and so
                    // the placement's rotation, are dropped in favour of the camera's axes.
                    const float sx = glm::length(glm::vec3(q.placement[0])),
                                sy = glm::length(glm::vec3(q.placement[1]));
                    right = (q.upright ? flatRight : camRight) * sx;
                    up = (q.upright ? glm::vec3(0, 1, 0) : camUp) * sy;
                } else {
                    // In a fixed plane the columns are used whole, since they carry both direction
                    // and scale.
                    right = glm::vec3(q.placement[0]);
                    up = glm::vec3(q.placement[1]);
                }
                for (const auto& quad : q.quads) {
                    const glm::vec3 corners[4] = {origin + right * quad.min.x + up * quad.min.y,
                                                  origin + right * quad.max.x + up * quad.min.y,
                                                  origin + right * quad.max.x + up * quad.max.y,
                                                  origin + right * quad.min.x + up * quad.max.y};
                    // v grows downwards in the texture while y grows upwards in the plane, so the
                    // lower corners take uvMax.y.
                    const glm::vec2 uv[4] = {{quad.uvMin.x, quad.uvMax.y},
                                             {quad.uvMax.x, quad.uvMax.y},
                                             {quad.uvMax.x, quad.uvMin.y},
                                             {quad.uvMin.x, quad.uvMin.y}};
                    Quad(vertices, corners, uv, quad.colour);
                }
                // Each batch is drawn at once, as the next may need another texture or mode and
                // the far-to-near order must hold between them.
                DrawSprites(q.texture.id, q.alphaOnly ? kCoverage : kTextured, stats);
            } else {
                const auto& p = *b.particles;
                for (const auto& one : p.particles) {
                    // Half the particle's width and height, turned by its rotation in radians
                    // within the camera's plane. With size 2 and rotation 0, c is 1 and s is 0, so
                    // the corners lie 1 to each side and 1 up and down; a positive rotation turns
                    // it anticlockwise on screen.
                    const float c = std::cos(one.rotation) * one.size * 0.5f,
                                s = std::sin(one.rotation) * one.size * 0.5f;
                    const glm::vec3 r = camRight * c + camUp * s, u = camUp * c - camRight * s;
                    const glm::vec3 corners[4] = {one.position - r - u, one.position + r - u,
                                                  one.position + r + u, one.position - r + u};
                    Quad(vertices, corners, kUnitUv, one.colour);
                }
                stats.particles += static_cast<int>(p.particles.size());
                // Additive particles add their light to what is there instead of covering it. The
                // usual blending is put back after the draw, because the next batch in depth order
                // may be an ordinary one.
                if (p.additive)
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                DrawSprites(0, p.shape == ParticleShape::Disc ? kDisc : kSquare, stats);
                if (p.additive)
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
    }
};

// Needs a current GL context. Uniform locations are looked up once here, since they stay fixed for
// as long as a program is linked.
Renderer::Renderer() : gl_(std::make_unique<Programs>()) {
    auto& g = *gl_;
    g.mesh = LinkShaderProgram(kMeshVertex, kMeshFragment);
    g.sprite = LinkShaderProgram(kSpriteVertex, kSpriteFragment);
    auto u = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
    g.meshViewProjection = u(g.mesh, "uViewProjection");
    g.meshModel = u(g.mesh, "uModel");
    g.meshNormal = u(g.mesh, "uNormalMatrix");
    g.meshTint = u(g.mesh, "uTint");
    g.meshSun = u(g.mesh, "uTowardsSun");
    g.meshSunColour = u(g.mesh, "uSunColour");
    g.meshSky = u(g.mesh, "uSkyColour");
    g.meshGround = u(g.mesh, "uGroundColour");
    g.meshCamera = u(g.mesh, "uCameraPosition");
    g.meshFog = u(g.mesh, "uFog");
    g.meshFogColour = u(g.mesh, "uFogColour");
    g.spriteViewProjection = u(g.sprite, "uViewProjection");
    g.spriteMode = u(g.sprite, "uMode");
    g.spriteTexture = u(g.sprite, "uTexture");

    glGenVertexArrays(1, &g.spriteVao);
    glGenBuffers(1, &g.spriteVbo);
    // The layout is recorded while the buffer is still empty. It stays valid because DrawSprites
    // refills the same buffer name and keeps the vertex format.
    glBindVertexArray(g.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.spriteVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, colour)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.white);
    glBindTexture(GL_TEXTURE_2D, g.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Without a filter that does no mipmapping this single-level texture would be incomplete and
    // would not read as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Must run with the context still current; the GL names are deleted by hand, as Programs itself
// has no destructor that does so.
Renderer::~Renderer() {
    glDeleteProgram(gl_->mesh);
    glDeleteProgram(gl_->sprite);
    glDeleteBuffers(1, &gl_->spriteVbo);
    glDeleteVertexArrays(1, &gl_->spriteVao);
    glDeleteTextures(1, &gl_->white);
}

// Draws into whatever framebuffer is bound, so an offscreen target must be bound first. The
// camera's rectangle is in fractions of the target: (0.5, 0, 0.5, 1) on 800 by 600 gives a
// viewport at x = 400, 400 wide and 600 high.
FrameStats Renderer::Draw(const RenderList& list, const CameraView& camera, const Lighting& lighting,
                          glm::ivec2 targetSize) {
    FrameStats stats;
    auto& g = *gl_;
    const glm::vec2 screen(targetSize);
    const glm::ivec4 rect(
        static_cast<int>(camera.rect.x * screen.x), static_cast<int>(camera.rect.y * screen.y),
        static_cast<int>(camera.rect.z * screen.x), static_cast<int>(camera.rect.w * screen.y));
    glViewport(rect.x, rect.y, rect.z, rect.w);
    // glClear ignores the viewport, so the scissor is what keeps one camera's clear from wiping
    // another camera's part of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.z, rect.w);
    glClearColor(lighting.clearColour.r, lighting.clearColour.g, lighting.clearColour.b,
                 lighting.clearColour.a);
    // Clearing depth obeys the depth mask, so writes must be on or old depth values would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The same matrix serves drawing and culling, so the frustum is in world space and can be
    // tested against world positions directly.
    const glm::mat4 viewProjection = camera.ProjectionMatrix(screen) * camera.View();
    const Frustum frustum(viewProjection);
    for (const int queue : list.Queues()) {
        g.DrawMeshes(list.meshes, queue, frustum, viewProjection, camera, lighting, stats);
        g.DrawShadows(list.shadows, queue, frustum, viewProjection, lighting, stats);
        g.DrawBlended(list, queue, frustum, camera, viewProjection, stats);
    }

    // Sprites leave blending on and depth writes off, and the scissor would clip later clears and
    // draws, so these are reset for whoever uses the context next.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    return stats;
}

// Expects tightly packed rows, top row first, as ReadPixels returns them. A bad size or too few
// bytes gives false without a log line; failures in SDL are logged.
bool WritePng(const char* path, int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    // The surface points at the caller's pixels without copying them, and the const_cast is there
    // because SDL takes a non-const pointer; saving only reads. On little-endian machines ABGR8888
    // means the bytes lie in memory as R, G, B, A.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        core::Log::Error("cannot write {}: {}", path, SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path) == 0;
    if (!ok)
        core::Log::Error("cannot write {}: {}", path, IMG_GetError());
    // Frees only the surface; pixels passed in from outside stay with their owner.
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
