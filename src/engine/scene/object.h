#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;
class World;

/// Whether a search also sees inactive objects.
enum class Include { ActiveOnly, Inactive };

namespace detail {
/// Where the searched class lies within a component of each class met so far, on an open table keyed by the
/// address of the class's type: searches ask it for thousands of components a frame.
class CastOffsets {
public:
    static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::max();

    /// The offset noted for the class, or kUnknown when it has not been met.
    std::ptrdiff_t Find(const std::type_info* type) const {
        for (std::size_t i = Home(type);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].type == type)
                return slots_[i].offset;
            if (!slots_[i].type)
                return kUnknown;
        }
    }
    void Note(const std::type_info* type, std::ptrdiff_t offset) {
        if ((used_ + 1) * 2 > slots_.size())
            Grow();
        std::size_t i = Home(type);
        while (slots_[i].type && slots_[i].type != type)
            i = (i + 1) & (slots_.size() - 1);
        used_ += slots_[i].type ? 0 : 1;
        slots_[i] = {type, offset};
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    std::size_t Home(const std::type_info* type) const {
        // Type records lie some bytes apart; the low bits of their address say little.
        return (reinterpret_cast<std::uintptr_t>(type) >> 4) & (slots_.size() - 1);
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.type)
                Note(slot.type, slot.offset);
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    std::size_t used_ = 0;
};

/// The T within a component, or nullptr, as dynamic_cast gives it. A cast that fails compares class names
/// all along the class tree, and the world's searches try every component of thousands of objects a frame;
/// but where a T lies within an object of a given class never changes, so that is worked out once a class.
template <typename T>
T* CastComponent(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        constexpr std::ptrdiff_t kNotOne = std::numeric_limits<std::ptrdiff_t>::min();
        thread_local CastOffsets offsets;
        char* whole = static_cast<char*>(dynamic_cast<void*>(component));
        const std::type_info* type = &typeid(*component);
        std::ptrdiff_t offset = offsets.Find(type);
        if (offset == CastOffsets::kUnknown) {
            T* cast = dynamic_cast<T*>(component);
            offset = cast ? reinterpret_cast<char*>(cast) - whole : kNotOne;
            offsets.Note(type, offset);
        }
        return offset == kNotOne ? nullptr : reinterpret_cast<T*>(whole + offset);
    }
}
} // namespace detail

/// A named node of a scene: it has a transform, components, children, a tag, a layer and an active switch.
class Object final : public Handled {
public:
    Object(World& world, std::string name);
    ~Object() override;

    World& GetWorld() const { return world_; }
    /// The scene the object's root belongs to; nullptr while it is being built.
    Scene* GetScene() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    /// Names from the root down, joined with '/'.
    std::string Path() const;

    bool IsActive() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    /// Wakes and enables, or disables, the components below as the hierarchy's state changes.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    Object* Parent() const { return parent_; }
    /// Moves the object under a new parent (nullptr: a root of its scene); keeps its world place unless
    /// asked.
    void SetParent(Object* parent, bool keepWorldPlace = true);
    std::size_t ChildCount() const { return children_.size(); }
    Object& Child(std::size_t index) const { return *children_.at(index); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    /// A descendant by a path of names relative to this object ("Panel/Yes"); inactive ones included.
    Object* Find(std::string_view path) const;
    bool IsChildOf(const Object& ancestor) const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// Adds a component made elsewhere (the registry); it wakes and enables at once when the object is
    /// active.
    Component& Attach(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::CastComponent<T>(c.get()); t && !c->destroyPending_)
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AddComponentsTo(found);
        return found;
    }
    /// Appends this object's components of a type to `found`, in their order.
    template <typename T>
    void AddComponentsTo(std::vector<T*>& found) const {
        for (auto& c : components_)
            if (auto* t = detail::CastComponent<T>(c.get()); t && !c->destroyPending_)
                found.push_back(t);
    }
    /// The first T on this object or below it, in hierarchy order.
    template <typename T>
    T* GetComponentInChildren(Include include = Include::ActiveOnly) const {
        T* found = nullptr;
        Visit(include, [&](const Object& o) {
            if (!found)
                found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(Include include = Include::ActiveOnly) const {
        std::vector<T*> found;
        Visit(include, [&](const Object& o) {
            o.AddComponentsTo(found);
            return true;
        });
        return found;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

    /// Destroys the object and everything below it at the end of the frame.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }

    /// Calls `visit` on this object and its descendants in hierarchy order while it returns true;
    /// with ActiveOnly an inactive object and its subtree are skipped.
    template <typename F>
    bool Visit(Include include, F&& visit) const {
        if (include == Include::ActiveOnly && !ActiveInHierarchy())
            return true;
        return VisitFrom(include, visit);
    }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class ObjectPool;
    friend class SceneBuilder;

    template <typename F>
    bool VisitFrom(Include include, F& visit) const {
        if (include == Include::ActiveOnly && !activeSelf_)
            return true;
        if (!visit(*this))
            return false;
        for (auto& child : children_)
            if (!child->VisitFrom(include, visit))
                return false;
        return true;
    }
    std::unique_ptr<Object> DetachSelf();
    void Adopt(std::unique_ptr<Object> child, std::size_t index);

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Object>> children_;
};

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

} // namespace engine
