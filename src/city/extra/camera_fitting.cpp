/*
 * Adapts cameras to the shape of the screen: helpers find the main camera and its aspect, and the
 * components move, resize or letterbox a camera from them. Most look the main camera up again at
 * each use and do nothing while there is none.
 */
#include "city/extra/camera_fitting.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace city {

// Falls back to 1 when the screen has no size, so callers can divide by the result.
float ScreenAspect() {
    const glm::vec2 screen = engine::Camera::ScreenSize();
    return screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 1.0f;
}

engine::Object* MainCameraObject(engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    return camera ? &camera->GetObject() : nullptr;
}

// On false, `origin` and `direction` are left untouched, so the result must be tested first.
bool MainCameraRay(engine::World& world, glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction) {
    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera)
        return false;
    const auto ray = camera->ScreenPointToRay(screenPoint);
    origin = ray.origin;
    direction = ray.direction;
    return true;
}

namespace {

float AspectOf(const engine::Camera& camera) {
    return camera.Aspect() > 0 ? camera.Aspect() : ScreenAspect();
}

} // namespace

void CameraFollow::Step() {
    engine::Object* followed = target.Get();
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (followed && camera)
        camera->GetTransform().SetPosition(followed->GetTransform().Position());
}

void CameraScreenResolution::Describe(engine::Fields& fields) {
    fields("maintainWidth", maintainWidth)("adaptPosition", adaptPosition);
    fields("defaultWidth", defaultWidth)("defaultHeight", defaultHeight)("CameraPos", CameraPos);
}

// Records the camera's starting view as the reference for Step, replacing any values that Describe
// supplied.
void CameraScreenResolution::Start() {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera)
        return;
    CameraPos = camera->GetTransform().Position();
    defaultHeight = camera->OrthographicSize();
    defaultWidth = defaultHeight * AspectOf(*camera);
}

void CameraScreenResolution::Step() {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera)
        return;
    const float aspect = AspectOf(*camera);
    const float adapt = static_cast<float>(adaptPosition);
    if (maintainWidth) {
        // Orthographic size is half the visible height. With a starting size of 5 at aspect 2,
        // defaultWidth is 10; at aspect 1 the size becomes 10, and adaptPosition 1 moves the
        // camera by 5 - 10 = -5, which keeps the top edge in place.
        const float size = defaultWidth / aspect;
        camera->SetOrthographicSize(size);
        camera->GetTransform().SetPosition(
            {CameraPos.x, CameraPos.y + (defaultHeight - size) * adapt, CameraPos.z});
    } else {
        const float width = camera->OrthographicSize() * aspect;
        camera->GetTransform().SetPosition(
            {CameraPos.x + (defaultWidth - width) * adapt, CameraPos.y, CameraPos.z});
    }
}

void CameraSettings::Init(const engine::Camera& camera, const std::string& settingsName) {
    name = settingsName;
    Position = camera.GetTransform().LocalPosition();
    Rotation = camera.GetTransform().LocalEuler();
    Size = camera.OrthographicSize();
    Fow = camera.FieldOfView();
}

void ScaleableCamera::Start() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || AspectRationVert == 0)
        return;
    // Below 1 the screen is narrower than wanted and gets bars above and below: r = 0.75 gives
    // height 0.75 from 0.125. Above 1 the bars are at the sides: r = 1.25 gives width 0.8 from
    // 0.1.
    const float r = ScreenAspect() / (AspectRationHoris / AspectRationVert);
    if (r < 1)
        camera->SetRect({0, (1 - r) * 0.5f, 1, r});
    else
        camera->SetRect({(1 - 1 / r) * 0.5f, 0, 1 / r, 1});
}

void OrthographicAndResolution::LateStep() {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera || OffSetVertical == 0)
        return;
    const float value = VerticalResolution / ScreenAspect() / OffSetVertical;
    camera->SetOrthographicSize(value);
    camera->SetAspect(value);
}

} // namespace city
