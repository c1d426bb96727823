/*
 * Measures interface objects and writes the resulting rectangles back to their transforms.
 * Measuring is recursive: PreferredSizeOf asks an object's layout group, which asks
 * PreferredSizeOf about its children, so nested groups are sized from the inside out. Arranging
 * goes one level deep: a group computes rectangles for its direct children in its own local space,
 * and PlaceChild converts them to anchors, size and position. The size fitter applies the same
 * measurement to its own object, while the screen fill works from the canvas origin and scale
 * alone.
 */
#include "engine/widgets/groups.h"

#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Line and grid groups share this table, so alignment is spelt the same way in both.
std::vector<std::pair<std::string, ChildAlignment>> AlignmentNames() {
    return {{"upperLeft", ChildAlignment::UpperLeft},       {"upperCenter", ChildAlignment::UpperCenter},
            {"upperRight", ChildAlignment::UpperRight},     {"middleLeft", ChildAlignment::MiddleLeft},
            {"middleCenter", ChildAlignment::MiddleCenter}, {"middleRight", ChildAlignment::MiddleRight},
            {"lowerLeft", ChildAlignment::LowerLeft},       {"lowerCenter", ChildAlignment::LowerCenter},
            {"lowerRight", ChildAlignment::LowerRight}};
}

void DescribePadding(Fields& fields, Padding& padding) {
    fields("paddingLeft", padding.left)("paddingRight", padding.right)("paddingTop", padding.top);
    fields("paddingBottom", padding.bottom);
}

} // namespace

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    const Object& self = GetObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        Object& child = self.Child(i);
        if (!child.IsActive())
            continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        const LayoutElement* element = child.GetComponent<LayoutElement>();
        // The wish to be ignored counts only while the layout element is enabled; with it
        // disabled, the child is placed like the others. The result keeps child order, which is
        // also the order of placement.
        if (rect && !(element && element->IsActiveAndEnabled() && element->IgnoreLayout()))
            children.push_back(rect);
    }
    return children;
}

void LayoutGroup::PlaceChild(RectTransform& child, const Rect& rect) {
    // Children of a group hang from its upper-left corner, so that a growing group keeps them put.
    const Rect parent = child.ParentRect();
    // Both anchors sit on one point, so the size delta is the child's full size and the position
    // is the distance from that corner to the pivot. In a parent with its left at 0 and top at
    // 100, a rectangle at (10, 60) of size (40, 30) with a central pivot gets the position (30,
    // -25).
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(rect.Size());
    const glm::vec2 corner{parent.min.x, parent.max.y};
    child.SetAnchoredPosition(rect.min + rect.Size() * child.Pivot() - corner);
}

glm::vec2 PreferredSizeOf(const RectTransform& rect, float maxWidth) {
    const Object& object = rect.GetObject();
    // The present size is the fallback for whatever nobody below answers.
    glm::vec2 size = rect.Size();
    bool found = false;
    if (LayoutGroup* group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) {
        size = group->Preferred(maxWidth);
        found = true;
    }
    // An enabled group settles the size alone, so a background image on the same object has no
    // say. Otherwise the first enabled graphic that returns a size wins.
    if (!found)
        for (Graphic* graphic : object.GetComponents<Graphic>())
            if (graphic->IsActiveAndEnabled())
                if (auto preferred = graphic->PreferredSize(maxWidth)) {
                    size = *preferred;
                    break;
                }
    if (const LayoutElement* element = object.GetComponent<LayoutElement>();
        element && element->IsActiveAndEnabled())
        for (int a = 0; a < 2; ++a)
            if (element->Preferred()[a] >= 0)
                size[a] = element->Preferred()[a];
    return size;
}

void LineLayoutGroup::Describe(Fields& fields) {
    DescribePadding(fields, layout_.padding);
    fields("spacing", layout_.spacing)("controlWidth", layout_.controlWidth)("controlHeight",
                                                                             layout_.controlHeight);
    fields("expandWidth", layout_.expandWidth)("expandHeight", layout_.expandHeight);
    fields("alignment", layout_.alignment, AlignmentNames());
}

