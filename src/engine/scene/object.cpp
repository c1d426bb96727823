/*
 * Keeps a tree of named nodes in which a parent owns its children and a scene owns its roots; a
 * move passes that ownership through DetachSelf and then Adopt or the scene's root list. Children
 * hold no scene_ of their own, so questions about the scene or the effective active state climb to
 * the root. SetActive and SetParent compare that state before and after, and tell the world only
 * when it really changed.
 */
#include "engine/scene/object.h"

#include "core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace engine {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Object::~Object() {
    // Children and components go before the object itself is dead, so their refs empty first.
    children_.clear();
    components_.clear();
}

Scene* Object::GetScene() const {
    const Object* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->scene_;
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// One inactive ancestor is enough for false. A root also needs an activated scene, so objects
// still being built count as inactive even with their own switch on.
bool Object::ActiveInHierarchy() const {
    if (!activeSelf_)
        return false;
    if (parent_)
        return parent_->ActiveInHierarchy();
    return scene_ && scene_->IsActivated();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    // Under an inactive parent both readings are false: the switch is stored, but nothing wakes
    // until the parent turns active.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    const bool now = ActiveInHierarchy();
    if (!was && now)
        world_.Activate(*this);
    else if (was && !now)
        world_.Deactivate(*this);
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor)
            return true;
    return false;
}

// Hands the caller the pointer that owns this very object; dropping it would destroy the object in
// the middle of its own method.
std::unique_ptr<Object> Object::DetachSelf() {
    auto take = [this](std::vector<std::unique_ptr<Object>>& from) {
        auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
        std::unique_ptr<Object> self = std::move(*it);
        from.erase(it);
        return self;
    };
    std::unique_ptr<Object> self;
    if (parent_)
        self = take(parent_->children_);
    else if (scene_)
        self = take(scene_->roots_);
    parent_ = nullptr;
    scene_ = nullptr;
    transform_.Touch();
    return self;
}

void Object::Adopt(std::unique_ptr<Object> child, std::size_t index) {
    child->parent_ = this;
    child->scene_ = nullptr;
    child->transform_.Touch();
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void Object::SetParent(Object* parent, bool keepWorldPlace) {
    // A null parent alone does not mean the object is already a root; it must also have a scene.
    if (parent == parent_ && (parent || scene_))
        return;
    // A cycle would leave the objects owning each other, cut off from the scene.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        core::Log::Error("\"{}\" cannot be moved under its own descendant", name_);
        return;
    }
    // Read before detaching, which clears the parent and scene links that this lookup and the
    // world place below depend on.
    Scene* scene = GetScene();
    if (!parent && !scene) {
        core::Log::Error("\"{}\" has no scene to become a root of", name_);
        return;
    }
    const bool was = ActiveInHierarchy();
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();
    std::unique_ptr<Object> self = DetachSelf();
    if (parent) {
        parent->Adopt(std::move(self), parent->children_.size());
    } else {
        scene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
    if (keepWorldPlace) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        // The divisor uses the parent's magnitude and the sign is applied after: world scale 2
        // under a parent scale of -4 gives 2 / 4 * -1 = -0.5. The lower bound avoids dividing by
        // zero.
        transform_.SetLocalScale(scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                                 glm::sign(parentScale));
    }
    const bool now = ActiveInHierarchy();
    if (!was && now)
        world_.Activate(*this);
    else if (was && !now)
        world_.Deactivate(*this);
}

// An object without a parent must have a scene here, since its siblings are that scene's roots.
std::size_t Object::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

void Object::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = SiblingIndex();
    std::unique_ptr<Object> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C, and
    // anything above 2 puts it last.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// An empty path gives the object itself, and empty parts are skipped, so a leading slash does not
// restart at the root. Going above the root gives nullptr; among children of the same name the
// first wins.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            at = at->parent_;
            continue;
        }
        const Object* next = nullptr;
        for (auto& child : at->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        at = next;
    }
    return const_cast<Object*>(at);
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& added = *component;
    world_.Index(added);
    components_.push_back(std::move(component));
    // Waking comes last, so the component already knows its object and can be found on it.
    if (ActiveInHierarchy())
        world_.WakeAndEnable(added);
    return added;
}

void Object::Destroy() {
    if (destroyPending_)
        return;
    // The flag keeps repeated calls from queueing the object twice.
    destroyPending_ = true;
    world_.destroyObjects_.emplace_back(this);
}

} // namespace engine
