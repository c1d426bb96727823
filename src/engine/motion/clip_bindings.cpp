/*
 * Keeps two process-wide lists that tie names to type-erased functions, one for event handlers and
 * one for float channels. Registration fills the lists, Send runs the matching handlers on an
 * object's components, and FindChannel hands out the getter and setter of a matching channel. An
 * entry is identified by name and type together, so several component types can share a name.
 */
#include "engine/motion/clip_bindings.h"

#include "core/log.h"
#include "engine/scene/object.h"

#include <algorithm>

namespace engine {
namespace {

struct EventEntry {
    std::string name;
    std::type_index type;
    // Returns whether the component was of the registered type; Send relies on this, as it offers
    // each component to each handler of the name.
    std::function<bool(Component&)> call;
};

struct ChannelEntry {
    std::string name;
    std::type_index type;
    // Has to pass before `get` or `set` is called, since those cast the component without a check.
    std::function<bool(Component&)> accepts;
    std::function<float(Component&)> get;
    std::function<void(Component&, float)> set;
};

// Built on first use, so registrations made while other globals are constructed find a ready list.
std::vector<EventEntry>& Events() {
    static std::vector<EventEntry> events;
    return events;
}

std::vector<ChannelEntry>& Channels() {
    static std::vector<ChannelEntry> channels;
    return channels;
}

} // namespace

void ClipBindings::AddEventFor(std::string name, std::type_index type, std::function<bool(Component&)> call) {
    auto& events = Events();
    // Registering a type's handler again replaces it, so that a second set-up does not call it twice.
    std::erase_if(events, [&](const EventEntry& e) { return e.name == name && e.type == type; });
    events.push_back(EventEntry{std::move(name), type, std::move(call)});
}

void ClipBindings::AddChannelFor(std::string name, std::type_index type,
                                 std::function<bool(Component&)> accepts,
                                 std::function<float(Component&)> get,
                                 std::function<void(Component&, float)> set) {
    auto& channels = Channels();
    std::erase_if(channels, [&](const ChannelEntry& e) { return e.name == name && e.type == type; });
    channels.push_back(
        ChannelEntry{std::move(name), type, std::move(accepts), std::move(get), std::move(set)});
}

bool ClipBindings::HasEvent(std::string_view name) {
    const auto& events = Events();
    return std::any_of(events.begin(), events.end(), [&](const EventEntry& e) { return e.name == name; });
}

bool ClipBindings::HasChannel(std::string_view name) {
    const auto& channels = Channels();
    return std::any_of(channels.begin(), channels.end(),
                       [&](const ChannelEntry& e) { return e.name == name; });
}

int ClipBindings::Send(Object& object, std::string_view name) {
    // Handlers may add, destroy or switch components, so the receivers are fixed before the first call.
    std::vector<Ref<Component>> receivers;
    for (Component* c : object.GetComponents<Component>())
        receivers.emplace_back(c);
    // Copied, so that a handler that registers or clears bindings does not disturb the loop.
    std::vector<std::function<bool(Component&)>> handlers;
    for (const auto& e : Events())
        if (e.name == name)
            handlers.push_back(e.call);
    int ran = 0;
    for (auto& receiver : receivers)
        for (auto& handler : handlers) {
            Component* c = receiver.Get();
            // An earlier handler destroyed this component, so its remaining handlers are skipped.
            if (!c)
                break;
            try {
                ran += handler(*c) ? 1 : 0;
            } catch (const std::exception& e) {
                // A handler that threw still counts as having run.
                ++ran;
                core::Log::Exception(e,
                                     "clip event \"" + std::string(name) + "\" on \"" + object.Path() + "\"");
            }
        }
    return ran;
}

ClipBindings::BoundChannel ClipBindings::FindChannel(const Object& object, std::string_view name) {
    // Component order decides first, registration order second.
    for (Component* c : object.GetComponents<Component>())
        for (const auto& e : Channels())
            if (e.name == name && e.accepts(*c))
                return BoundChannel{c, e.get, e.set};
    return {};
}

void ClipBindings::Clear() {
    Events().clear();
    Channels().clear();
}

} // namespace engine
