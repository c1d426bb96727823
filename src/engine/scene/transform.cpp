/*
 * Works out world placement from local values and the chain of parents. Setters store local values
 * only, converting world input through the parent first, and call Touch to take a newer stamp. The
 * matrix and rotation getters compare the chain's newest stamp with the one their kept result was
 * made at, and recompute when they differ. A parent's change thus reaches its children when they
 * are next read.
 */
#include "engine/scene/transform.h"

#include "engine/scene/object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

const Transform* Transform::ParentTransform() const {
    Object* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

// With stamps 5 here, 9 on the parent and 2 above it the result is 9, so a result kept at 5 is
// outdated although this transform didn't change.
uint64_t Transform::ChainStamp() const {
    uint64_t newest = stamp_;
    for (const Transform* t = ParentTransform(); t; t = t->ParentTransform())
        newest = std::max(newest, t->stamp_);
    return newest;
}

namespace {

// Read back in the same order that SetEuler composes, so that a read angle written again is the same turn.
glm::vec3 EulerDegreesOf(const glm::quat& rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

} // namespace

glm::vec3 Transform::LocalEuler() const { return EulerDegreesOf(rotation_); }

void Transform::SetLocalEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    rotation_ = glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
    Touch();
}

glm::vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(position_) : position_;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = ParentTransform();
    position_ = parent ? parent->InverseTransformPoint(position) : position;
    Touch();
}

glm::quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    if (!parent)
        return rotation_;
    const uint64_t chain = ChainStamp();
    if (rotationStamp_ != chain) {
        worldRotation_ = parent->Rotation() * rotation_;
        rotationStamp_ = chain;
    }
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = ParentTransform();
    // Solves parent * local = world for the local rotation.
    rotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
    Touch();
}

glm::vec3 Transform::Euler() const { return EulerDegreesOf(Rotation()); }

void Transform::SetEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    SetRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->LossyScale() * scale_ : scale_;
}

glm::mat4 Transform::LocalMatrix() const {
    // Scale acts first and translation last: with scale 2, no rotation and position (3, 0, 0), the
    // point (1, 0, 0) lands on (5, 0, 0).
    return glm::translate(glm::mat4(1.0f), position_) * glm::mat4_cast(rotation_) *
           glm::scale(glm::mat4(1.0f), scale_);
}

glm::mat4 Transform::LocalToWorld() const {
    const uint64_t chain = ChainStamp();
    if (worldStamp_ != chain) {
        const Transform* parent = ParentTransform();
        world_ = parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        worldStamp_ = chain;
    }
    return world_;
}

glm::mat4 Transform::WorldToLocal() const {
    const uint64_t chain = ChainStamp();
    if (inverseStamp_ != chain) {
        inverse_ = glm::inverse(LocalToWorld());
        inverseStamp_ = chain;
    }
    return inverse_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // The w of 1 lets the translation act on the point; TransformDirection uses the rotation
    // alone, so position and scale don't affect it.
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - Position();
    // A target at almost the same position gives no direction to normalize, so the rotation is
    // kept.
    if (glm::length(direction) < 1e-6f)
        return;
    // quatLookAtLH points +z at the target, which is this engine's forward.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

} // namespace engine
