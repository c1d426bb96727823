#include "city/camera_spots.h"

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
    float fitted = halfHeight;
    if (aspect < kAuthoredAspect)
        fitted = authoredHalfWidth / aspect;
    else
        fitted = std::min(halfHeight, authoredHalfWidth * kWidestView / aspect);
    return 2.0f * std::atan(fitted) / kRadians;
}

void CameraSpot::Wake() {
    if (!_virtualCamera)
        _virtualCamera = engine::Ref<engine::VirtualCamera>(GetComponent<engine::VirtualCamera>());
    if (auto* camera = _virtualCamera.Get())
        authoredFieldOfView_ = camera->FieldOfView();
    cameras.push_back(this);
}

// The window may change shape at any time, so the lens follows it every frame, before the brain reads it.
void CameraSpot::Step() {
    auto* camera = _virtualCamera.Get();
    const glm::vec2 screen = engine::Camera::ScreenSize();
    if (camera && screen.y > 0.0f)
        camera->SetFieldOfView(FittedFieldOfView(authoredFieldOfView_, screen.x / screen.y));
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
