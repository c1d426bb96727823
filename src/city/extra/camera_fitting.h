#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Camera;
class World;
} // namespace engine

// Components that fit a camera to the screen's shape or to a target. No shipped scene uses them: the city
// camera is steered by its brain between the shops' spots.

namespace city {

/// The screen's width over its height, 1 while it has no size yet.
float ScreenAspect();
/// The main camera's object, or nullptr.
engine::Object* MainCameraObject(engine::World& world);
/// The main camera's ray through a screen point; false without a main camera.
bool MainCameraRay(engine::World& world, glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction);
/// Whether the main camera's ray through a screen point first meets, within the distance, a collider of the
/// object or of something below it.
bool PointerRayHits(engine::World& world, glm::vec2 screenPoint, float distance,
                    const engine::Object& object);

/// Keeps the main camera on a target.
class CameraFollow final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("target", target); }

private:
    void Step() override;

    engine::Ref<engine::Object> target;
};

/// Keeps an orthographic main camera's width (or height) as the screen's shape changes, optionally
/// sliding the camera along to keep an edge in place.
class CameraScreenResolution final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void Start() override;
    void Step() override;

    bool maintainWidth = true;
    int adaptPosition = 0;
    float defaultWidth = 0;
    float defaultHeight = 0;
    glm::vec3 CameraPos{0};
};

/// A recorded camera set-up: place, turn, orthographic size and field of view.
struct CameraSettings {
    glm::vec3 Position{0};
    glm::vec3 Rotation{0};
    float Size = 0;
    float Fow = 0;
    std::string name;

    void Init(const engine::Camera& camera, const std::string& settingsName);
};

/// Letterboxes the camera on its object to a fixed shape, with bands above and below or at the sides.
class ScaleableCamera final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("AspectRationHoris", AspectRationHoris)("AspectRationVert", AspectRationVert);
    }

private:
    void Start() override;

    float AspectRationHoris = 9;
    float AspectRationVert = 18.5f;
};

/// Sizes an orthographic main camera from the screen's shape every frame.
class OrthographicAndResolution final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("VerticalResolution", VerticalResolution)("OffSetVertical", OffSetVertical);
    }

private:
    void LateStep() override;

    float VerticalResolution = 1080;
    float OffSetVertical = 200;
};

} // namespace city
