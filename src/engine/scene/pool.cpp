/*
 * Hands out prefab instances and takes them back, with one entry per object recording whether it
 * is idle and how often it was taken. Take prefers an idle entry and instantiates only when there
 * is none; Return switches the object off and marks it idle. Delayed returns wait in a queue until
 * RunDelayed finds them due in game time.
 */
#include "engine/scene/pool.h"

#include "core/log.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace engine {

ObjectPool::Entry* ObjectPool::Find(const Object& object) {
    for (auto& entry : entries_)
        if (entry.object.Get() == &object)
            return &entry;
    return nullptr;
}

// Take dereferences entries without testing them, so dead ones must be dropped first.
void ObjectPool::Forget() {
    std::erase_if(entries_, [](const Entry& e) { return !e.object; });
    std::erase_if(delayed_, [](const Delayed& d) { return !d.object; });
}

Ref<Object> ObjectPool::Take(const Prefab& prefab, Object* parent) {
    Forget();
    for (auto& entry : entries_) {
        if (!entry.idle || entry.prefab != prefab.name)
            continue;
        Object& object = *entry.object;
        entry.idle = false;
        entry.takes++;
        // The object is still switched off here, so it is moved and reset before SetActive wakes
        // it. Its local transform is kept.
        if (parent)
            object.SetParent(parent, false);
        // An animator often sits below the pooled root, on a model or a label, so every object below is
        // reset too, also those switched off.
        std::vector<Ref<Component>> components;
        for (Component* c : object.GetComponentsInChildren<Component>(Include::Inactive))
            components.emplace_back(c);
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c)
                continue;
            try {
                c->OnPoolReset();
            } catch (const std::exception& e) {
                core::Log::Exception(e, "pool reset of \"" + c->GetObject().Path() + "\"");
            }
        }
        object.SetActive(true);
        return entry.object;
    }
    Ref<Object> made = world_.Instantiate(prefab, parent);
    if (!made)
        return {};
    if (!parent)
        world_.KeepAcrossScenes(*made);
    entries_.push_back(Entry{made, prefab.name, false, 1});
    return made;
}

Ref<Object> ObjectPool::Take(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                             Object* parent) {
    Ref<Object> object = Take(prefab, parent);
    if (object) {
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(rotation);
    }
    return object;
}

void ObjectPool::Return(Object& object) {
    Entry* entry = Find(object);
    if (!entry || entry->idle)
        return;
    // Set before deactivation, so a nested return of the same object does nothing.
    entry->idle = true;
    object.SetActive(false);
    world_.KeepAcrossScenes(object);
}

void ObjectPool::Return(Object& object, double delaySeconds) {
    Entry* entry = Find(object);
    if (!entry || entry->idle)
        return;
    if (delaySeconds <= 0) {
        Return(object);
        return;
    }
    // The take count marks which use this return belongs to. If it is queued at count 1 and the
    // object is returned early and taken again, the count is 2 and the queued return is ignored.
    delayed_.push_back(Delayed{Ref<Object>(object), entry->takes, world_.Time().time + delaySeconds});
}

void ObjectPool::RunDelayed() {
    if (delayed_.empty())
        return;
    const double now = world_.Time().time;
    // Due entries leave the queue before any return runs, and the loop walks a copy, so delayed_
    // may change meanwhile.
    auto due = delayed_;
    std::erase_if(delayed_, [now](const Delayed& d) { return !d.object || d.at <= now; });
    for (auto& d : due) {
        if (!d.object || d.at > now)
            continue;
        // A return asked for before the object was taken again belongs to its earlier life.
        if (Entry* entry = Find(*d.object); entry && entry->takes == d.takes)
            Return(*d.object);
    }
}

void ObjectPool::Prewarm(const Prefab& prefab, int count) {
    // All instances are held before any goes back; otherwise each Take would reuse the one just
    // returned. Idle ones count towards the total: with 2 idle, a count of 3 makes one more.
    std::vector<Ref<Object>> made;
    for (int i = 0; i < count; ++i)
        if (Ref<Object> object = Take(prefab))
            made.push_back(object);
    for (auto& object : made)
        if (object)
            Return(*object);
}

std::size_t ObjectPool::IdleCount(const Prefab& prefab) {
    Forget();
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const Entry& e) { return e.idle && e.prefab == prefab.name; }));
}

} // namespace engine
