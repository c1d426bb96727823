#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class Object;

/// An object's place in the world: position, rotation and scale relative to its parent.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return owner_; }

    const glm::vec3& LocalPosition() const { return position_; }
    void SetLocalPosition(const glm::vec3& position) {
        position_ = position;
        Touch();
    }
    const glm::quat& LocalRotation() const { return rotation_; }
    void SetLocalRotation(const glm::quat& rotation) {
        rotation_ = glm::normalize(rotation);
        Touch();
    }
    /// Euler angles in degrees, applied in the order z, x, y.
    glm::vec3 LocalEuler() const;
    void SetLocalEuler(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return scale_; }
    void SetLocalScale(const glm::vec3& scale) {
        scale_ = scale;
        Touch();
    }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 Euler() const;
    void SetEuler(const glm::vec3& degrees);
    /// The world scale, ignoring any shear that rotated parents give.
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    /// The object's own axes in world space: forward is +z, up +y, right +x.
    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;
    /// Turns the object so that its forward axis points at the target.
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

private:
    friend class Object;

    const Transform* ParentTransform() const;
    /// Marks this place as changed, which outdates what is kept of it and of every transform below it; the
    /// object calls it when it moves under another parent.
    void Touch() { stamp_ = ++lastStamp_; }
    /// The newest change to this transform or to any above it.
    uint64_t ChainStamp() const;

    Object& owner_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};

    // The world matrix, its inverse and the world rotation as last worked out, each with the chain's stamp it
    // was worked out at: a figure under still parents composes only its own matrix when it moves. Stamps
    // come from one counter that only grows, so a change anywhere up the chain makes its newest stamp newer.
    inline static uint64_t lastStamp_ = 0;
    uint64_t stamp_ = ++lastStamp_;
    mutable uint64_t worldStamp_ = 0;
    mutable uint64_t inverseStamp_ = 0;
    mutable uint64_t rotationStamp_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace engine
