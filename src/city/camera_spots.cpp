#include "city/camera_spots.h"

#include "engine/scene/world.h"

#include <algorithm>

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

void CameraSpot::Wake() {
    if (!_virtualCamera)
        _virtualCamera = engine::Ref<engine::VirtualCamera>(GetComponent<engine::VirtualCamera>());
    cameras.push_back(this);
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
