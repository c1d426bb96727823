#include "app/game_start.h"

#include "app/packed_folder.h"
#include "app/services_wiring.h"
#include "city/audio_source.h"
#include "city/boss/boss_controller.h"
#include "city/city_host.h"
#include "city/effects/particle_manager.h"
#include "city/location_loader.h"
#include "core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "platform/data_folder.h"
#include "services/debug/debug_panels.h"
#include "state/adventure.h"
#include "state/game_data.h"
#include "state/state_host.h"
#include "state/statistics.h"
#include "tables/scene_names.h"
#include "tables/tables.h"
#include "ui/game_interface.h"

#include <filesystem>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMainScene = "Main";

/// Answers the rules' questions about the running city.
class RunningStateHost final : public StateHost {
public:
    explicit RunningStateHost(const city::LocationLoader* loader) : loader_(loader) {}
    bool IsSomeSkillActivated() const override {
        auto* effects = city::ParticleManager::Instance();
        return effects && effects->IsSomeSkillActivated();
    }
    bool IsBossActive() const override { return city::BossController::IsBossActive(); }
    bool IsLocationLoaded() const override {
        return loader_ && loader_->GetState() == city::LocationLoader::State::Ready;
    }

private:
    const city::LocationLoader* loader_;
};

/// The city's view of the game above it; the interface answers for its windows and tutorial.
class RunningCityHost final : public ui::InterfaceCityHost {
public:
    RunningCityHost(engine::World& world, Adventure& adventure, city::LocationLoader& loader,
                    ServicesWiring& services)
        : world_(world), adventure_(adventure), loader_(loader), services_(services) {}
    Adventure* GetAdventure() override { return &adventure_; }

    void LoadLocationScene(const std::string& scene) override {
        if (!services_.LoadFirstLocation(scene))
            loader_.LoadScene(scene);
    }
    std::string CurrentLocationScene() const override { return loader_.SceneName(); }
    void ReloadMainScene() override {
        // The abdication has just replaced the playthrough's rule objects, which the old city's views still
        // point at: none of them may step again before the new city is in place.
        for (engine::Scene* scene : world_.Scenes())
            if (scene != &world_.KeptScene())
                for (std::size_t i = 0; i < scene->RootCount(); ++i)
                    scene->Root(i).SetActive(false);
        loader_.Forget();
        world_.LoadScene(kMainScene, engine::LoadMode::Single);
    }

private:
    engine::World& world_;
    Adventure& adventure_;
    city::LocationLoader& loader_;
    ServicesWiring& services_;
};

} // namespace

struct GameStart::Impl {
    engine::World& world;
    Options options;
    std::unique_ptr<Adventure> adventure;
    std::unique_ptr<city::LocationLoader> loader;
    std::unique_ptr<RunningStateHost> stateHost;
    std::unique_ptr<RunningCityHost> cityHost;
    std::unique_ptr<ServicesWiring> services;
    std::unique_ptr<services::DebugPanels> debugPanels;
    ui::GameUiHost uiHost;

    Impl(engine::World& w, const Options& o)
        : world(w), options(o),
          uiHost(GameUtils::GetVersionBuild(MARROWBY_VERSION, MARROWBY_BUILD_CODE), o.storeUrl) {}

    ~Impl() {
        debugPanels.reset();
        services.reset();
        city::CityHost::Install(nullptr);
        ui::InstallHost(nullptr);
        StateHost::Install(nullptr);
        Statistics::SetAdventure(nullptr);
    }
};

GameStart::GameStart(engine::World& world, const Options& options)
    : impl_(std::make_unique<Impl>(world, options)) {}

GameStart::~GameStart() = default;

Adventure* GameStart::GetAdventure() const { return impl_->adventure.get(); }

std::optional<std::string> GameStart::PlaythroughText() const {
    if (!impl_->adventure)
        return std::nullopt;
    // The record in memory rather than the file: the file lags behind until the next save.
    return impl_->adventure->GetGameData().Save();
}

bool GameStart::Begin(std::string& error) {
    Impl& s = *impl_;
    const bool splash =
        fs::exists(fs::path(s.options.contentDir) / "scenes" / (s.options.startScene + ".xml"));
    // A content folder without design tables (the engine's test square) runs its scene with no playthrough.
    if (!fs::exists(fs::path(s.options.contentDir) / "data.xml")) {
        s.world.LoadScene(s.options.startScene, engine::LoadMode::Single);
        return true;
    }
    try {
        tables::LoadAll(s.options.contentDir);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    Statistics::Init();
    Adventure::SetDataFolder(platform::DataFolder::CurrentPath());
    s.adventure = std::make_unique<Adventure>();
    Statistics::SetAdventure(s.adventure.get());

    s.loader = std::make_unique<city::LocationLoader>(s.world, *s.adventure);
    s.services = std::make_unique<ServicesWiring>(s.world, s.options, *s.adventure, *s.loader);
    s.stateHost = std::make_unique<RunningStateHost>(s.loader.get());
    StateHost::Install(s.stateHost.get());
    s.cityHost = std::make_unique<RunningCityHost>(s.world, *s.adventure, *s.loader, *s.services);
    city::CityHost::Install(s.cityHost.get());
    ui::InstallHost(&s.uiHost);

    city::SoundClips::SetFolder((PackedFolder() / "sounds").string());
    // The start-up builds the playthrough, and keeps it whenever the app pauses, loses focus or closes.
    const std::string first = splash ? s.options.startScene : kMainScene;
    if (s.options.debug)
        s.debugPanels = std::make_unique<services::DebugPanels>(s.world, s.options.adsDevUrl);
    s.services->Begin(first);
    s.world.LoadScene(first, engine::LoadMode::Single);
    return true;
}

} // namespace app
