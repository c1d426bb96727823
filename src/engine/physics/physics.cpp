/*
 * Keeps a world's colliders by id, answers ray, sphere cast and overlap queries over them, and
 * turns touching pairs into enter and exit events. Queries filter by layer and measure each
 * collider's current world shape, so they see moves at once. The trigger pass first delivers the
 * events queued by the pass before, then finds the pairs touching now and compares them with the
 * remembered ones to queue new events. Ids tie this together: they order the colliders and pairs,
 * and they expose events whose collider has since been unregistered.
 */
#include "engine/physics/physics.h"

#include "core/log.h"
#include "engine/physics/per_world.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// How far before its touching point a cast looks back to tell which way the surface faces.
constexpr float NormalProbe = 1e-3f;

// Collects references before any callback runs, so a receiver that adds or removes components
// cannot disturb the walk over the object.
std::vector<Ref<Component>> ReceiversOn(const Object& object) {
    std::vector<Ref<Component>> found;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (dynamic_cast<TriggerReceiver*>(&c))
            found.emplace_back(&c);
    }
    return found;
}

void Notify(Collider& self, Collider& other, bool enter) {
    for (auto& ref : ReceiversOn(self.GetObject())) {
        Component* c = ref.Get();
        // An earlier receiver in this same list may have destroyed or disabled this one.
        if (!c || !c->IsActiveAndEnabled())
            continue;
        auto* receiver = dynamic_cast<TriggerReceiver*>(c);
        // Each receiver has its own catch, so one that throws does not keep the rest from hearing
        // the event.
        try {
            if (enter)
                receiver->OnTriggerEnter(other);
            else
                receiver->OnTriggerExit(other);
        } catch (const std::exception& e) {
            core::Log::Exception(e, "trigger on \"" + self.GetObject().Path() + "\"");
        } catch (...) {
            core::Log::Error("a trigger on \"{}\" failed", self.GetObject().Path());
        }
    }
}

} // namespace

Physics::Physics(World& world) : world_(world) {
    hook_ = world.Hook(Phase::Triggers, [this] { TriggerPass(); });
}

std::shared_ptr<Physics> Physics::Of(World& world) { return PerWorld<Physics>::Of(world); }

LayerMask Physics::Mask(std::initializer_list<std::string_view> layerNames) const {
    LayerMask mask = 0;
    // Indices outside 0 to 31 are skipped because the mask has 32 bits and a wider shift is
    // undefined. Layers 3 and 5 give 8 | 32 = 40.
    for (std::string_view name : layerNames)
        if (const int index = world_.LayerIndex(name); index >= 0 && index < 32)
            mask |= LayerMask{1} << index;
    return mask;
}

// Visits colliders in id order, which is the order of registration. The test must not register or
// unregister colliders, as the map is being walked. A layer outside 0 to 31 matches no mask, not
// even AllLayers.
template <typename Test>
void Physics::ForEachLive(LayerMask mask, Test&& test) const {
    for (auto& [id, collider] : colliders_) {
        const int layer = collider->GetObject().Layer();
        if (layer >= 0 && layer < 32 && (mask >> layer & 1u))
            test(*collider);
    }
}

std::vector<Hit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                        LayerMask mask) const {
    std::vector<Hit> hits;
    const float length = glm::length(ray.direction);
    if (length <= 0.0f || maxDistance < 0.0f)
        return hits;
    // With a unit direction, distances are world units: direction (0, 0, 2) with maxDistance 10
    // reaches 10 units, not 20.
    const glm::vec3 direction = ray.direction / length;
    radius = std::max(0.0f, radius);
    ForEachLive(mask, [&](Collider& collider) {
        const Shape shape = collider.WorldShape();
        // The cheap box test spares most colliders the iterative search in Sweep; growing by the
        // radius lets the sphere's centre be tested as a plain segment.
        if (!shape.GetBounds().Grown(radius).MeetsSegment(ray.origin, direction, maxDistance))
            return;
        const auto distance = Sweep(shape, ray.origin, direction, radius, maxDistance);
        if (!distance)
            return;
        const glm::vec3 centre = ray.origin + direction * *distance;
        Hit hit{&collider, shape.Closest(centre), -direction, *distance};
        // At the touch a ray's centre lies practically on the surface, so the offset to the
        // closest point is too short to give a direction. Stepping back 0.001 gives a usable one;
        // a hit nearer than that keeps the reversed cast direction.
        if (*distance > NormalProbe) {
            const glm::vec3 probe = centre - direction * NormalProbe;
            const glm::vec3 away = probe - shape.Closest(probe);
            if (glm::length(away) > 0.0f)
                hit.normal = glm::normalize(away);
        }
        hits.push_back(hit);
    });
    // Stable, so colliders at equal distance stay in registration order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& x, const Hit& y) { return x.distance < y.distance; });
    return hits;
}

std::vector<Hit> Physics::RayCastAll(const Ray& ray, float maxDistance, LayerMask mask) const {
    return SphereCastAll(ray, 0.0f, maxDistance, mask);
}

