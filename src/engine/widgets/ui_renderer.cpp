#include "engine/widgets/ui_renderer.h"

#include "core/log.h"
#include "engine/render/glyph_texture.h"
#include "engine/render/renderer.h"
#include "engine/text/glyph_atlas.h"
#include "engine/widgets/sprite_atlas.h"
#include "engine/widgets/ui_batch.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Positions arrive in pixels and leave in clip space, from -1 to 1: on a screen 540 wide, x = 270
// gives 270 / 540 * 2 - 1 = 0, the centre. Both pixels and clip space have y up, so no flip is
// needed.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aTexture;
layout(location = 4) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
out float vTexture;
out vec4 vClip;
void main() {
    vUv = aUv;
    vColour = aColour;
    vTexture = aTexture;
    vClip = aClip;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// gl_FragCoord counts pixels from the lower left at pixel centres, so a clip from x 0 to 10 keeps
// the centres 0.5 to 9.5. It is relative to the window, which matches the quads because Draw's
// viewport starts at 0, 0. The texture number is 0 or 1 as a float, hence the test against 0.5.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
in float vTexture;
in vec4 vClip;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
out vec4 fragColour;
void main() {
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z || gl_FragCoord.y > vClip.w)
        discard;
    vec4 texel = vTexture < 0.5 ? texture(uSprites, vUv) : texture(uGlyphs, vUv);
    fragColour = texel * vColour;
}
)";

} // namespace

struct UiRenderer::Impl {
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint spriteTexture = 0;
    // Starts as a private copy, so Draw has one to use even if ShareGlyphTexture is not called.
    std::shared_ptr<GlyphTexture> glyphs = std::make_shared<GlyphTexture>();
    GLint screenUniform = -1;
    // Address of the atlas now in spriteTexture, kept for comparison and not read through; null
    // while the white texel is there.
    const SpriteAtlas* uploadedSprites = nullptr;
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {
    try {
        impl_->program = LinkShaderProgram(kVertexShader, kFragmentShader);
    } catch (const std::runtime_error& e) {
        // Without its shader the interface draws nothing, and the game goes on.
        core::Log::Error("Interface {}", e.what());
        // The program id is still 0 here, which is what Ok and the destructor go by.
        return;
    }
    impl_->screenUniform = glGetUniformLocation(impl_->program, "uScreen");
    // glUniform1i writes to the program in use, so this must come before the sampler units are
    // set.
    glUseProgram(impl_->program);
    glUniform1i(glGetUniformLocation(impl_->program, "uSprites"), 0);
    glUniform1i(glGetUniformLocation(impl_->program, "uGlyphs"), 1);

    glGenVertexArrays(1, &impl_->vao);
    glGenBuffers(1, &impl_->vertexBuffer);
    glGenBuffers(1, &impl_->indexBuffer);
    // The vertex array records the index buffer binding and the attribute layout made while it is
    // bound. Each glVertexAttribPointer also captures the current GL_ARRAY_BUFFER, so the vertex
    // buffer must be bound first. The attribute numbers must match the shader's layout locations.
    glBindVertexArray(impl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the four bytes to 0 to 1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, texture)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, clip)));
    // Unbound so that a later index buffer binding elsewhere does not change this vertex array.
    glBindVertexArray(0);

    // Until an atlas is uploaded, sprite quads sample this one white texel and show their plain
    // vertex colour. glTexImage2D fills whichever texture is bound, so NewSmoothTexture has to
    // leave its new texture bound.
    impl_->spriteTexture = NewSmoothTexture();
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

UiRenderer::~UiRenderer() {
    // The constructor returned before making the other objects, so there is nothing to delete.
    if (!impl_->program)
        return;
    glDeleteTextures(1, &impl_->spriteTexture);
    glDeleteBuffers(1, &impl_->vertexBuffer);
    glDeleteBuffers(1, &impl_->indexBuffer);
    glDeleteVertexArrays(1, &impl_->vao);
    glDeleteProgram(impl_->program);
}

bool UiRenderer::Ok() const { return impl_->program != 0; }

void UiRenderer::ShareGlyphTexture(std::shared_ptr<GlyphTexture> glyphs) {
    // A null pointer keeps the present texture, so Draw can use it without a check.
    if (glyphs)
        impl_->glyphs = std::move(glyphs);
}

void UiRenderer::UploadSprites(const SpriteAtlas& sprites) {
    // Atlases are told apart by address: pixels changed inside the same object are not uploaded
    // again.
    if (!Ok() || &sprites == impl_->uploadedSprites)
        return;
    // The texture keeps its former image, and uploadedSprites its former value.
    if (sprites.Pixels().empty()) {
        core::Log::Error("the interface atlas has no pixels left to draw from");
        return;
    }
    glBindTexture(GL_TEXTURE_2D, impl_->spriteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprites.Width(), sprites.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprites.Pixels().data());
    impl_->uploadedSprites = &sprites;
}

void UiRenderer::Draw(const UiBatch& batch, glm::ivec2 screenSize, const SpriteAtlas* sprites,
                      const GlyphAtlas& glyphs) {
    // Reset before the early return, so a skipped draw reports 0.
    lastDrawCalls_ = 0;
    if (!Ok() || batch.Indices().empty())
        return;
    // UploadSprites binds to the active unit, so unit 0 must be selected before it is called.
    glActiveTexture(GL_TEXTURE0);
    if (sprites)
        UploadSprites(*sprites);
    glBindTexture(GL_TEXTURE_2D, impl_->spriteTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, impl_->glyphs->Upload(glyphs).id);

    glViewport(0, 0, screenSize.x, screenSize.y);
    // Later quads must cover earlier ones whatever depth is in the framebuffer, and quads mirrored
    // by a transform must still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque framebuffer stays opaque: source alpha 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(impl_->program);
    glUniform2f(impl_->screenUniform, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
    glBindVertexArray(impl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Vertices().size() * sizeof(UiVertex)),
                 batch.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Indices().size() * sizeof(uint32_t)),
                 batch.Indices().data(), GL_STREAM_DRAW);
    // The null pointer is an offset of 0 into the bound index buffer, not client memory.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.Indices().size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    lastDrawCalls_ = 1;
}

} // namespace engine
