#pragma once

#include "engine/geometry/ray.h"

#include "core/signal.h"
#include "engine/physics/collider.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class World;

/// A set of layers as bits by layer index.
using LayerMask = uint32_t;
inline constexpr LayerMask AllLayers = ~LayerMask{0};

/// A collider met by a query: where the swept shape first touched it and how far it had gone.
struct Hit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    /// Away from the collider at the point; against the cast for a collider touched at the start.
    glm::vec3 normal{0.0f};
    float distance = 0;

    Object& GetObject() const { return collider->GetObject(); }
};

/// The colliders of one world: queries against them by layer, and the trigger pass, which runs in the world's
/// trigger phase, after the agents have moved. A trigger event is found in one pass and delivered in the
/// next, so it always arrives on a later frame than the move, teleport or activation that caused it; a
/// collider that is disabled or destroyed leaves its volumes silently.
class Physics {
public:
    explicit Physics(World& world);
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// The physics of a world, made on first use.
    static std::shared_ptr<Physics> Of(World& world);
    bool Attached() const { return hook_.Connected(); }

    /// The mask of the named layers; unknown names add nothing.
    LayerMask Mask(std::initializer_list<std::string_view> layerNames) const;

    /// Every collider on the mask that the ray meets within `maxDistance`, nearest first.
    std::vector<Hit> RayCastAll(const Ray& ray, float maxDistance, LayerMask mask = AllLayers) const;
    std::optional<Hit> RayCast(const Ray& ray, float maxDistance, LayerMask mask = AllLayers) const;
    /// Every collider on the mask that a sphere of `radius` swept along the ray meets, nearest first.
    std::vector<Hit> SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                   LayerMask mask = AllLayers) const;
    /// Every collider on the mask that touches the sphere, nearest to its centre first.
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                         LayerMask mask = AllLayers) const;

    /// Finds and delivers trigger events now; the world calls it once a frame.
    void TriggerPass();
    std::size_t ColliderCount() const { return colliders_.size(); }

private:
    friend class Collider;

    using Pair = std::pair<uint64_t, uint64_t>;
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        uint64_t idA = 0;
        uint64_t idB = 0;
        bool enter = true;
    };

    uint64_t Register(Collider& collider);
    void Unregister(uint64_t id);
    template <typename Test>
    void ForEachLive(LayerMask mask, Test&& test) const;
    void Deliver(const Event& event);
    Event MakeEvent(const Pair& pair, bool enter) const;
    /// The touching pairs with a trigger among them, sorted.
    std::vector<Pair> FindTouchingPairs() const;

    World& world_;
    core::Subscription hook_;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Collider*> colliders_;
    /// Sorted, without repeats.
    std::vector<Pair> touching_;
    std::vector<Event> pending_;

    // The trigger pass's working lists, kept between passes so that a frame allocates nothing for them.
    struct Entry {
        uint64_t id = 0;
        Collider* collider = nullptr;
        const Object* object = nullptr;
        bool trigger = false;
        Shape shape;
        Bounds bounds;
    };
    struct SweepKey {
        float low = 0;
        float high = 0;
        uint32_t entry = 0;
    };
    mutable std::vector<Entry> entries_;
    mutable std::vector<SweepKey> keys_;
};

} // namespace engine
