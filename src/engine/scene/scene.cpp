/*
 * Finds objects by a slash-separated path whose first part names a root, and adds new root objects
 * to a scene.
 */
#include "engine/scene/scene.h"

#include "engine/scene/world.h"

namespace engine {

Scene::~Scene() { roots_.clear(); }

Object* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : roots_)
        if (root->Name() == first)
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

Object& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<Object>(world_, std::move(name));
    Object& made = *object;
    made.scene_ = this;
    roots_.push_back(std::move(object));
    // The object is already among the roots here, so activation can find it through the scene.
    if (made.ActiveInHierarchy())
        world_.Activate(made);
    return made;
}

} // namespace engine
