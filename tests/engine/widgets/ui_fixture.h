#pragma once

#include "../scene/world_fixture.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

namespace engine::testing {

/// A world with one canvas whose screen is 1125 x 2250 pixels, so canvas units are pixels.
class UiTest : public WorldTest {
protected:
    UiTest() : root(world->CreateScene("ui").CreateObject("Canvas")), canvas(root.AddComponent<Canvas>()) {
        canvas.SetScreenSize({1125, 2250});
    }

    /// A rectangle under `parent`, centred on its anchor point unless told otherwise.
    Object& Box(Object& parent, const char* name, glm::vec2 at, glm::vec2 size,
                glm::vec2 anchor = {0.5f, 0.5f}) {
        Object& object = world->CreateObject(name);
        object.SetParent(&parent, false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return object;
    }
    /// The same with an image that catches the pointer.
    Object& Panel(Object& parent, const char* name, glm::vec2 at, glm::vec2 size,
                  glm::vec2 anchor = {0.5f, 0.5f}) {
        Object& object = Box(parent, name, at, size, anchor);
        object.AddComponent<Image>();
        return object;
    }
    void Tap(glm::vec2 p) {
        canvas.PointerDown(p);
        canvas.PointerUp(p);
    }

    Object& root;
    Canvas& canvas;
};

} // namespace engine::testing
