#include "city/camera_spots.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace city {

namespace {
constexpr int kSelectedPriority = 100;
constexpr int kIdlePriority = 1;
} // namespace

void CameraSpot::Activate(const std::string& businessId) {
    for (CameraSpot* spot : cameras)
        spot->SetPriority(spot->IsID(businessId) ? kSelectedPriority : kIdlePriority);
}

void CameraSpot::SetPriority(int priority) {
    if (auto* camera = _virtualCamera.Get())
        camera->SetPriority(priority);
}

int CameraSpot::Priority() const {
    auto* camera = _virtualCamera.Get();
    return camera ? camera->Priority() : 0;
}

float CameraSpot::FittedFieldOfView(float authored, float aspect) {
    if (aspect <= 0.0f)
        return authored;
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    const float halfHeight = std::tan(authored * 0.5f * kRadians);
    const float authoredHalfWidth = halfHeight * kAuthoredAspect;
    const float fitted = aspect < kAuthoredAspect
                             ? authoredHalfWidth / aspect
                             : std::min(halfHeight, authoredHalfWidth * kWidestView / aspect);
    return 2.0f * std::atan(fitted) / kRadians;
}

void CameraSpot::SetFreeBand(float left, float right) {
    bandLeft_ = std::clamp(left, 0.0f, 0.4f);
    bandRight_ = std::clamp(right, 0.0f, 0.4f);
}

float CameraSpot::BandZoom(float left, float right) {
    const float band = 1.0f - std::clamp(left, 0.0f, 0.4f) - std::clamp(right, 0.0f, 0.4f);
    return std::min(1.0f, band / kFrontShare);
}

void CameraSpot::Wake() {
    if (!_virtualCamera)
        _virtualCamera = engine::Ref<engine::VirtualCamera>(GetComponent<engine::VirtualCamera>());
    if (auto* camera = _virtualCamera.Get()) {
        authoredFieldOfView_ = camera->FieldOfView();
        authoredPlace_ = camera->GetTransform().LocalPosition();
    }
    cameras.push_back(this);
}

// The window may change shape at any time, so the lens follows it every frame, before the brain reads it.
void CameraSpot::Step() {
    auto* camera = _virtualCamera.Get();
    const glm::vec2 screen = engine::Camera::ScreenSize();
    if (camera && screen.y > 0.0f)
        FrameInBand(*camera, screen.x / screen.y);
}

// The lens widens until the front fits between the HUD's columns, and the spot slides sideways so that the
// shop stands in the middle of that band rather than of the screen.
void CameraSpot::FrameInBand(engine::VirtualCamera& camera, float aspect) {
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    const float fitted = FittedFieldOfView(authoredFieldOfView_, aspect);
    const float halfHeight = std::tan(fitted * 0.5f * kRadians) / BandZoom(bandLeft_, bandRight_);
    camera.SetFieldOfView(2.0f * std::atan(halfHeight) / kRadians);
    // A spot that is the shop object itself cannot slide without moving the shop.
    if (&camera.GetObject() == &GetObject())
        return;
    engine::Transform& place = camera.GetTransform();
    const glm::quat turn = place.LocalRotation();
    const glm::vec3 forward = turn * glm::vec3(0, 0, 1);
    const glm::vec3 right = turn * glm::vec3(1, 0, 0);
    const float distance = std::max(0.0f, -glm::dot(authoredPlace_, forward));
    const float centre = (bandLeft_ - bandRight_) * 0.5f;
    const float slide = centre * 2.0f * distance * halfHeight * aspect;
    place.SetLocalPosition(authoredPlace_ + right * slide);
}

// A destroyed spot leaves the registry, so that selecting a business after a location change never
// touches the spots of a scene that is gone.
void CameraSpot::OnDestroy() { std::erase(cameras, this); }

void CameraBrainEvents::Wake() {
    m_brain = engine::Ref<engine::CameraBrain>(GetComponent<engine::CameraBrain>());
    if (!m_brain)
        return;
    Follow(m_brain->CameraActivated, [this](engine::VirtualCamera*, engine::VirtualCamera*) {
        m_isBlending = true;
        OnCameraStartMoving.Raise();
    });
}

void CameraBrainEvents::Step() {
    auto* brain = m_brain.Get();
    if (m_isBlending && brain && !brain->IsBlending()) {
        m_isBlending = false;
        OnCameraReachTarget.Raise();
    }
}

void CameraController::CollectData() {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    _brain = engine::Ref<CameraBrainEvents>(camera ? camera->GetComponent<CameraBrainEvents>() : nullptr);
}

void CameraController::OnLoadScene(const std::string&) { OnCameraLoadedAction.Raise(_brain.Get()); }

} // namespace city
