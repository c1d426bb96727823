#pragma once

#include "city/scene_load.h"
#include "core/signal.h"
#include "engine/render/camera.h"
#include "engine/scene/singleton.h"

#include <string>
#include <vector>

namespace city {

/// The place the camera takes to frame one business; selecting a business raises its spot above the rest.
/// Its lens is authored for the portrait window and widened or narrowed to frame the same on other shapes.
class CameraSpot final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("CameId", CameId)("virtualCamera", _virtualCamera);
    }

    /// Gives the spot of that business priority 100 and every other spot 1, so the brain blends to it.
    static void Activate(const std::string& businessId);
    /// Every live spot, in the order they woke.
    static const std::vector<CameraSpot*>& All() { return cameras; }

    void SetPriority(int priority);
    int Priority() const;
    bool IsID(const std::string& id) const { return CameId == id; }

    /// The vertical field of view that frames on a screen of `aspect` (width over height) what `authored`
    /// frames on the portrait window: the same width on narrower screens, the same height on wider ones
    /// until the view is `kWidestView` times as wide as the authored one.
    static float FittedFieldOfView(float authored, float aspect);
    static constexpr float kAuthoredAspect = 540.0f / 1110.0f;
    static constexpr float kWidestView = 2.2f;

    /// The screen band that the HUD leaves free beside its columns, as the shares of the screen's width
    /// that its left and right columns cover; the spots frame the shop's front inside it.
    static void SetFreeBand(float left, float right);
    static float FreeBandLeft() { return bandLeft_; }
    static float FreeBandRight() { return bandRight_; }
    /// The share of an authored view's width that a shop's front, with the figures before it, takes.
    static constexpr float kFrontShare = 0.74f;
    /// How much wider the view grows to fit the front into the free band: 1 when it fits as authored.
    static float BandZoom(float left, float right);

    std::string CameId;

private:
    void Wake() override;
    void Step() override;
    void OnDestroy() override;

    void FrameInBand(engine::VirtualCamera& camera, float aspect);

    static inline std::vector<CameraSpot*> cameras;
    static inline float bandLeft_ = 0.0f;
    static inline float bandRight_ = 0.0f;
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    float authoredFieldOfView_ = 0.0f;
    glm::vec3 authoredPlace_{0.0f};
};

/// Sits beside the camera brain and reports when the camera starts to move and when it has arrived.
class CameraBrainEvents final : public engine::Component {
public:
    core::Signal<> OnCameraReachTarget;
    core::Signal<> OnCameraStartMoving;

    bool IsBlending() const { return m_isBlending; }

private:
    void Wake() override;
    void Step() override;

    engine::Ref<engine::CameraBrain> m_brain;
    bool m_isBlending = false;
};

/// Hands the brain reporter of each loaded location to those that follow the camera.
class CameraController final : public engine::Singleton<CameraController>,
                               public SceneLoadListener,
                               public DataCollector {
public:
    static inline core::Signal<CameraBrainEvents*> OnCameraLoadedAction;

    void CollectData() override;
    void OnLoadScene(const std::string& scene) override;
    void OnBeforeUnloadScene() override { _brain.Reset(); }
    void OnUnloadScene() override {}

    CameraBrainEvents* Brain() const { return _brain.Get(); }

private:
    engine::Ref<CameraBrainEvents> _brain;
};

} // namespace city
