/*
 * Ties a rectangle's placement to the scene tree: the offset comes from the object's Transform,
 * and the parent rectangle from the parent's Canvas or RectTransform. Nothing is cached, so sizes
 * and matrices are worked out on each call by climbing towards the canvas. The In variants take
 * the parent's values instead, which spares a walk down the tree that repeated climb. Local
 * coordinates have their origin at the pivot.
 */
#include "engine/widgets/rect_transform.h"

#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Scales first and then turns, anticlockwise with y up. A quarter turn with scale (2, 1) takes the
// point (1, 0) to (0, 2).
glm::mat3 RotationScale(float radians, glm::vec2 scale) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    return m;
}

} // namespace

glm::vec2 Apply(const glm::mat3& matrix, glm::vec2 point) {
    return glm::vec2(matrix * glm::vec3(point, 1.0f));
}

// The anchored position is not listed because it is the Transform's local position; sizeDelta_
// goes under the name "size".
void RectTransform::Describe(Fields& fields) {
    fields("anchorMin", anchorMin_)("anchorMax", anchorMax_)("pivot", pivot_)("size", sizeDelta_);
}

glm::vec2 RectTransform::AnchoredPosition() const { return glm::vec2(GetTransform().LocalPosition()); }

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Keeps z, which the rectangle does not use.
    const glm::vec3 local = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({position, local.z});
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
}

// Measured against the parent's size at the time of the call. If the anchors are apart, a later
// change of the parent changes this size too.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectPlacement placement = Placement();
    SetPlacedSize(placement, axis, size, ParentRect().Size());
    sizeDelta_ = placement.sizeDelta;
}

RectPlacement RectTransform::Placement() const {
    return {anchorMin_, anchorMax_, pivot_, AnchoredPosition(), sizeDelta_};
}

Rect RectTransform::ParentRect() const {
    const Object* parent = GetObject().Parent();
    if (!parent)
        return {};
    // A canvas comes first, even if its object also has a RectTransform. With neither, the empty
    // rectangle makes the size equal to sizeDelta_.
    if (const Canvas* canvas = parent->GetComponent<Canvas>())
        return canvas->CanvasRect();
    if (const RectTransform* rect = parent->GetComponent<RectTransform>())
        return rect->LocalRect();
    return {};
}

Rect RectTransform::LocalRect() const { return LocalRectIn(ParentRect()); }

Rect RectTransform::LocalRectIn(const Rect& parentRect) const {
    const glm::vec2 size = PlacedSize(Placement(), parentRect.Size());
    return {-size * pivot_, size * (1.0f - pivot_)};
}

glm::mat3 RectTransform::CanvasMatrix() const {
    glm::mat3 parentMatrix(1.0f);
    // The climb ends below the canvas, whose units are the result, so the identity stands in for
    // its matrix.
    if (const Object* parent = GetObject().Parent(); parent && !parent->GetComponent<Canvas>())
        if (const RectTransform* rect = parent->GetComponent<RectTransform>())
            parentMatrix = rect->CanvasMatrix();
    return CanvasMatrixIn(parentMatrix, ParentRect());
}

glm::mat3 RectTransform::CanvasMatrixIn(const glm::mat3& parentMatrix, const Rect& parentRect) const {
    const Rect placed = PlaceRect(Placement(), parentRect);
    const glm::vec2 pivotAt = placed.min + placed.Size() * pivot_;
    const Transform& t = GetTransform();
    const float angle = glm::eulerAngles(t.LocalRotation()).z;
    // Read from right to left: scale and turn about the pivot, which is the local origin, move the
    // pivot to its place in the parent, then apply the parent's matrix.
    return parentMatrix * Translation(pivotAt) * RotationScale(angle, glm::vec2(t.LocalScale()));
}

void RectTransform::CanvasCorners(glm::vec2 (&corners)[4]) const {
    const glm::mat3 m = CanvasMatrix();
    const Rect r = LocalRect();
    corners[0] = Apply(m, r.min);
    corners[1] = Apply(m, {r.max.x, r.min.y});
    corners[2] = Apply(m, r.max);
    corners[3] = Apply(m, {r.min.x, r.max.y});
}

Rect RectTransform::CanvasRect() const {
    glm::vec2 c[4];
    CanvasCorners(c);
    // Starts from a real corner, since starting from zero would stretch the result to the canvas
    // origin.
    Rect r{c[0], c[0]};
    for (const auto& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

} // namespace engine
