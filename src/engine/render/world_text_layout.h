#pragma once

#include "engine/render/graphics.h"

#include <memory>

namespace engine {

class GlyphTexture;

/// Lays world-space labels out with the interface's fonts: one quad per glyph from the shared glyph atlas,
/// drawn from the GPU copy that `glyphs` keeps up to date.
std::shared_ptr<WorldTextLayout> MakeAtlasTextLayout(std::shared_ptr<GlyphTexture> glyphs);

} // namespace engine
