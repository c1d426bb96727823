#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/widgets/rect_layout.h"

#include <vector>

namespace engine {

class RectTransform;

/// Fades, disables or lets the pointer through a whole part of the interface at once.
class CanvasGroup final : public Component {
public:
    void Describe(Fields& fields) override {
        fields("alpha", alpha_)("interactable", interactable_)("blocksRaycasts", blocksRaycasts_);
    }
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

/// Cuts what lies below it, drawing and pointer alike, to its rectangle on screen.
class Mask final : public Component {
public:
    void Describe(Fields& fields) override { fields("showGraphic", showGraphic_); }
    /// Whether the mask's own picture is drawn; it catches the pointer either way.
    bool ShowGraphic() const { return showGraphic_; }
    void SetShowGraphic(bool on) { showGraphic_ = on; }

private:
    bool showGraphic_ = true;
};

/// A child's own wishes to the layout group above it; negative sizes mean no wish.
class LayoutElement final : public Component {
public:
    void Describe(Fields& fields) override {
        fields("preferredWidth", preferred_.x)("preferredHeight", preferred_.y)("flexibleWidth", flexible_.x);
        fields("flexibleHeight", flexible_.y)("ignoreLayout", ignoreLayout_);
    }
    glm::vec2 Preferred() const { return preferred_; }
    void SetPreferred(glm::vec2 size) { preferred_ = size; }
    glm::vec2 Flexible() const { return flexible_; }
    void SetFlexible(glm::vec2 flexible) { flexible_ = flexible; }
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }

private:
    glm::vec2 preferred_{-1};
    glm::vec2 flexible_{0};
    bool ignoreLayout_ = false;
};

/// Places the active children of its object; the kinds below say how.
class LayoutGroup : public Component {
public:
    /// The size its children need.
    virtual glm::vec2 Preferred(float maxWidth) = 0;
    virtual void Arrange() = 0;

protected:
    /// The children it places: active, with a rectangle, not ignoring layout.
    std::vector<RectTransform*> Children() const;
    static void PlaceChild(RectTransform& child, const Rect& rect);
};

/// Children in a row (horizontal) or a column (vertical).
class LineLayoutGroup : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    LineLayout& Settings() { return layout_; }
    glm::vec2 Preferred(float maxWidth) override;
    void Arrange() override;

protected:
    explicit LineLayoutGroup(LayoutAxis axis) { layout_.axis = axis; }

private:
    void Gather(std::vector<LayoutSizes>& sizes, std::vector<glm::vec2>& current, float maxWidth) const;
    LineLayout layout_;
};

class HorizontalLayoutGroup final : public LineLayoutGroup {
public:
    HorizontalLayoutGroup() : LineLayoutGroup(LayoutAxis::Horizontal) {}
};

class VerticalLayoutGroup final : public LineLayoutGroup {
public:
    VerticalLayoutGroup() : LineLayoutGroup(LayoutAxis::Vertical) {}
};

/// Children in equal cells, row by row from the upper left.
class GridLayoutGroup final : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    GridLayout& Settings() { return layout_; }
    glm::vec2 Preferred(float maxWidth) override;
    void Arrange() override;

private:
    GridLayout layout_;
};

enum class FitMode { Unconstrained, Preferred };

/// Sizes its own rectangle to what its content asks for, along the chosen axes.
class ContentSizeFitter final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetFit(FitMode horizontal, FitMode vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    void Fit();

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

/// What an interface object asks for: its layout element, else its layout group, else its
/// graphic's natural size, else its present size.
glm::vec2 PreferredSizeOf(const RectTransform& rect, float maxWidth);

/// Stretches an object that fills the whole canvas over the whole window, also beside the interface's
/// column on a wide window: backdrops, the vignette and the city's touch surface.
class ScreenFill final : public Component {
protected:
    void Step() override;
};

} // namespace engine
