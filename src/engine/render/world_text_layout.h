#pragma once

#include "engine/render/graphics.h"

#include <memory>

namespace engine {

/// Lays world-space labels out with the interface's fonts: one quad per glyph from the shared glyph atlas,
/// which it uploads again whenever new glyphs were added to it.
std::shared_ptr<WorldTextLayout> MakeAtlasTextLayout();

} // namespace engine
