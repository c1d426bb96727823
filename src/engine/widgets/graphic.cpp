/*
 * Turns images and text into coloured, textured quads in the frame's batch. Populate works out
 * rectangles in the graphic's own space, and they pass through the context's toScreen matrix
 * before reaching the batch with the clip. An image chooses between one quad, a nine-slice grid, a
 * cropped strip and a radial fan, and without a sprite it draws a plain colour from the glyph
 * atlas. A label parses its markup and keeps the finished layout until an input changes. Its link
 * lookup reuses the layout and matrix of an earlier Populate, so it answers for the text as last
 * drawn.
 */
#include "engine/widgets/graphic.h"

#include "core/log.h"
#include "engine/scene/object.h"
#include "engine/text/fonts.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/sprite_atlas.h"

#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, glm::vec2 t) { return a + (b - a) * t; }

// Where a ray from the rectangle's centre at an angle leaves the rectangle.
glm::vec2 EdgePoint(const engine::Rect& rect, float angle) {
    // The ray meets the vertical sides at distance tx and the horizontal sides at ty, and the
    // nearer one is the exit. For a 200 by 100 rectangle at 45 degrees, tx is about 141 and ty
    // about 71, so the point lies 50 right of and 50 above the centre. A ray almost parallel to a
    // pair of sides gets a huge distance instead of a division by zero.
    const glm::vec2 half = rect.Size() * 0.5f;
    const glm::vec2 dir{std::cos(angle), std::sin(angle)};
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return rect.Centre() + dir * std::min(tx, ty);
}

} // namespace

void Graphic::Describe(Fields& fields) { fields("colour", colour_)("raycastTarget", raycastTarget_); }

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

glm::vec4 Graphic::DrawColour(const UiDrawContext& context) const {
    // Colour and tint multiply channel by channel, while the canvas groups' alpha touches only the
    // opacity.
    glm::vec4 c = colour_.Vec() * tint_;
    c.a *= context.alpha;
    return c;
}

