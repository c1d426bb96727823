#include "app/game_start.h"

#include "city/audio_source.h"
#include "city/city_host.h"
#include "city/effects/particle_manager.h"
#include "city/location_loader.h"
#include "core/log.h"
#include "engine/input/input.h"
#include "engine/motion/motion.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/sprite_atlas.h"
#include "engine/widgets/ui_renderer.h"
#include "platform/app_settings.h"
#include "platform/data_folder.h"
#include "state/adventure.h"
#include "state/state_host.h"
#include "state/statistics.h"
#include "tables/tables.h"

#include <filesystem>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMainScene = "Main";

/// Where the build put what it bakes: the atlas and the rendered sounds, beside the game's binary.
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

/// The city's view of the game above it; the interface's own answers come with its window manager.
class RunningCityHost final : public city::CityHost {
public:
    RunningCityHost(engine::World& world, Adventure& adventure, city::LocationLoader& loader)
        : world_(world), adventure_(adventure), loader_(loader) {}
    Adventure* GetAdventure() override { return &adventure_; }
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

} // namespace

struct GameStart::Impl {
    engine::World& world;
    Options options;
    ScreenSize screen;
    std::unique_ptr<Adventure> adventure;
    std::unique_ptr<city::LocationLoader> loader;
    std::unique_ptr<RunningStateHost> stateHost;
    std::unique_ptr<RunningCityHost> cityHost;
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<engine::UiRenderer> ui;
    std::shared_ptr<engine::SpriteAtlas> sprites;
    core::Subscriptions subscriptions;
    core::Subscription drawHook, inputHook, motion;

    Impl(engine::World& w, const Options& o, ScreenSize s) : world(w), options(o), screen(std::move(s)) {}

    ~Impl() {
        drawHook = {};
        inputHook = {};
        motion = {};
        city::CityHost::Install(nullptr);
        StateHost::Install(nullptr);
        Statistics::SetAdventure(nullptr);
    }

    std::vector<engine::Canvas*> Canvases() const { return world.FindComponents<engine::Canvas>(); }

    // Every canvas hears the pointer; each routes it to the topmost thing under it.
    void RouteInput() {
        const auto [width, height] = screen();
        for (engine::Canvas* canvas : Canvases())
            canvas->SetScreenSize({width, height});
        for (const auto& event : engine::Input::PointerEvents()) {
            for (engine::Canvas* canvas : Canvases()) {
                switch (event.action) {
                case engine::Input::PointerAction::Down:
                    canvas->PointerDown(event.position);
                    break;
                case engine::Input::PointerAction::Move:
                    canvas->PointerMove(event.position);
                    break;
                case engine::Input::PointerAction::Up:
                    canvas->PointerUp(event.position);
                    break;
                }
            }
        }
    }

    void Draw() {
        const auto [width, height] = screen();
        if (!graphics)
            return;
        graphics->Draw({width, height});
        if (!ui)
            ui = std::make_unique<engine::UiRenderer>();
        for (engine::Canvas* canvas : Canvases()) {
            if (sprites && !canvas->Sprites())
                canvas->SetSprites(sprites);
            canvas->SetScreenSize({width, height});
            canvas->Render(*ui);
        }
    }

    void Save() {
        if (adventure)
            adventure->Save();
    }
};

GameStart::GameStart(engine::World& world, const Options& options, ScreenSize screen)
    : impl_(std::make_unique<Impl>(world, options, std::move(screen))) {}

GameStart::~GameStart() = default;

Adventure* GameStart::GetAdventure() const { return impl_->adventure.get(); }

bool GameStart::Begin(std::string& error) {
    Impl& s = *impl_;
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

    const fs::path packed = PackedFolder();
    city::SoundClips::SetFolder((packed / "sounds").string());
    if (fs::exists(packed / "atlas.png"))
        s.sprites = engine::SpriteAtlas::Load((packed / "atlas.png").string(), (packed / "atlas.txt").string());
    s.graphics = std::make_unique<engine::Graphics>(s.world, s.options.contentDir);
    s.motion = engine::AttachMotion(s.world);
    s.drawHook = s.world.Hook(engine::Phase::Draw, [&s] { s.Draw(); });
    s.inputHook = s.world.Hook(engine::Phase::Input, [&s] { s.RouteInput(); });
    // Pausing, losing focus and closing the window all keep the playthrough.
    platform::AppSettings::OnFocusChanged().Connect(s.subscriptions, [&s](bool focused) {
        if (!focused)
            s.Save();
    });

    const bool splash = fs::exists(fs::path(s.options.contentDir) / "scenes" / (s.options.startScene + ".xml"));
    s.world.LoadScene(splash ? s.options.startScene : kMainScene, engine::LoadMode::Single);
    return true;
}

} // namespace app
