/*
 * Works out rectangles for anchored placements, lines of children and grids, as plain functions
 * that keep no state between calls. A placement's size is its anchors' span plus sizeDelta, and
 * SetPlacedSize solves that sum backwards. For groups, the Preferred functions measure and the
 * Arrange functions return one rectangle per child, in child order. Both line functions take sizes
 * from ChildSize and both grid functions take the column count from GridColumns, so measuring and
 * placing start from the same figures.
 */
#include "engine/widgets/rect_layout.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Relies on the order of ChildAlignment, three to a row from the top. MiddleRight is 5, so column
// 2 and row 1 give {1, 0.5}; the top row gives a y of 1 because y points up.
glm::vec2 AlignmentFraction(ChildAlignment alignment) {
    const int index = static_cast<int>(alignment);
    const int column = index % 3;
    const int row = index / 3;
    return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

float ChildSize(const LineLayout& layout, int axis, const LayoutSizes& sizes, glm::vec2 current) {
    const bool controlled = axis == 0 ? layout.controlWidth : layout.controlHeight;
    return controlled ? sizes.preferred[axis] : current[axis];
}

} // namespace

Rect Rect::Intersect(const Rect& other) const {
    Rect r{glm::max(min, other.min), glm::min(max, other.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

glm::vec2 PlacedSize(const RectPlacement& p, glm::vec2 parentSize) {
    return parentSize * (p.anchorMax - p.anchorMin) + p.sizeDelta;
}

// With a parent of 0..200, anchors 0 and 1, a centred pivot, no offset and a sizeDelta of -20, the
// size is 180 and the pivot lands at 100, which gives 10..190.
Rect PlaceRect(const RectPlacement& p, const Rect& parent) {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 anchorLow = parent.min + parentSize * p.anchorMin;
    const glm::vec2 anchorHigh = parent.min + parentSize * p.anchorMax;
    const glm::vec2 size = anchorHigh - anchorLow + p.sizeDelta;
    // The reference point lies between the anchors where the pivot lies within the rectangle.
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * p.pivot + p.anchoredPosition;
    return {pivotAt - size * p.pivot, pivotAt + size * (1.0f - p.pivot)};
}

// The inverse of PlacedSize along one axis. Anchors spanning a whole parent of 400 need a
// sizeDelta of -50 for a size of 350.
void SetPlacedSize(RectPlacement& p, int axis, float size, glm::vec2 parentSize) {
    p.sizeDelta[axis] = size - parentSize[axis] * (p.anchorMax[axis] - p.anchorMin[axis]);
}

// Sizes add up along the line, while the largest child decides the size across it. `current` is
// read at each child's index, so it must be at least as long as `children`.
glm::vec2 PreferredLineSize(const LineLayout& layout, const std::vector<LayoutSizes>& children,
                            const std::vector<glm::vec2>& current) {
    const int along = layout.axis == LayoutAxis::Horizontal ? 0 : 1;
    const int across = 1 - along;
    glm::vec2 size(0);
    for (size_t i = 0; i < children.size(); ++i) {
        size[along] += ChildSize(layout, along, children[i], current[i]);
        size[across] = std::max(size[across], ChildSize(layout, across, children[i], current[i]));
    }
    // The size is unsigned, so without this check an empty list would wrap round to a huge number
    // of gaps.
    if (!children.empty())
        size[along] += layout.spacing * static_cast<float>(children.size() - 1);
    size += glm::vec2(layout.padding.left + layout.padding.right, layout.padding.top + layout.padding.bottom);
    return size;
}

std::vector<Rect> ArrangeLine(const LineLayout& layout, const Rect& area,
                              const std::vector<LayoutSizes>& children,
                              const std::vector<glm::vec2>& current) {
    const int along = layout.axis == LayoutAxis::Horizontal ? 0 : 1;
    const int across = 1 - along;
    const Rect inner{area.min + glm::vec2(layout.padding.left, layout.padding.bottom),
                     area.max - glm::vec2(layout.padding.right, layout.padding.top)};
    // Padding larger than the area leaves no room rather than negative room.
    const glm::vec2 room = glm::max(inner.Size(), glm::vec2(0));
    const glm::vec2 align = AlignmentFraction(layout.alignment);
    const bool expand[2] = {layout.expandWidth, layout.expandHeight};
    const bool control[2] = {layout.controlWidth, layout.controlHeight};

    std::vector<glm::vec2> sizes(children.size());
    float used = 0;
    float flexible = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        for (int a = 0; a < 2; ++a)
            sizes[i][a] = ChildSize(layout, a, children[i], current[i]);
        // Across the line each child has the full room to itself, so expanding fills it instead of
        // sharing it.
        if (control[across] && expand[across])
            sizes[i][across] = room[across];
        used += sizes[i][along];
        // Expanding counts a child as at least one share, so children that ask for no spare room
        // still grow. The loop that hands out the spare room must use the same rule, or the shares
        // would not add up to all of it.
        flexible += expand[along] ? std::max(children[i].flexible[along], 1.0f) : children[i].flexible[along];
    }
    if (!children.empty())
        used += layout.spacing * static_cast<float>(children.size() - 1);
    const float spare = room[along] - used;
    // Children grow but never shrink here. With a room of 300, a spacing of 10, preferred sizes 50
    // and 100 and shares 1 and 3, 140 is spare, so the children become 85 and 205.
    if (spare > 0 && flexible > 0 && control[along])
        for (size_t i = 0; i < children.size(); ++i) {
            const float share =
                expand[along] ? std::max(children[i].flexible[along], 1.0f) : children[i].flexible[along];
            sizes[i][along] += spare * share / flexible;
        }

    float total = layout.spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);
    for (const auto& s : sizes)
        total += s[along];
    // Rows run left to right, columns top to bottom.
    const float slack = std::max(0.0f, room[along] - total);
    // Slack is never negative, so children too long for the room start at the left or top edge and
    // run past the other end.
    float cursor = along == 0 ? inner.min.x + slack * align.x : inner.max.y - slack * (1.0f - align.y);
    std::vector<Rect> rects;
    for (const auto& s : sizes) {
        glm::vec2 min;
        if (along == 0) {
            min.x = cursor;
            cursor += s.x + layout.spacing;
        } else {
            cursor -= s.y;
            min.y = cursor;
            cursor -= layout.spacing;
        }
        // Not clamped, unlike the slack along the line: a centred child wider than the room sticks
        // out equally on both sides.
        min[across] = inner.min[across] + (room[across] - s[across]) * align[across];
        rects.push_back({min, min + s});
    }
    return rects;
}

static int GridColumns(const GridLayout& layout, float width) {
    if (layout.columns > 0)
        return layout.columns;
    // The last column needs no gap after it, so one gap is added to the room before dividing.
    // Three cells of 100 with gaps of 10 fit a width of 320 because 330 / 110 is 3. A view
    // narrower than one cell still gets one column.
    const float room = width - layout.padding.left - layout.padding.right + layout.spacing.x;
    return std::max(1, static_cast<int>(std::floor(room / (layout.cellSize.x + layout.spacing.x))));
}

glm::vec2 PreferredGridSize(const GridLayout& layout, float width, std::size_t count) {
    const int columns = GridColumns(layout, width);
    const int rows =
        static_cast<int>((count + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    // Fewer children than columns make a narrower block, so ArrangeGrid can align what is really
    // there. No children leave just the padding.
    const int usedColumns = std::min(columns, static_cast<int>(count));
    auto extent = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
    return {extent(usedColumns, layout.cellSize.x, layout.spacing.x) + layout.padding.left +
                layout.padding.right,
            extent(rows, layout.cellSize.y, layout.spacing.y) + layout.padding.top + layout.padding.bottom};
}

std::vector<Rect> ArrangeGrid(const GridLayout& layout, const Rect& area, std::size_t count) {
    const int columns = GridColumns(layout, area.Size().x);
    const glm::vec2 wanted = PreferredGridSize(layout, area.Size().x, count);
    const glm::vec2 align = AlignmentFraction(layout.alignment);
    // The block of cells is aligned as a whole, so a part-filled last row still starts at its left
    // edge.
    const glm::vec2 slack = glm::max(area.Size() - wanted, glm::vec2(0));
    const float left = area.min.x + layout.padding.left + slack.x * align.x;
    const float top = area.max.y - layout.padding.top - slack.y * (1.0f - align.y);
    std::vector<Rect> rects;
    for (size_t i = 0; i < count; ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const glm::vec2 min{left + static_cast<float>(column) * (layout.cellSize.x + layout.spacing.x),
                            top - static_cast<float>(row) * (layout.cellSize.y + layout.spacing.y) -
                                layout.cellSize.y};
        rects.push_back({min, min + layout.cellSize});
    }
    return rects;
}

} // namespace engine
