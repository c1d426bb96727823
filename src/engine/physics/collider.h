#pragma once

#include "engine/physics/shapes.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>

namespace engine {

class Physics;
class ComponentRegistry;

/// A solid on an object that the physics queries hit and that takes part in trigger volumes; its layer is the
/// object's layer.
class Collider : public Component {
public:
    ~Collider() override;
    void Describe(Fields& fields) override;

    /// A trigger is a volume: it reports the colliders that enter and leave it.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }
    /// The shape's centre in the object's own space.
    const glm::vec3& Centre() const { return centre_; }
    void SetCentre(const glm::vec3& centre) { centre_ = centre; }

    /// The solid where the object stands now.
    virtual Shape WorldShape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;

    bool trigger_ = false;
    glm::vec3 centre_{0.0f};
    std::shared_ptr<Physics> physics_;
    uint64_t id_ = 0;
};

/// A box collider, `size` across in the object's own axes.
class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size) { size_ = size; }
    Shape WorldShape() const override;

private:
    glm::vec3 size_{1.0f};
};

/// A sphere collider; the largest scale of the object scales its radius.
class SphereCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    Shape WorldShape() const override;

private:
    float radius_ = 0.5f;
};

/// A capsule collider standing along one of the object's axes; `height` includes both rounded ends.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X, Y, Z };

    void Describe(Fields& fields) override;
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float Height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    Axis Direction() const { return direction_; }
    void SetDirection(Axis axis) { direction_ = axis; }
    Shape WorldShape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

/// Implemented by components that want to hear of colliders entering and leaving a trigger volume on their
/// object, or of the volumes their object's colliders enter and leave.
class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

/// Registers the collider components under the names that data files use.
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace engine
