/*
 * Projects a world object's position to the screen on each step and moves this element there.
 */
#include "ui/extra/lock_ui.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"

namespace ui {

void LockUI::Step() {
    engine::Object* target = target_.Get();
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!target || !camera)
        return;
    glm::vec2 screen(camera->WorldToScreenPoint(target->GetTransform().Position()));
    screen.y += yOffset_;
    engine::Transform& t = GetTransform();
    const engine::Object* parent = GetObject().Parent();
    // Local positions count from the parent's centre in canvas units: at a scale of 2, a point 100
    // pixels right of it becomes 50. The offset is added before, in pixels.
    if (auto* canvas = GetObject().GetComponentInParent<engine::Canvas>(); canvas && parent)
        screen = (screen - canvas->ScreenRect(*parent).Centre()) / canvas->Scale();
    t.SetLocalPosition(glm::vec3(screen, t.LocalPosition().z));
    t.SetLocalScale(glm::vec3(kScale));
}

} // namespace ui
