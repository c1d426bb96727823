#pragma once

#include "engine/render/camera_brain.h"
#include "engine/render/camera_view.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

class World;

/// A camera in the scene: draws the world from its object's place; the main one is tagged "MainCamera".
class Camera final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when there is none.
    static Camera* Main(const World& world);
    /// The size in pixels of what cameras draw into; the drawing sets it every frame.
    static glm::vec2 ScreenSize();
    static void SetScreenSize(glm::vec2 pixels);

    /// The camera's lens and rectangle with its object's current place.
    CameraView View() const;

    Projection GetProjection() const { return projection_; }
    void SetProjection(Projection p) { projection_ = p; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    /// Width over height; 0 follows the screen.
    float Aspect() const { return aspect_; }
    void SetAspect(float aspect) { aspect_ = aspect; }
    glm::vec4 Rect() const { return rect_; }
    void SetRect(const glm::vec4& rect) { rect_ = rect; }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const {
        return View().WorldToViewport(world, ScreenSize());
    }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const {
        return View().WorldToScreen(world, ScreenSize());
    }
    glm::vec3 ScreenToViewportPoint(const glm::vec3& pixels) const {
        return View().ScreenToViewport(pixels, ScreenSize());
    }
    glm::vec3 ViewportToWorldPoint(const glm::vec3& v) const {
        return View().ViewportToWorld(v, ScreenSize());
    }
    Ray ScreenPointToRay(const glm::vec2& pixels) const {
        return View().ScreenPointToRay(pixels, ScreenSize());
    }

private:
    Projection projection_ = Projection::Perspective;
    float fieldOfView_ = 40.0f;
    float orthographicSize_ = 10.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    float aspect_ = 0.0f;
    glm::vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

/// A place the camera can be: the camera brain moves the camera to the enabled one of highest priority.
class VirtualCamera final : public Component {
public:
    void Describe(Fields& fields) override {
        fields("priority", priority_)("fieldOfView", fieldOfView_)("orthographicSize", orthographicSize_);
    }

    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    CameraPose Pose() const;

private:
    int priority_ = 10;
    float fieldOfView_ = 40.0f;
    float orthographicSize_ = 10.0f;
};

/// Sits on a camera and moves it to the virtual camera of highest priority, blending between them.
class CameraBrain final : public Component {
public:
    void Describe(Fields& fields) override { fields("blendTime", blendTime_); }

    bool IsBlending() const { return blender_.IsBlending(); }
    VirtualCamera* ActiveCamera() const { return active_.Get(); }
    float BlendTime() const { return blendTime_; }
    void SetBlendTime(float seconds) { blendTime_ = seconds; }

    /// Raised with the camera that became live and the one before it (null at the first or when gone).
    core::Signal<VirtualCamera*, VirtualCamera*> CameraActivated;

private:
    void LateStep() override;

    float blendTime_ = 1.0f;
    CameraBlender blender_;
    Ref<VirtualCamera> active_;
};

} // namespace engine
