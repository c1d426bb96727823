/*
 * Stores component factories by name and calls the matching one for each new component.
 */
#include "engine/scene/registry.h"

namespace engine {

void ComponentRegistry::Add(std::string name, Factory factory) {
    // Adding a name again replaces its earlier factory.
    factories_[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::unique_ptr<Component> ComponentRegistry::Make(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

} // namespace engine
