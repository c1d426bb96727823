#include "city/extra/camera_fitting.h"

#include "engine/physics/physics.h"
#include "engine/scene/object.h"

namespace city {

// Kept apart from the camera's headers, whose ray type is not the physics one.
bool PointerRayHits(engine::World& world, glm::vec2 screenPoint, float distance,
                    const engine::Object& object) {
    engine::Ray ray;
    if (!MainCameraRay(world, screenPoint, ray.origin, ray.direction))
        return false;
    auto hit = engine::Physics::Of(world)->RayCast(ray, distance);
    return hit && (&hit->GetObject() == &object || hit->GetObject().IsChildOf(object));
}

} // namespace city
