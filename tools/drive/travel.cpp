/*
 * Changes the city's location by running frames until it has happened. Checks come first, then the
 * bundle if needed, then the scene, and each wait throws when its patience runs out.
 */
#include "travel.h"

#include "city/city_host.h"
#include "core/clock.h"
#include "services/bundles/assets_loader.h"
#include "state/adventure.h"
#include "tables/scene_names.h"

#include <fmt/format.h>

#include <stdexcept>

namespace drive {

namespace {
// Measured on the manual clock and not in real time, so frame must advance that clock for a wait
// to end. Each wait has its own allowance.
constexpr int64_t kPatienceMs = 30000;

template <typename Done>
void RunUntil(Done done, const std::function<void()>& frame, core::ManualClock& clock,
              const std::string& what) {
    const int64_t end = clock.NowMs() + kPatienceMs;
    // The condition is tested before the deadline, so a result that arrives with the last frame
    // still counts.
    while (!done()) {
        if (clock.NowMs() >= end)
            throw std::runtime_error(what);
        frame();
    }
}
} // namespace

void Travel(const std::string& location, const std::function<void()>& frame, core::ManualClock& clock) {
    auto& city = city::CityHost::Current();
    auto* adventure = city.GetAdventure();
    if (!adventure)
        throw std::runtime_error("no playthrough");
    if (!adventure->IsLocationUnlocked(location))
        throw std::runtime_error(fmt::format("'{}' is not unlocked", location));
    const std::string scene = GameUtils::LocationToScene(location);
    // Already there: no bundle is fetched and no frame runs.
    if (city.CurrentLocationScene() == scene)
        return;
    if (location != "neutral" && !services::AssetsLoader::IsLoaded()) {
        auto* loader = services::AssetsLoader::Current();
        if (!loader)
            throw std::runtime_error("no content loader");
        loader->LoadAndDownload(false);
        RunUntil([] { return services::AssetsLoader::IsLoaded(); }, frame, clock,
                 "the further locations' bundle did not come");
    }
    city.LoadLocationScene(scene);
    RunUntil([&] { return city::CityHost::Current().CurrentLocationScene() == scene; }, frame, clock,
             fmt::format("'{}' did not load", scene));
}

} // namespace drive