void Graphic::AddQuad(const UiDrawContext& context, const engine::Rect& rect, glm::vec2 uvMin,
                      glm::vec2 uvMax, UiTexture texture, glm::vec4 colour) const {
    // The corners run min, lower right, max, upper left, and uvs must keep the same order or the
    // picture twists. All four are transformed separately, so a rotated rectangle stays correct.
    const glm::vec2 corners[4] = {
        Apply(context.toScreen, rect.min), Apply(context.toScreen, {rect.max.x, rect.min.y}),
        Apply(context.toScreen, rect.max), Apply(context.toScreen, {rect.min.x, rect.max.y})};
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    context.batch->AddQuad(corners, uvs, colour, texture, context.clip);
}

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("sprite", sprite_)("fillAmount", fillAmount_)("fillOrigin", fillOrigin_)("fillClockwise",
                                                                                    fillClockwise_);
    fields("type", type_,
           {{"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}});
    fields("fillMethod", fillMethod_,
           {{"horizontal", FillMethod::Horizontal},
            {"vertical", FillMethod::Vertical},
            {"radial", FillMethod::Radial360}});
}

void Image::Wake() {
    // A misspelt sprite shows up when the scene loads rather than as a blank later.
    if (sprite_.empty())
        return;
    // The check needs a canvas above with an atlas; without either it is silently skipped. A
    // missing name is only logged and the component carries on.
    if (const Canvas* canvas = GetObject().GetComponentInParent<Canvas>();
        canvas && canvas->Sprites() && !canvas->Sprites()->Has(sprite_))
        core::Log::Error("{}: no sprite named {}", GetObject().Path(), sprite_);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

const Sprite* Image::FindSprite(const UiDrawContext& context) const {
    // A null sprite is a normal result here: the drawing methods answer it with a plain colour.
    if (sprite_.empty() || !context.sprites)
        return nullptr;
    return context.sprites->Find(sprite_);
}

std::optional<glm::vec2> Image::PreferredSize(float) {
    // There is no draw context at layout time, so the atlas comes from the canvas above. Returning
    // nothing, instead of a zero size, lets PreferredSizeOf try the next graphic or keep the
    // present size.
    if (const Canvas* canvas = GetObject().GetComponentInParent<Canvas>(); canvas && canvas->Sprites())
        if (!sprite_.empty() && canvas->Sprites()->Has(sprite_))
            return canvas->Sprites()->Find(sprite_)->Size();
    return std::nullopt;
}

void Image::Populate(const UiDrawContext& context) {
    const RectTransform* rect = Rect();
    if (!rect)
        return;
    const glm::vec4 colour = DrawColour(context);
    const Sprite* sprite = FindSprite(context);
    // A sliced image without a sprite or without borders has nothing to slice and falls through to
    // the single quad below.
    if (type_ == ImageType::Sliced && sprite && sprite->border != glm::vec4(0)) {
        PopulateSliced(context, *sprite, colour);
        return;
    }
    if (type_ == ImageType::Filled) {
        PopulateFilled(context, sprite, colour);
        return;
    }
    if (sprite) {
        AddQuad(context, rect->LocalRect(), sprite->uvMin, sprite->uvMax, UiTexture::Sprites, colour);
    } else {
        // Half a texel divided by the atlas size is the middle of the atlas's first texel. Both uv
        // corners use that point, so the whole quad samples one spot and shows the vertex colour,
        // provided that texel is white.
        const glm::vec2 white(0.5f / static_cast<float>(context.fonts->Atlas().Size()));
        AddQuad(context, rect->LocalRect(), white, white, UiTexture::Glyphs, colour);
    }
}

void Image::PopulateSliced(const UiDrawContext& context, const Sprite& sprite, glm::vec4 colour) {
    const engine::Rect r = Rect()->LocalRect();
    glm::vec2 low{sprite.border.x, sprite.border.y};
    glm::vec2 high{sprite.border.z, sprite.border.w};
    // Borders wider than the rectangle shrink together so that the corners still meet.
    for (int a = 0; a < 2; ++a) {
        const float sum = low[a] + high[a];
        // Each axis shrinks on its own. With borders of 20 and 40 on a width of 30, k is 0.5,
        // giving 10 and 20 and leaving no middle column.
        if (sum > r.Size()[a] && sum > 0) {
            const float k = r.Size()[a] / sum;
            low[a] *= k;
            high[a] *= k;
        }
    }
    const glm::vec2 spriteSize = sprite.Size();
    // In each pair, x is a position in the rectangle and y the matching fraction across the
    // sprite. The fractions use the original borders, not the shrunken ones, so a squeezed corner
    // still shows its whole artwork. A left border of 10 on a sprite 40 wide gives 0.25.
    const glm::vec2 xs[4] = {{r.min.x, 0},
                             {r.min.x + low.x, sprite.border.x / spriteSize.x},
                             {r.max.x - high.x, 1 - sprite.border.z / spriteSize.x},
                             {r.max.x, 1}};
    const glm::vec2 ys[4] = {{r.min.y, 0},
                             {r.min.y + low.y, sprite.border.y / spriteSize.y},
                             {r.max.y - high.y, 1 - sprite.border.w / spriteSize.y},
                             {r.max.y, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const engine::Rect cell{{xs[i].x, ys[j].x}, {xs[i + 1].x, ys[j + 1].x}};
            // A zero border or a fully squeezed middle gives an empty cell, which needs no quad.
            if (cell.Size().x <= 0 || cell.Size().y <= 0)
                continue;
            const glm::vec2 uvMin = Lerp(sprite.uvMin, sprite.uvMax, {xs[i].y, ys[j].y});
            const glm::vec2 uvMax = Lerp(sprite.uvMin, sprite.uvMax, {xs[i + 1].y, ys[j + 1].y});
            AddQuad(context, cell, uvMin, uvMax, UiTexture::Sprites, colour);
        }
}

void Image::PopulateFilled(const UiDrawContext& context, const Sprite* sprite, glm::vec4 colour) {
    if (fillAmount_ <= 0)
        return;
    if (fillMethod_ == FillMethod::Radial360) {
        PopulateRadial(context, sprite, colour);
        return;
    }
    const engine::Rect full = Rect()->LocalRect();
    engine::Rect part = full;
    glm::vec2 from{0}, to{1};
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    // Any origin other than 0 fills from the right or top. On a width from -100 to 100 with an
    // amount of 0.25, origin 0 keeps -100 to -50 with fractions 0 to 0.25, and origin 1 keeps 50
    // to 100 with 0.75 to 1. Moving the fractions with the edge crops the picture instead of
    // squashing it.
    if (fillOrigin_ == 0) {
        part.max[axis] = full.min[axis] + full.Size()[axis] * fillAmount_;
        to[axis] = fillAmount_;
    } else {
        part.min[axis] = full.max[axis] - full.Size()[axis] * fillAmount_;
        from[axis] = 1 - fillAmount_;
    }
    if (sprite) {
        AddQuad(context, part, Lerp(sprite->uvMin, sprite->uvMax, from),
                Lerp(sprite->uvMin, sprite->uvMax, to), UiTexture::Sprites, colour);
    } else {
        const glm::vec2 white(0.5f / static_cast<float>(context.fonts->Atlas().Size()));
        AddQuad(context, part, white, white, UiTexture::Glyphs, colour);
    }
}

void Image::PopulateRadial(const UiDrawContext& context, const Sprite* sprite, glm::vec4 colour) {
    const engine::Rect r = Rect()->LocalRect();
    // uvAt divides by the size, so an empty rectangle has to leave here.
    if (r.Size().x <= 0 || r.Size().y <= 0)
        return;
    constexpr float kPi = glm::pi<float>();
    // Origins 0 to 3 start at -90, 0, 90 and 180 degrees: bottom, right, top and left. The y axis
    // points up, so growing angles turn anticlockwise and a clockwise fill needs direction -1.
    const float start = -kPi / 2 + static_cast<float>(std::clamp(fillOrigin_, 0, 3)) * kPi / 2;
    const float direction = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = 2 * kPi * fillAmount_;
    // The fan's edge needs a point at each corner that the sweep passes, or the fill cuts corners.
    std::vector<float> steps{0};
    const glm::vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    for (const auto& corner : corners) {
        const glm::vec2 d = corner - r.Centre();
        float along = (std::atan2(d.y, d.x) - start) * direction;
        // The angle from the start, measured in the fill direction, can be negative; adding two
        // full turns before fmod brings it into [0, 2π). For a square filled half way clockwise
        // from the bottom, the lower-left corner lies at 45 degrees and the upper-left at 135,
        // both inside the sweep of 180, while the other two at 225 and 315 are left out.
        along = std::fmod(along + 4 * kPi, 2 * kPi);
        if (along > 0 && along < sweep)
            steps.push_back(along);
    }
    steps.push_back(sweep);
    // Corners were visited in a fixed order, not in sweep order, and neighbouring steps must bound
    // one slice each.
    std::sort(steps.begin(), steps.end());
    const glm::vec2 white(0.5f / static_cast<float>(context.fonts->Atlas().Size()));
    auto uvAt = [&](glm::vec2 p) {
        return sprite ? Lerp(sprite->uvMin, sprite->uvMax, (p - r.min) / r.Size()) : white;
    };
    const UiTexture texture = sprite ? UiTexture::Sprites : UiTexture::Glyphs;
    const glm::vec2 centre = r.Centre();
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const glm::vec2 a = EdgePoint(r, start + direction * steps[i]);
        const glm::vec2 b = EdgePoint(r, start + direction * steps[i + 1]);
        // Each slice is a triangle, but the batch takes four points, so the last one is repeated.
        // These points skip Graphic::AddQuad, which accepts only rectangles, and so must be
        // transformed here.
        const glm::vec2 corners4[4] = {Apply(context.toScreen, centre), Apply(context.toScreen, a),
                                       Apply(context.toScreen, b), Apply(context.toScreen, b)};
        const glm::vec2 uvs[4] = {uvAt(centre), uvAt(a), uvAt(b), uvAt(b)};
        context.batch->AddQuad(corners4, uvs, colour, texture, context.clip);
    }
}

void Label::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("text", text_)("size", size_)("bold", bold_)("rich", rich_)("wrap", settings_.wrap);
    fields("lineSpacing", settings_.lineSpacing)("outline", settings_.outlineWidth);
    fields("outlineColour", settings_.outlineColour);
    fields("align", settings_.horizontal,
           {{"left", HorizontalAlign::Left},
            {"center", HorizontalAlign::Center},
            {"right", HorizontalAlign::Right}});
    fields(
        "valign", settings_.vertical,
        {{"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}});
}

RichText Label::Parsed() const {
    // The base style carries the label's colour but not its tint. Populate multiplies the tint in
    // later, so a tint change needs no new layout.
    return ParseRichText(text_, TextStyle{GetColour().Vec(), size_, bold_, -1}, rich_);
}

std::string Label::PlainText() const { return Parsed().Plain(); }

const TextLayout& Label::Layout(Fonts& fonts, glm::vec2 box, float pixelsPerUnit) {
    const glm::vec4 colour = GetColour().Vec();
    // Every input of the layout is compared, so a new one must be added to this test, to the
    // copies below and to Cache. The atlas generation is included because glyph rectangles belong
    // to one state of the atlas.
    if (cache_.text != text_ || cache_.box != box || cache_.pixelsPerUnit != pixelsPerUnit ||
        cache_.size != size_ || cache_.bold != bold_ || cache_.rich != rich_ ||
        !(cache_.settings == settings_) || cache_.colour != colour ||
        cache_.generation != fonts.Atlas().Generation()) {
        cache_.layout = LayoutText(fonts, Parsed(), settings_, box, pixelsPerUnit);
        cache_.text = text_;
        cache_.box = box;
        cache_.pixelsPerUnit = pixelsPerUnit;
        cache_.size = size_;
        cache_.bold = bold_;
        cache_.rich = rich_;
        cache_.settings = settings_;
        cache_.colour = colour;
        // The generation comes from the layout itself, so if the atlas has moved on from it, the
        // next call lays the text out again.
        cache_.generation = cache_.layout.atlasGeneration;
    }
    return cache_.layout;
}

void Label::Populate(const UiDrawContext& context) {
    const RectTransform* rect = Rect();
    if (!rect || !context.fonts)
        return;
    lastToScreen_ = context.toScreen;
    const engine::Rect box = rect->LocalRect();
    const TextLayout& layout = Layout(*context.fonts, box.Size(), context.pixelsPerUnit);
    const float atlasSize = static_cast<float>(context.fonts->Atlas().Size());
    // DrawColour would apply the label's colour a second time, since the glyph colours already
    // contain it.
    glm::vec4 tint = Tint();
    tint.a *= context.alpha;
    for (const auto& glyph : layout.glyphs) {
        const engine::Rect quad{box.min + glyph.min, box.min + glyph.max};
        // The v coordinates are swapped because atlas rows count downwards while the quad's y goes
        // up. A glyph at y 64, 32 high, in an atlas of 512 gets 0.1875 at its bottom and 0.125 at
        // its top.
        const glm::vec2 uvMin{glyph.rect.x / atlasSize, (glyph.rect.y + glyph.rect.h) / atlasSize};
        const glm::vec2 uvMax{(glyph.rect.x + glyph.rect.w) / atlasSize, glyph.rect.y / atlasSize};
        AddQuad(context, quad, uvMin, uvMax, UiTexture::Glyphs, glyph.colour * tint);
    }
}

std::optional<glm::vec2> Label::PreferredSize(float maxWidth) {
    // With wrapping off the width passed is 0, the same value ContentSizeFitter passes when the
    // width is free.
    return MeasureText(Fonts::Shared(), Parsed(), settings_, settings_.wrap ? maxWidth : 0);
}

std::string Label::LinkAt(glm::vec2 screenPoint) {
    const RectTransform* rect = Rect();
    // The cached box starts at -1, which marks a label that has not been laid out yet.
    if (!rect || cache_.box.x < 0)
        return {};
    // This undoes Populate's steps in reverse: screen to local space, then relative to the box's
    // min corner, where the glyph positions are measured from.
    const glm::vec2 local = Apply(glm::inverse(lastToScreen_), screenPoint);
    const std::string* link = cache_.layout.LinkAt(local - rect->LocalRect().min);
    return link ? *link : std::string();
}

} // namespace engine
