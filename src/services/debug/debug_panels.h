#pragma once

#include <memory>
#include <string>

namespace engine {
class ComponentRegistry;
class World;
} // namespace engine

namespace services {

/// The developer panels of a run started for debugging: a corner button over every scene that opens the
/// developer panel, from which the ad test panel opens. Sent events are kept for the panel's event log while
/// it lives.
class DebugPanels {
public:
    static constexpr const char* kPrefab = "debug_panels";

    /// `adsDevUrl` is the development ad-configuration address the panel fetches.
    DebugPanels(engine::World& world, std::string adsDevUrl);
    ~DebugPanels();
    DebugPanels(const DebugPanels&) = delete;
    DebugPanels& operator=(const DebugPanels&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Registers the panels' components and the older debug parts that scenes may carry.
void RegisterDebugComponents(engine::ComponentRegistry& registry);

} // namespace services
