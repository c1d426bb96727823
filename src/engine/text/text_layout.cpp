/*
 * Sets styled text into a box as glyph quads, link areas and a total size. A layout pass shapes
 * the code points into items, breaks the items into lines, measures the lines, then places the
 * glyphs from the top line down. Glyphs are rasterised in pixels, and dividing by the pixels per
 * unit brings their metrics back to canvas units, in which lines and quads are computed.
 * LayoutText compares the atlas generation before and after the pass, since quads refer to atlas
 * rectangles that a clear invalidates. MeasureText runs the same path and keeps only the size.
 */
#include "engine/text/text_layout.h"

#include "core/numeric.h"
#include "engine/text/fonts.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One code point with its look-up result. The style points into the RichText being laid out, which
// has to outlive the items; the glyph is a copy, and the advance is in canvas units.
struct Item {
    char32_t codepoint = 0;
    const TextStyle* style = nullptr;
    int pixelSize = 0;
    float advance = 0;
    bool visible = false;
    Glyph glyph;
};

// A half-open range of item indices. The newline or space at which a line was broken belongs to
// neither neighbouring line.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
    float height = 0;
    float ascender = 0;
};

bool IsZeroWidth(char32_t c) { return c == 0xFE0F || c == 0x200D || c == 0x200B || c == U'\r'; }

// At least one pixel, however small the text or the scale.
int PixelSize(float size, float pixelsPerUnit) {
    return std::max(1, core::SaturatingCast<int>(std::round(size * pixelsPerUnit)));
}

std::vector<Item> Shape(Fonts& fonts, const RichText& text, float ppu) {
    std::vector<Item> items;
    for (const auto& run : text.runs)
        for (char32_t c : run.text) {
            Item item;
            item.codepoint = c;
            item.style = &run.style;
            item.pixelSize = PixelSize(run.style.size, ppu);
            // Newlines and zero-width characters keep an item with no advance and nothing to draw,
            // so line breaking still sees them.
            if (c != U'\n' && !IsZeroWidth(c))
                if (const Glyph* glyph = fonts.GetGlyph(c, item.pixelSize, run.style.bold)) {
                    item.glyph = *glyph;
                    item.advance = glyph->advance / ppu;
                    item.visible = glyph->rect.w > 0;
                }
            items.push_back(item);
        }
    return items;
}

// Greedy breaking: when an item would pass the width, the line ends at its last space, or before
// the item if there is none. With advances of 10 and a width of 50, "aaa bbb" overflows at the
// second b; the first line becomes items 0 to 2 and the next one starts at item 4.
std::vector<Line> BreakLines(const std::vector<Item>& items, bool wrap, float width) {
    std::vector<Line> lines;
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;
    float x = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const char32_t c = items[i].codepoint;
        if (c == U'\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            x = 0;
            continue;
        }
        // A space never causes a break, so it may hang over the edge. Requiring i > lineStart puts
        // at least one item on each line, even in a box narrower than a glyph.
        if (wrap && width > 0 && c != U' ' && i > lineStart && x + items[i].advance > width) {
            if (lastSpace != SIZE_MAX) {
                lines.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
            } else {
                lines.push_back({lineStart, i});
                lineStart = i;
            }
            lastSpace = SIZE_MAX;
            x = 0;
            // The items after the break already belong to the new line, so their advances are
            // added up again; in the example above x restarts at 10.
            for (size_t k = lineStart; k < i; ++k)
                x += items[k].advance;
        }
        if (c == U' ')
            lastSpace = i;
        x += items[i].advance;
    }
    // Runs for empty text and after a final newline too, so there is at least one line.
    lines.push_back({lineStart, items.size()});
    return lines;
}

void MeasureLines(Fonts& fonts, const std::vector<Item>& items, std::vector<Line>& lines, float fallbackSize,
                  float ppu) {
    // An empty line has no item to take its height from and uses the size and weight of the last
    // item before it, or the fallback size at the start.
    int lastPixels = PixelSize(fallbackSize, ppu);
    bool lastBold = false;
    for (auto& line : lines) {
        // Trailing spaces are left out of the width so that they do not shift centred or
        // right-aligned text. They stay in the line's range.
        size_t visibleEnd = line.end;
        while (visibleEnd > line.begin && items[visibleEnd - 1].codepoint == U' ')
            --visibleEnd;
        for (size_t i = line.begin; i < visibleEnd; ++i)
            line.width += items[i].advance;
        if (line.begin == line.end) {
            const LineMetrics m = fonts.Metrics(lastPixels, lastBold);
            line.height = m.lineHeight / ppu;
            line.ascender = m.ascender / ppu;
        }
        for (size_t i = line.begin; i < line.end; ++i) {
            const LineMetrics m = fonts.Metrics(items[i].pixelSize, items[i].style->bold);
            line.height = std::max(line.height, m.lineHeight / ppu);
            line.ascender = std::max(line.ascender, m.ascender / ppu);
            lastPixels = items[i].pixelSize;
            lastBold = items[i].style->bold;
        }
    }
}

