#pragma once

#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {

class Fonts;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// How a block of text is set in its box.
struct TextSettings {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;
    float outlineWidth = 0; ///< in canvas units; 0 for none
    glm::vec4 outlineColour{0, 0, 0, 1};

    bool operator==(const TextSettings&) const = default;
};

/// One quad of laid-out text, in canvas units from the box's lower-left corner, y up.
struct PlacedGlyph {
    glm::vec2 min{0};
    glm::vec2 max{0};
    AtlasRect rect;
    glm::vec4 colour{1};
    bool colourGlyph = false; ///< an emoji, drawn in its own colours under the tint's alpha only
};

/// The area one link covers on one line.
struct LinkBox {
    int link = -1;
    glm::vec2 min{0};
    glm::vec2 max{0};
};

/// Text set into a box: its quads (outlines first), the size it takes and where its links are.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<LinkBox> linkBoxes;
    std::vector<std::string> links;
    glm::vec2 size{0}; ///< width of the longest line and height of all lines
    int lineCount = 0;
    uint32_t atlasGeneration = 0;

    /// The id of the link under a point in box coordinates, or nullptr.
    const std::string* LinkAt(glm::vec2 point) const;
};

/// Sets text into a box `boxSize` canvas units large; with wrapping, lines break at spaces
/// (or inside a word longer than the box). `pixelsPerUnit` is the canvas scale, so glyphs are
/// rasterised at the size they are shown.
TextLayout LayoutText(Fonts& fonts, const RichText& text, const TextSettings& settings, glm::vec2 boxSize,
                      float pixelsPerUnit = 1);

/// The size text would take unwrapped (maxWidth <= 0) or wrapped at maxWidth.
glm::vec2 MeasureText(Fonts& fonts, const RichText& text, const TextSettings& settings, float maxWidth,
                      float pixelsPerUnit = 1);

} // namespace engine
