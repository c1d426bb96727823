#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

/// An axis-aligned rectangle by its lower-left and upper-right corners.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 max{0};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect Intersect(const Rect& other) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Where a rectangle sits in its parent: anchors as fractions of the parent, a pivot as a fraction of
/// itself, the pivot's offset from the anchors' reference point, and how much larger it is than the
/// anchors' span.
struct RectPlacement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0};
    glm::vec2 sizeDelta{100};
};

/// The rectangle a placement gives inside a parent rectangle, in the parent's coordinates.
Rect PlaceRect(const RectPlacement& placement, const Rect& parent);
/// The placement's size inside a parent of the given size.
glm::vec2 PlacedSize(const RectPlacement& placement, glm::vec2 parentSize);
/// Changes sizeDelta so that the placed size along an axis (0 x, 1 y) becomes `size`, anchors kept.
void SetPlacedSize(RectPlacement& placement, int axis, float size, glm::vec2 parentSize);

enum class LayoutAxis { Horizontal, Vertical };

/// Where children go when they take less room than their parent; the usual nine positions.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Inner margins of a layout group.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// What a child of a layout group asks for along both axes.
struct LayoutSizes {
    glm::vec2 preferred{0};
    glm::vec2 flexible{0}; ///< share of spare room; 0 takes none
};

/// The settings of a row or column of children.
struct LineLayout {
    LayoutAxis axis = LayoutAxis::Vertical;
    Padding padding;
    float spacing = 0;
    ChildAlignment alignment = ChildAlignment::UpperLeft;
    bool controlWidth = false; ///< set each child's width rather than keep its own
    bool controlHeight = false;
    bool expandWidth = false; ///< share spare width among the children
    bool expandHeight = false;
};

/// The settings of a grid that fills rows from the upper left.
struct GridLayout {
    Padding padding;
    glm::vec2 cellSize{100};
    glm::vec2 spacing{0};
    int columns = 0; ///< 0: as many as fit the width
    ChildAlignment alignment = ChildAlignment::UpperLeft;
};

/// Rectangles for the children of a row or column inside `area` (in the parent's coordinates).
/// A child's size along an axis is its own (`current`) unless the group controls that axis.
std::vector<Rect> ArrangeLine(const LineLayout& layout, const Rect& area,
                              const std::vector<LayoutSizes>& children,
                              const std::vector<glm::vec2>& current);
/// The size a row or column wants for its children: padding, spacing and their sizes.
glm::vec2 PreferredLineSize(const LineLayout& layout, const std::vector<LayoutSizes>& children,
                            const std::vector<glm::vec2>& current);

std::vector<Rect> ArrangeGrid(const GridLayout& layout, const Rect& area, std::size_t childCount);
glm::vec2 PreferredGridSize(const GridLayout& layout, float width, std::size_t childCount);

} // namespace engine