// Puts a glyph's bitmap relative to pen and baseline, with y up. With one pixel per unit, a
// baseline at 100, a top of 20 and a height of 25 give a quad from y 95 to 120.
PlacedGlyph Place(const Glyph& glyph, float pen, float baseline, float ppu, glm::vec4 colour) {
    PlacedGlyph placed;
    placed.min = {pen + glyph.left / ppu, baseline + (glyph.top - static_cast<float>(glyph.rect.h)) / ppu};
    placed.max = placed.min + glm::vec2(glyph.rect.w, glyph.rect.h) / ppu;
    placed.rect = glyph.rect;
    placed.colourGlyph = glyph.colour;
    placed.colour = glyph.colour ? glm::vec4(1, 1, 1, colour.a) : colour;
    return placed;
}

TextLayout LayoutOnce(Fonts& fonts, const RichText& text, const TextSettings& settings, glm::vec2 box,
                      float ppu) {
    TextLayout layout;
    layout.links = text.links;
    // Read before any glyph is looked up, so that a clear during this pass shows as a difference
    // afterwards.
    layout.atlasGeneration = fonts.Atlas().Generation();
    const std::vector<Item> items = Shape(fonts, text, ppu);
    std::vector<Line> lines = BreakLines(items, settings.wrap, box.x);
    const float fallbackSize = text.runs.empty() ? TextStyle{}.size : text.runs.front().style.size;
    MeasureLines(fonts, items, lines, fallbackSize, ppu);

    for (const auto& line : lines) {
        layout.size.x = std::max(layout.size.x, line.width);
        layout.size.y += line.height * settings.lineSpacing;
    }
    layout.lineCount = static_cast<int>(lines.size());
    // A box side of zero or less means the text's own extent, which makes alignment along that
    // side have no effect.
    const float boxWidth = box.x > 0 ? box.x : layout.size.x;
    const float boxHeight = box.y > 0 ? box.y : layout.size.y;

    // The upper edge of the first line, measured up from the bottom of the box. For text 40 high
    // in a box of 100 it is 100, 70 or 40 for top, middle and bottom.
    float top = boxHeight;
    if (settings.vertical == VerticalAlign::Middle)
        top = (boxHeight + layout.size.y) / 2;
    else if (settings.vertical == VerticalAlign::Bottom)
        top = layout.size.y;

    const int outlinePixels =
        settings.outlineWidth > 0
            ? std::max(1, core::SaturatingCast<int>(std::round(settings.outlineWidth * ppu)))
            : 0;
    // Fills are held back and appended after the outlines, otherwise one glyph's outline would
    // cover its neighbour's fill.
    std::vector<PlacedGlyph> fills;
    for (const auto& line : lines) {
        float pen = 0;
        if (settings.horizontal == HorizontalAlign::Center)
            pen = (boxWidth - line.width) / 2;
        else if (settings.horizontal == HorizontalAlign::Right)
            pen = boxWidth - line.width;
        const float baseline = top - line.ascender;
        const float bottom = top - line.height * settings.lineSpacing;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            if (item.visible) {
                fills.push_back(Place(item.glyph, pen, baseline, ppu, item.style->colour));
                if (outlinePixels > 0)
                    if (const Glyph* outline =
                            fonts.GetGlyph(item.codepoint, item.pixelSize, item.style->bold, outlinePixels);
                        outline && outline->rect.w > 0) {
                        glm::vec4 colour = settings.outlineColour;
                        // The outline fades together with the text it surrounds.
                        colour.a *= item.style->colour.a;
                        layout.glyphs.push_back(Place(*outline, pen, baseline, ppu, colour));
                    }
            }
            const int link = item.style->link;
            if (link >= 0) {
                // Neighbouring items of the same link on the same line widen one box. The exact
                // comparison works because bottom is one stored value for the whole line; a link
                // that wraps gets a box per line.
                if (!layout.linkBoxes.empty() && layout.linkBoxes.back().link == link &&
                    layout.linkBoxes.back().min.y == bottom)
                    layout.linkBoxes.back().max.x = pen + item.advance;
                else
                    layout.linkBoxes.push_back({link, {pen, bottom}, {pen + item.advance, top}});
            }
            pen += item.advance;
        }
        top = bottom;
    }
    layout.glyphs.insert(layout.glyphs.end(), fills.begin(), fills.end());
    return layout;
}

} // namespace

TextLayout LayoutText(Fonts& fonts, const RichText& text, const TextSettings& settings, glm::vec2 boxSize,
                      float pixelsPerUnit) {
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    TextLayout layout = LayoutOnce(fonts, text, settings, boxSize, ppu);
    // The atlas may have started over while this text was rasterised; then lay it out once more.
    if (layout.atlasGeneration != fonts.Atlas().Generation())
        layout = LayoutOnce(fonts, text, settings, boxSize, ppu);
    return layout;
}

// Lays the text out in a box without a height and keeps the size. Wrapping needs both a positive
// maxWidth and the caller's own setting.
glm::vec2 MeasureText(Fonts& fonts, const RichText& text, const TextSettings& settings, float maxWidth,
                      float pixelsPerUnit) {
    TextSettings measuring = settings;
    measuring.wrap = maxWidth > 0 && settings.wrap;
    return LayoutText(fonts, text, measuring, {maxWidth, 0}, pixelsPerUnit).size;
}

// Edges count as inside, and the first matching box wins where two touch.
const std::string* TextLayout::LinkAt(glm::vec2 p) const {
    for (const auto& box : linkBoxes)
        if (p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y)
            return &links[static_cast<size_t>(box.link)];
    return nullptr;
}

} // namespace engine
