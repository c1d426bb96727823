#pragma once

#include "engine/scene/component.h"
#include "engine/widgets/rect_layout.h"

#include <glm/mat3x3.hpp>

namespace engine {

/// The rectangle of an interface object inside its parent's. Its anchored position is the
/// object's local position (x, y), so moving the transform moves the rectangle; the transform's
/// scale and z rotation apply about the pivot.
class RectTransform final : public Component {
public:
    void Describe(Fields& fields) override;

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    glm::vec2 AnchoredPosition() const;
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
    void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }
    void SetAnchoredPosition(glm::vec2 position);
    /// Sets the size along an axis (0 x, 1 y) whatever the anchors, as the layout groups do.
    void SetSizeWithCurrentAnchors(int axis, float size);

    RectPlacement Placement() const;
    /// The parent's rectangle in the parent's own coordinates: the canvas, or a parent rectangle.
    Rect ParentRect() const;
    /// Its own rectangle with the pivot at the origin.
    Rect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().Size(); }
    /// From its own coordinates to canvas units.
    glm::mat3 CanvasMatrix() const;
    /// LocalRect and CanvasMatrix from the parent's, for a walk down the tree that already has them.
    Rect LocalRectIn(const Rect& parentRect) const;
    glm::mat3 CanvasMatrixIn(const glm::mat3& parentMatrix, const Rect& parentRect) const;
    /// Its corners in canvas units: lower left, lower right, upper right, upper left.
    void CanvasCorners(glm::vec2 (&corners)[4]) const;
    /// The smallest upright rectangle holding it, in canvas units.
    Rect CanvasRect() const;

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100};
};

/// Turns a point by a 2D affine matrix.
glm::vec2 Apply(const glm::mat3& matrix, glm::vec2 point);

} // namespace engine
