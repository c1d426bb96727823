#pragma once

#include "engine/scene/world.h"

#include <map>
#include <memory>

namespace engine {

/// Finds, or makes on first use, the one system of type T that serves a world (physics, navigation).
/// T is made from `World&` and answers `Attached()` while its frame hook into that world lives; a world that
/// was destroyed leaves its hook dead, so a later world at the same address gets a fresh system.
template <typename T>
class PerWorld {
public:
    static std::shared_ptr<T> Of(World& world) {
        auto& systems = Systems();
        std::erase_if(systems, [](auto& entry) { return !entry.second->Attached(); });
        auto& system = systems[&world];
        if (!system)
            system = std::make_shared<T>(world);
        return system;
    }

private:
    static std::map<const World*, std::shared_ptr<T>>& Systems() {
        static std::map<const World*, std::shared_ptr<T>> systems;
        return systems;
    }
};

} // namespace engine
