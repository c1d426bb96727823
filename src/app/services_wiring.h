#pragma once

#include "app/options.h"

#include <memory>
#include <string>

class Adventure;
namespace city {
class LocationLoader;
}
namespace engine {
class ComponentRegistry;
class World;
} // namespace engine

namespace app {

/// The outside services of a run: owns the analytics client, the ad manager, the rewarded-video facade,
/// the content loader and the start-up, hands them their addresses and steps them every frame.
class ServicesWiring {
public:
    ServicesWiring(engine::World& world, const Options& options, Adventure& adventure,
                   city::LocationLoader& loader);
    ~ServicesWiring();
    ServicesWiring(const ServicesWiring&) = delete;
    ServicesWiring& operator=(const ServicesWiring&) = delete;

    /// Starts the run: at once when the first scene is not the splash screen, else once it has loaded.
    void Begin(const std::string& firstScene);
    /// The city asks for its first location: the loading screen takes it while it is up.
    bool LoadFirstLocation(const std::string& scene);

    /// The analytics root as the client wants it: the address with a trailing "/", empty when unset.
    static std::string AnalyticsRoot(const std::string& address);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Registers the start-up's and the loading screen's components.
void RegisterServiceComponents(engine::ComponentRegistry& registry);

} // namespace app
