/*
 * Registers colliders with their world's physics while they are enabled, and works out their
 * solids in world space. Each WorldShape reads the transform afresh through WorldFrame, which
 * separates the object's directions from its scale, so moves and rescaling show at the next call.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace engine {

namespace {

// The object's axes in world space, each split into its unit direction and its length (the scale along it).
struct Frame {
    glm::vec3 origin;
    glm::mat3 axes;
    glm::vec3 scale;
};

// A column (0,2,0) becomes direction (0,1,0) and scale 2. An axis scaled to zero keeps its
// identity direction, which avoids dividing by zero.
Frame WorldFrame(const Transform& transform, const glm::vec3& centre) {
    const glm::mat4 m = transform.LocalToWorld();
    Frame frame{glm::vec3(m * glm::vec4(centre, 1.0f)), glm::mat3(1.0f), glm::vec3(0.0f)};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(m[i]);
        frame.scale[i] = glm::length(column);
        if (frame.scale[i] > 0.0f)
            frame.axes[i] = column / frame.scale[i];
    }
    return frame;
}

} // namespace

// Covers a collider destroyed while still registered; an id_ of 0 means it is not.
Collider::~Collider() {
    if (id_ && physics_)
        physics_->Unregister(id_);
}

void Collider::Describe(Fields& fields) { fields("trigger", trigger_)("centre", centre_); }

void Collider::OnEnable() {
    if (!physics_)
        physics_ = Physics::Of(GetWorld());
    id_ = physics_->Register(*this);
}

void Collider::OnDisable() {
    if (id_)
        physics_->Unregister(id_);
    // Keeps the destructor from unregistering a second time.
    id_ = 0;
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("size", size_);
}

Shape BoxCollider::WorldShape() const {
    const Frame frame = WorldFrame(GetTransform(), Centre());
    // The box takes half extents: size 2 at scale 3 gives 3.
    return Shape::Box(frame.origin, frame.axes, 0.5f * size_ * frame.scale);
}

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius_);
}

Shape SphereCollider::WorldShape() const {
    const Frame frame = WorldFrame(GetTransform(), Centre());
    const float scale = std::max({frame.scale.x, frame.scale.y, frame.scale.z});
    return Shape::Sphere(frame.origin, radius_ * scale);
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius_)("height", height_)("direction", direction_,
                                                 {{"x", Axis::X}, {"y", Axis::Y}, {"z", Axis::Z}});
}

Shape CapsuleCollider::WorldShape() const {
    const Frame frame = WorldFrame(GetTransform(), Centre());
    const int along = static_cast<int>(direction_);
    // The remainder wraps to the other two axes: for Y (1) they are 2 and 0.
    const float across = std::max(frame.scale[(along + 1) % 3], frame.scale[(along + 2) % 3]);
    const float radius = radius_ * across;
    // Half the distance between the cap centres: height 2 and radius 0.5 give 0.5. A capsule
    // shorter than its diameter gets 0 and becomes a sphere.
    const float half = std::max(0.0f, 0.5f * height_ * frame.scale[along] - radius);
    const glm::vec3 axis = frame.axes[along] * half;
    return Shape::Capsule(frame.origin - axis, frame.origin + axis, radius);
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<CapsuleCollider>("CapsuleCollider");
}

} // namespace engine