void LineLayoutGroup::Gather(std::vector<LayoutSizes>& sizes, std::vector<glm::vec2>& current,
                             float maxWidth) const {
    // A column gives each child the full inner width, so 300 with paddings of 10 and 20 leaves 270
    // for text to wrap in. In a row the children share the width and no child's part is known yet,
    // so 0 is passed.
    const float childWidth =
        layout_.axis == LayoutAxis::Vertical ? maxWidth - layout_.padding.left - layout_.padding.right : 0;
    // Both lists get one entry per child in the order of Children(), and Arrange relies on those
    // matching indices.
    for (RectTransform* child : Children()) {
        LayoutSizes s;
        s.preferred = PreferredSizeOf(*child, childWidth);
        if (const LayoutElement* element = child->GetObject().GetComponent<LayoutElement>())
            s.flexible = element->Flexible();
        sizes.push_back(s);
        current.push_back(child->Size());
    }
}

glm::vec2 LineLayoutGroup::Preferred(float maxWidth) {
    std::vector<LayoutSizes> sizes;
    std::vector<glm::vec2> current;
    // In a row maxWidth has no effect, as Gather uses it only for columns.
    Gather(sizes, current, maxWidth);
    return PreferredLineSize(layout_, sizes, current);
}

void LineLayoutGroup::Arrange() {
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self)
        return;
    const Rect area = self->LocalRect();
    std::vector<LayoutSizes> sizes;
    std::vector<glm::vec2> current;
    Gather(sizes, current, area.Size().x);
    // This second call must yield the same children in the same order as the one inside Gather, so
    // nothing between them may change the hierarchy. Placing starts only after all are measured,
    // because the present sizes are an input to ArrangeLine.
    const std::vector<RectTransform*> children = Children();
    const std::vector<Rect> rects = ArrangeLine(layout_, area, sizes, current);
    for (std::size_t i = 0; i < children.size(); ++i)
        PlaceChild(*children[i], rects[i]);
}

void GridLayoutGroup::Describe(Fields& fields) {
    DescribePadding(fields, layout_.padding);
    fields("cellSize", layout_.cellSize)("spacing", layout_.spacing)("columns", layout_.columns);
    fields("alignment", layout_.alignment, AlignmentNames());
}

glm::vec2 GridLayoutGroup::Preferred(float maxWidth) {
    float width = maxWidth;
    // Without a usable limit the grid measures itself against its own present width.
    if (width <= 0)
        if (const RectTransform* self = GetComponent<RectTransform>())
            width = self->Size().x;
    return PreferredGridSize(layout_, width, Children().size());
}

void GridLayoutGroup::Arrange() {
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self)
        return;
    const std::vector<RectTransform*> children = Children();
    // Only the number of children matters here; their own preferred sizes are not asked for.
    const std::vector<Rect> rects = ArrangeGrid(layout_, self->LocalRect(), children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        PlaceChild(*children[i], rects[i]);
}

void ContentSizeFitter::Describe(Fields& fields) {
    const std::vector<std::pair<std::string, FitMode>> names{{"unconstrained", FitMode::Unconstrained},
                                                             {"preferred", FitMode::Preferred}};
    fields("horizontal", horizontal_, names)("vertical", vertical_, names);
}

void ContentSizeFitter::Fit() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self || (horizontal_ == FitMode::Unconstrained && vertical_ == FitMode::Unconstrained))
        return;
    // If the width is to be fitted, the present width must not limit the measurement, so 0 is
    // passed. Otherwise it is the limit: a label 300 wide with only its height fitted wraps at 300
    // and gets the height of those lines.
    const float maxWidth = horizontal_ == FitMode::Preferred ? 0 : self->Size().x;
    // Both axes are measured once, before either is changed, so setting the width cannot alter the
    // height applied after it.
    const glm::vec2 preferred = PreferredSizeOf(*self, maxWidth);
    if (horizontal_ == FitMode::Preferred)
        self->SetSizeWithCurrentAnchors(0, preferred.x);
    if (vertical_ == FitMode::Preferred)
        self->SetSizeWithCurrentAnchors(1, preferred.y);
}

void ScreenFill::Step() {
    auto* rect = GetComponent<RectTransform>();
    auto* canvas = GetObject().GetComponentInParent<Canvas>();
    if (!rect || !canvas)
        return;
    rect->SetAnchors({0, 0}, {1, 1});
    // With the anchors spread over the parent, the size delta is what is added beyond the parent's
    // size. The origin is divided by the scale to turn pixels into canvas units, and doubled for
    // the left and right margins: an origin of 300 at scale 1.5 adds 400 units. Repeating this at
    // each Step follows changes of the canvas.
    rect->SetSizeDelta({2.0f * canvas->Origin().x / canvas->Scale(), 0.0f});
}

} // namespace engine
