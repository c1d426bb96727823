#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Maps the component names that data files use to factories; the app registers every game component here.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    void Add(std::string name) {
        Add(std::move(name), [] { return std::make_unique<T>(); });
    }
    void Add(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    /// A new component of that type, or nullptr for an unknown name.
    std::unique_ptr<Component> Make(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

} // namespace engine
