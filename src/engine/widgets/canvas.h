#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/rect_layout.h"

#include <glm/mat3x3.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Graphic;
class SpriteAtlas;
class TextField;
class UiBatch;
class UiRenderer;

/// Keys the interface listens to while a text field has the focus.
enum class UiKey { Backspace, Enter, Escape };

/// The root of an interface: a portrait canvas 1125 units wide scaled to the window, which lays out,
/// draws in one batch and routes the pointer to the topmost thing under it.
class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1125;
    /// Pointer movement, in pixels, after which a press becomes a drag.
    static constexpr float kDragThreshold = 10;

    Canvas();
    ~Canvas() override;

    void Describe(Fields& fields) override { fields("sortOrder", sortOrder_); }

    /// The world's canvases in drawing order: by sort order, then as found; a later one lies on top.
    static std::vector<Canvas*> InDrawingOrder(World& world);
    int SortOrder() const { return sortOrder_; }

    /// The window's drawable size in pixels; the platform sets it as the window changes.
    void SetScreenSize(glm::ivec2 pixels);
    glm::ivec2 ScreenSize() const { return screen_; }
    /// The interface keeps a phone's shape: on a window wider than this (width over height) it stands in a
    /// centred column of this shape, while the world behind it fills the window.
    static constexpr float kWidestAspect = 0.62f;

    /// Screen pixels per canvas unit.
    float Scale() const;
    /// Where the canvas's lower-left corner lies on the screen, in pixels.
    glm::vec2 Origin() const;
    /// The canvas in its own units: 1125 wide, as high as the window's shape makes it.
    Rect CanvasRect() const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * Scale() + Origin(); }
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const { return (screenPoint - Origin()) / Scale(); }

    void SetSprites(std::shared_ptr<const SpriteAtlas> atlas) { sprites_ = std::move(atlas); }
    const SpriteAtlas* Sprites() const { return sprites_.get(); }

    /// Lays out the layout groups and size fitters below the canvas.
    void UpdateLayout();
    /// Lays out and fills a batch with everything visible, back to front.
    void Build(UiBatch& batch);
    /// Builds and draws the frame's interface in one call.
    void Render(UiRenderer& renderer);

    /// The objects under a screen point that catch the pointer, topmost first; the list stops at
    /// nothing, so callers that want blocking take the first.
    std::vector<Object*> RaycastAll(glm::vec2 screenPoint);
    Object* RaycastTopmost(glm::vec2 screenPoint);
    /// The rectangle of an interface object on screen, in pixels.
    Rect ScreenRect(const Object& object) const;

    void PointerDown(glm::vec2 screenPoint);
    void PointerMove(glm::vec2 screenPoint);
    void PointerUp(glm::vec2 screenPoint);
    void Wheel(glm::vec2 screenPoint, glm::vec2 steps);
    void TextInput(std::string_view utf8);
    void KeyPress(UiKey key);
    bool IsPointerDown() const { return pressed_; }

    /// The text field that takes typing, if any.
    TextField* Focused() const { return focused_.Get(); }
    void Focus(TextField* field);

protected:
    /// Layout settles once a frame before anything reads rectangles at the frame's end.
    void LateStep() override { UpdateLayout(); }
    void OnDisable() override;

private:
    struct Node;
    std::vector<Node> CollectNodes(bool forRaycast) const;
    PointerEvent MakeEvent(glm::vec2 position, Object* target) const;
    void UpdateHover(glm::vec2 position, Object* target);

    glm::ivec2 screen_{540, 1110};
    int sortOrder_ = 0;
    std::shared_ptr<const SpriteAtlas> sprites_;

    bool pressed_ = false;
    bool dragging_ = false;
    glm::vec2 pressPosition_{0};
    glm::vec2 lastPosition_{0};
    Ref<Object> downTarget_;
    Ref<Object> clickTarget_;
    Ref<Object> dragTarget_;
    Ref<Object> upTarget_;
    std::vector<Ref<Object>> hovered_;
    Ref<TextField> focused_;
    std::unique_ptr<UiBatch> batch_;
};

/// Whether the canvas groups above an object (and on it) let it be used.
bool GroupsAllowInteraction(const Object& object);

} // namespace engine
