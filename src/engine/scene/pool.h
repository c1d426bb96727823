#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

/// Reuses objects made from prefabs: take activates one, return deactivates it and keeps it for the next
/// take. Pooled objects live in the scene kept across scene changes; those a scene destroyed are forgotten.
class ObjectPool {
public:
    explicit ObjectPool(World& world) : world_(world) {}

    /// An active instance of the prefab, reused when one was returned; empty (logged) when the prefab fails.
    Ref<Object> Take(const Prefab& prefab, Object* parent = nullptr);
    Ref<Object> Take(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                     Object* parent = nullptr);
    /// Deactivates the object and keeps it for reuse; a second return, or one of an object the pool did not
    /// make, does nothing.
    void Return(Object& object);
    /// Returns the object after a span of game time, unless it was taken out again meanwhile.
    void Return(Object& object, double delaySeconds);
    /// Makes instances ahead of need.
    void Prewarm(const Prefab& prefab, int count);
    /// Idle instances of the prefab held now.
    std::size_t IdleCount(const Prefab& prefab);

private:
    friend class World;
    struct Entry {
        Ref<Object> object;
        std::string prefab;
        bool idle = false;
        int64_t takes = 0;
    };
    struct Delayed {
        Ref<Object> object;
        int64_t takes = 0;
        double at = 0;
    };

    Entry* Find(const Object& object);
    void Forget();
    void RunDelayed();

    World& world_;
    std::vector<Entry> entries_;
    std::vector<Delayed> delayed_;
};

} // namespace engine
