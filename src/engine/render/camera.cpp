/*
 * Connects cameras in the scene to the blending and projection code. Late in the step the brain
 * gathers the poses of the active virtual cameras, lets its blender choose and mix them, and
 * writes the result to its own object's transform and camera. A camera then packs its transform
 * and lens into a view on request. The screen size is one value shared by all cameras.
 */
#include "engine/render/camera.h"

#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

glm::vec2 screenSize{540.0f, 1110.0f};

} // namespace

void Camera::Describe(Fields& fields) {
    fields("projection", projection_,
           {{"perspective", Projection::Perspective}, {"orthographic", Projection::Orthographic}})(
        "fieldOfView", fieldOfView_)("orthographicSize", orthographicSize_)("near", nearClip_)(
        "far", farClip_)("aspect", aspect_)("rect", rect_);
}

Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    for (Camera* camera : world.FindComponents<Camera>()) {
        if (!camera->IsEnabled())
            continue;
        // A tagged camera wins even after an untagged one was met; among several tagged ones the
        // first found is returned.
        if (camera->GetObject().CompareTag("MainCamera"))
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

glm::vec2 Camera::ScreenSize() { return screenSize; }

// At least one pixel each way, so a size of 0 by 0 becomes 1 by 1.
void Camera::SetScreenSize(glm::vec2 pixels) { screenSize = glm::max(pixels, glm::vec2(1.0f)); }

CameraView Camera::View() const {
    CameraView view;
    const Transform& t = GetTransform();
    view.pose.position = t.Position();
    view.pose.rotation = t.Rotation();
    view.pose.fieldOfView = fieldOfView_;
    view.pose.orthographicSize = orthographicSize_;
    view.projection = projection_;
    view.nearClip = nearClip_;
    // Keeps the depth range from being empty or reversed, as the projection divides by it: near
    // 0.3 with far 0.1 gives far 0.31.
    view.farClip = std::max(farClip_, nearClip_ + 0.01f);
    view.aspect = aspect_;
    view.rect = rect_;
    return view;
}

CameraPose VirtualCamera::Pose() const {
    CameraPose pose;
    pose.position = GetTransform().Position();
    pose.rotation = GetTransform().Rotation();
    pose.fieldOfView = fieldOfView_;
    pose.orthographicSize = orthographicSize_;
    return pose;
}

void CameraBrain::LateStep() {
    std::vector<CameraBlender::Candidate> candidates;
    for (VirtualCamera* v : GetWorld().FindComponents<VirtualCamera>())
        if (v->IsActiveAndEnabled())
            candidates.push_back({v, v->Priority(), v->Pose()});
    // With no candidate the camera stays where it was and the last active one is remembered.
    if (candidates.empty())
        return;
    blender_.blendSeconds = blendTime_;
    const void* before = blender_.Active();
    const CameraPose pose = blender_.Update(candidates, static_cast<float>(Time().delta));
    if (blender_.Active() != before) {
        VirtualCamera* previous = active_.Get();
        // The blender knows only opaque ids, so the new camera is found again among this step's
        // candidates.
        for (const auto& c : candidates)
            if (c.id == blender_.Active())
                active_ = Ref<VirtualCamera>(static_cast<VirtualCamera*>(const_cast<void*>(c.id)));
        // Raised before the transform is written, so listeners still see the camera at its
        // previous place.
        CameraActivated(active_.Get(), previous);
    }
    GetTransform().SetPosition(pose.position);
    GetTransform().SetRotation(pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetFieldOfView(pose.fieldOfView);
        camera->SetOrthographicSize(pose.orthographicSize);
    }
}

} // namespace engine
