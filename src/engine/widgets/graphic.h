#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/ui_batch.h"

#include <glm/mat3x3.hpp>

#include <optional>
#include <string>

namespace engine {

class Fonts;
class RectTransform;
class SpriteAtlas;
struct Sprite;

/// What a graphic needs to put itself into the frame's batch.
struct UiDrawContext {
    UiBatch* batch = nullptr;
    const SpriteAtlas* sprites = nullptr;
    Fonts* fonts = nullptr;
    glm::mat3 toScreen{1.0f}; ///< from the graphic's own rectangle to screen pixels
    float pixelsPerUnit = 1;
    float alpha = 1;   ///< product of the canvas groups above it
    glm::vec4 clip{0}; ///< the masks above it, in screen pixels
};

/// Something drawn on the interface canvas that can also catch the pointer.
class Graphic : public Component {
public:
    void Describe(Fields& fields) override;

    Colour GetColour() const { return colour_; }
    void SetColour(Colour colour) { colour_ = colour; }
    /// A second colour multiplied in, which buttons use for their pressed and disabled looks.
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    glm::vec4 Tint() const { return tint_; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    virtual void Populate(const UiDrawContext& context) = 0;
    /// The size the graphic would like, for layout groups and size fitters.
    virtual std::optional<glm::vec2> PreferredSize(float /*maxWidth*/) { return std::nullopt; }

    RectTransform* Rect() const;

protected:
    glm::vec4 DrawColour(const UiDrawContext& context) const;
    void AddQuad(const UiDrawContext& context, const engine::Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                 UiTexture texture, glm::vec4 colour) const;

private:
    Colour colour_;
    glm::vec4 tint_{1};
    bool raycastTarget_ = true;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture from the sprite atlas (or a plain colour without one), drawn whole, nine-sliced or
/// partly filled.
class Image final : public Graphic {
public:
    void Describe(Fields& fields) override;

    const std::string& SpriteName() const { return sprite_; }
    /// Changes the picture; an empty name draws a plain colour.
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    /// Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float FillAmount() const { return fillAmount_; }
    /// Kept within [0, 1].
    void SetFillAmount(float amount);

    void Populate(const UiDrawContext& context) override;
    std::optional<glm::vec2> PreferredSize(float maxWidth) override;

protected:
    void Wake() override;

private:
    const Sprite* FindSprite(const UiDrawContext& context) const;
    void PopulateSliced(const UiDrawContext& context, const Sprite& sprite, glm::vec4 colour);
    void PopulateFilled(const UiDrawContext& context, const Sprite* sprite, glm::vec4 colour);
    void PopulateRadial(const UiDrawContext& context, const Sprite* sprite, glm::vec4 colour);

    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
};

/// Text on the canvas: rich-text markup, wrapping, alignment, an outline, and links found by point.
class Label final : public Graphic {
public:
    void Describe(Fields& fields) override;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return size_; }
    void SetFontSize(float size) { size_ = size; }
    void SetBold(bool bold) { bold_ = bold; }
    TextSettings& Settings() { return settings_; }
    void SetRich(bool rich) { rich_ = rich; }

    /// The id of the link under a screen point, or empty.
    std::string LinkAt(glm::vec2 screenPoint);
    /// The text as shown, without markup.
    std::string PlainText() const;

    void Populate(const UiDrawContext& context) override;
    std::optional<glm::vec2> PreferredSize(float maxWidth) override;

private:
    RichText Parsed() const;
    const TextLayout& Layout(Fonts& fonts, glm::vec2 box, float pixelsPerUnit);

    std::string text_;
    float size_ = 36;
    bool bold_ = false;
    bool rich_ = true;
    TextSettings settings_;

    struct Cache {
        std::string text;
        glm::vec2 box{-1};
        float pixelsPerUnit = 0;
        float size = 0;
        bool bold = false;
        bool rich = true;
        TextSettings settings;
        uint32_t generation = 0;
        glm::vec4 colour{0};
        TextLayout layout;
    };
    Cache cache_;
    glm::mat3 lastToScreen_{1.0f};
};

} // namespace engine
