#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Object;

/// The names that clip files may use to reach components: event handlers that clips and animator states
/// call, and float channels that curves drive. A component type registers its names once (the app does so
/// beside the component registry); a clip naming anything else fails its load.
class ClipBindings {
public:
    /// A handler called as `handler(component)` on every T of the animated object when an event of that
    /// name fires.
    template <typename T, typename F>
    requires std::is_base_of_v<Component, T> && std::is_invocable_v<F, T&>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): name is moved on; clang-tidy 14 misses it here
    static void AddEvent(std::string name, F handler) {
        AddEventFor(std::move(name), typeid(T), [handler = std::move(handler)](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) {
                handler(*t);
                return true;
            }
            return false;
        });
    }
    template <typename T>
    requires std::is_base_of_v<Component, T>
    static void AddEvent(std::string name, void (T::*method)()) {
        AddEvent<T>(std::move(name), [method](T& t) { (t.*method)(); });
    }

    /// A float that curves may drive on a T, read once as the value at rest and written every frame.
    template <typename T, typename Get, typename Set>
    requires std::is_base_of_v<Component, T> && std::is_invocable_r_v<float, Get, T&> &&
        std::is_invocable_v<Set, T&, float>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): name is moved on; clang-tidy 14 misses it here
    static void AddChannel(std::string name, Get get, Set set) {
        AddChannelFor(
            std::move(name), typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [get = std::move(get)](Component& c) { return static_cast<float>(get(static_cast<T&>(c))); },
            [set = std::move(set)](Component& c, float value) { set(static_cast<T&>(c), value); });
    }

    static bool HasEvent(std::string_view name);
    static bool HasChannel(std::string_view name);

    /// Calls every handler of that name on the object's components, in component order; a failing handler
    /// is logged and the others still run. Returns how many ran.
    static int Send(Object& object, std::string_view name);

    /// A channel found on a component of an object.
    struct BoundChannel {
        Component* component = nullptr;
        std::function<float(Component&)> get;
        std::function<void(Component&, float)> set;
    };
    /// The first component of the object that offers the channel; `component` is null when none does.
    static BoundChannel FindChannel(const Object& object, std::string_view name);

    /// Forgets every registration (between tests).
    static void Clear();

private:
    static void AddEventFor(std::string name, std::type_index type, std::function<bool(Component&)> call);
    static void AddChannelFor(std::string name, std::type_index type, std::function<bool(Component&)> accepts,
                              std::function<float(Component&)> get,
                              std::function<void(Component&, float)> set);
};

} // namespace engine