std::optional<Hit> Physics::RayCast(const Ray& ray, float maxDistance, LayerMask mask) const {
    auto hits = RayCastAll(ray, maxDistance, mask);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

// Distance is 0 for a collider that contains the centre, so several such colliders tie and keep
// registration order. A negative radius finds nothing.
std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask) const {
    std::vector<std::pair<float, Collider*>> near;
    ForEachLive(mask, [&](Collider& collider) {
        const float distance = collider.WorldShape().Distance(centre);
        if (distance <= radius)
            near.emplace_back(distance, &collider);
    });
    std::stable_sort(near.begin(), near.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<Collider*> found;
    found.reserve(near.size());
    for (auto& [distance, collider] : near)
        found.push_back(collider);
    return found;
}

// Ids only rise and are not reused, so a collider that registers again counts as a new one, and
// events queued under its old id no longer match.
uint64_t Physics::Register(Collider& collider) {
    const uint64_t id = nextId_++;
    colliders_[id] = &collider;
    return id;
}

void Physics::Unregister(uint64_t id) {
    colliders_.erase(id);
    // Forgetting the pairs here is what makes the collider leave without exit events, and it keeps
    // MakeEvent from looking up an id that is gone. Erasing preserves the sorted order that
    // TriggerPass relies on.
    std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

// Sorts the bounds along one axis and tests only pairs whose intervals meet there. It is const but
// fills the shared working lists, so two calls must not overlap.
std::vector<Physics::Pair> Physics::FindTouchingPairs() const {
    std::vector<Entry>& entries = entries_;
    entries.clear();
    glm::vec3 low(0.0f);
    glm::vec3 high(0.0f);
    for (auto& [id, collider] : colliders_) {
        Shape shape = collider->WorldShape();
        const Bounds bounds = shape.GetBounds();
        // The first collider sets the extent; starting from the zero vectors would wrongly count
        // the origin in.
        low = entries.empty() ? bounds.min : glm::min(low, bounds.min);
        high = entries.empty() ? bounds.max : glm::max(high, bounds.max);
        entries.push_back({id, collider, &collider->GetObject(), collider->IsTrigger(), shape, bounds});
    }
    // Sweep along the wider of the two ground axes, so that a city laid out in a row still sorts apart.
    // The sweep's order only decides which pairs are tested first, never which are found.
    const int axis = high.x - low.x >= high.z - low.z ? 0 : 2;
    std::vector<SweepKey>& keys = keys_;
    keys.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        keys.push_back({entries[i].bounds.min[axis], entries[i].bounds.max[axis], static_cast<uint32_t>(i)});
    std::sort(keys.begin(), keys.end(), [](const SweepKey& x, const SweepKey& y) { return x.low < y.low; });
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Entry& x = entries[keys[i].entry];
        // Keys are sorted by low end, so the first one starting past this high end rules out all
        // later ones. For an interval 0 to 2, a key starting at 2 is still tested and one at 2.5
        // ends the loop.
        for (std::size_t j = i + 1; j < keys.size() && keys[j].low <= keys[i].high; ++j) {
            const Entry& y = entries[keys[j].entry];
            if (!x.trigger && !y.trigger)
                continue;
            if (x.object == y.object || !x.bounds.Overlaps(y.bounds))
                continue;
            // The smaller id goes first, so ids 7 and 3 always give (3, 7) and the pair compares
            // equal from pass to pass.
            if (Overlap(x.shape, y.shape))
                pairs.push_back(std::minmax(x.id, y.id));
        }
    }
    // Each pair is met once, so sorting alone gives the ordered set that events are raised in.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

void Physics::Deliver(const Event& event) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    // A collider disabled since the event was found (or enabled again under a new id) hears nothing of it.
    if (!a || a->id_ != event.idA || !b || b->id_ != event.idB)
        return;
    Notify(*a, *b, event.enter);
    Notify(*b, *a, event.enter);
}

// Both ids must still be registered, since at() throws for an unknown one.
Physics::Event Physics::MakeEvent(const Pair& pair, bool enter) const {
    return {colliders_.at(pair.first), colliders_.at(pair.second), pair.first, pair.second, enter};
}

void Physics::TriggerPass() {
    // Taking the queue out first leaves pending_ free for the events found below, which wait for
    // the next pass.
    auto due = std::move(pending_);
    pending_.clear();
    for (const Event& event : due)
        Deliver(event);

    // Runs after delivery, so it sees whatever the receivers moved, enabled or disabled.
    std::vector<Pair> touching = FindTouchingPairs();
    // Both lists are sorted: new pairs enter in order, then pairs that came apart leave in order.
    std::vector<Pair> changed;
    // If (1, 2) and (3, 7) touched before and (3, 7) and (4, 5) touch now, this yields (4, 5) as
    // entering and the second difference yields (1, 2) as leaving.
    std::set_difference(touching.begin(), touching.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(changed));
    for (const Pair& pair : changed)
        pending_.push_back(MakeEvent(pair, true));
    changed.clear();
    std::set_difference(touching_.begin(), touching_.end(), touching.begin(), touching.end(),
                        std::back_inserter(changed));
    for (const Pair& pair : changed)
        pending_.push_back(MakeEvent(pair, false));
    // Replaced last, because both differences need the previous pass's pairs.
    touching_ = std::move(touching);
}

} // namespace engine
