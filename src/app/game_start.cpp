#include "app/game_start.h"

#include "app/screen_query.h"
#include "city/audio_source.h"
#include "city/city_host.h"
#include "city/effects/particle_manager.h"
#include "city/location_loader.h"
#include "city/main_controller.h"
#include "city/sound_player.h"
#include "core/log.h"
#include "engine/scene/world.h"
#include "platform/app_settings.h"
#include "platform/data_folder.h"
#include "state/adventure.h"
#include "state/state_host.h"
#include "state/statistics.h"
#include "tables/tables.h"
#include "ui/ui_host.h"
#include "ui/windows/window_manager.h"
#include "ui/windows/window_welcome.h"

#include <filesystem>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMainScene = "Main";

/// Where the build puts what it bakes, among it the rendered sounds: beside the game's binary.
fs::path PackedFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path("packed") : exe.parent_path() / "packed";
}

/// Answers the rules' questions about the running city.
class RunningStateHost final : public StateHost {
public:
    explicit RunningStateHost(const city::LocationLoader* loader) : loader_(loader) {}
    bool IsSomeSkillActivated() const override {
        auto* effects = city::ParticleManager::Instance();
        return effects && effects->IsSomeSkillActivated();
    }
    bool IsLocationLoaded() const override {
        return loader_ && loader_->GetState() == city::LocationLoader::State::Ready;
    }

private:
    const city::LocationLoader* loader_;
};

/// The city's view of the game beside and above it: the window manager of the interface and the loader.
class RunningCityHost final : public city::CityHost {
public:
    RunningCityHost(engine::World& world, Adventure& adventure, city::LocationLoader& loader)
        : world_(world), adventure_(adventure), loader_(loader) {}
    Adventure* GetAdventure() override { return &adventure_; }

    bool IsAnyWindowOpened() const override { return ui::UIManager::IsAnyWindowOpened(); }
    std::string GetCurrentWindow() const override { return ui::UIManager::GetCurrentWindow(); }
    void ShowWindow(const std::string& id) override {
        if (auto* windows = ui::UIManager::Instance())
            windows->ShowWindow(id);
    }
    void CloseWindows() override {
        if (auto* windows = ui::UIManager::Instance())
            windows->CloseWindows();
    }
    void ShowWelcome(double profit, double bonusProfit, int64_t offlineSeconds) override {
        if (auto* windows = ui::UIManager::Instance())
            if (auto* welcome = windows->GetWindow<ui::WindowWelcome>())
                welcome->Setup(profit, bonusProfit, offlineSeconds);
    }

    void LoadLocationScene(const std::string& scene) override { loader_.LoadScene(scene); }
    std::string CurrentLocationScene() const override { return loader_.SceneName(); }
    void ReloadMainScene() override {
        loader_.Forget();
        world_.LoadScene(kMainScene, engine::LoadMode::Single);
    }

private:
    engine::World& world_;
    Adventure& adventure_;
    city::LocationLoader& loader_;
};

/// The interface's view of the game: the playthrough, the city's sound and flights, abdication and exit.
class RunningUiHost final : public ui::UiHost {
public:
    explicit RunningUiHost(Adventure& adventure) : adventure_(adventure) {}
    Adventure& Playthrough() override { return adventure_; }
    void PlaySound(const std::string& id) override {
        if (auto* sound = city::SoundPlayController::Instance())
            sound->Play(id);
    }
    void FlyCurrency(const engine::Object& from, double amount, const std::string& currency,
                     float startScale) override {
        auto* effects = city::ParticleManager::Instance();
        auto rect = ScreenRectOf(from);
        if (effects && rect)
            effects->CurrencyMove(glm::vec3(rect->Centre(), 0.0f), amount, currency, startScale);
    }
    void Abdicate() override {
        if (auto* main = city::MainController::Instance())
            main->Abdicate();
    }
    void QuitGame() override {
        adventure_.Save();
        platform::AppSettings::Quit();
    }
    float MusicVolume() override {
        auto* music = city::MusicController::Instance();
        return music ? music->Volume() : city::MusicController::GetUserVolume();
    }
    void SetMusicVolume(float volume) override {
        if (auto* music = city::MusicController::Instance())
            music->SetVolume(volume);
    }
    float SoundVolume() override {
        auto* sound = city::SoundPlayController::Instance();
        return sound ? sound->GetVolume() : 1.0f;
    }
    void SetSoundVolume(float volume) override {
        if (auto* sound = city::SoundPlayController::Instance())
            sound->SetVolume(volume);
    }

private:
    Adventure& adventure_;
};

} // namespace

struct GameStart::Impl {
    engine::World& world;
    Options options;
    std::unique_ptr<Adventure> adventure;
    std::unique_ptr<city::LocationLoader> loader;
    std::unique_ptr<RunningStateHost> stateHost;
    std::unique_ptr<RunningCityHost> cityHost;
    std::unique_ptr<RunningUiHost> uiHost;
    core::Subscriptions subscriptions;

    Impl(engine::World& w, const Options& o) : world(w), options(o) {}

    ~Impl() {
        city::CityHost::Install(nullptr);
        ui::InstallHost(nullptr);
        StateHost::Install(nullptr);
        Statistics::SetAdventure(nullptr);
    }

    void Save() {
        if (adventure)
            adventure->Save();
    }
};

GameStart::GameStart(engine::World& world, const Options& options)
    : impl_(std::make_unique<Impl>(world, options)) {}

GameStart::~GameStart() = default;

Adventure* GameStart::GetAdventure() const { return impl_->adventure.get(); }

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
    s.adventure->LoadOrNewGame();

    s.loader = std::make_unique<city::LocationLoader>(s.world, *s.adventure);
    s.stateHost = std::make_unique<RunningStateHost>(s.loader.get());
    StateHost::Install(s.stateHost.get());
    s.cityHost = std::make_unique<RunningCityHost>(s.world, *s.adventure, *s.loader);
    city::CityHost::Install(s.cityHost.get());
    s.uiHost = std::make_unique<RunningUiHost>(*s.adventure);
    ui::InstallHost(s.uiHost.get());

    city::SoundClips::SetFolder((PackedFolder() / "sounds").string());
    // Pausing, losing focus and closing the window all keep the playthrough.
    platform::AppSettings::OnFocusChanged().Connect(s.subscriptions, [&s](bool focused) {
        if (!focused)
            s.Save();
    });

    s.world.LoadScene(splash ? s.options.startScene : kMainScene, engine::LoadMode::Single);
    return true;
}

} // namespace app
