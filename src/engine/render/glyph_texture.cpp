#include "engine/render/glyph_texture.h"

#include "engine/render/renderer.h"
#include "engine/text/glyph_atlas.h"

#include <GLES3/gl3.h>

namespace engine {

GlyphTexture::~GlyphTexture() {
    if (id_)
        glDeleteTextures(1, &id_);
}

TextureRef GlyphTexture::Upload(const GlyphAtlas& atlas) {
    if (!id_)
        id_ = NewSmoothTexture();
    if (&atlas == atlas_ && atlas.Version() == version_)
        return {id_};
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int side = atlas.Size();
    // Writing over the storage it has keeps the driver from holding an old and a new copy at once.
    if (side == side_)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    side_ = side;
    atlas_ = &atlas;
    version_ = atlas.Version();
    return {id_};
}

} // namespace engine
