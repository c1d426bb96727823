#include "city/location_loader.h"
#include "city/location_preloader.h"

#include "city/audio_source.h"
#include "city/business_mono.h"
#include "city/camera_spots.h"
#include "city/charging_animation.h"
#include "city/effects/fountains.h"
#include "city/effects/money_label.h"
#include "city/effects/particle_manager.h"
#include "city/main_controller.h"
#include "city/people/register_people.h"
#include "city/scene_load.h"
#include "city/sound_player.h"
#include "city/swipe_controller.h"
#include "city/upgrade_object.h"
#include "city/upgrades_manager.h"
#include "core/log.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "tables/scene_names.h"

namespace city {

struct LocationLoader::Listeners {
    std::vector<engine::Ref<engine::Component>> collectors;
    std::vector<engine::Ref<engine::Component>> listeners;
    std::vector<engine::Ref<engine::Component>> despawnables;
    engine::Ref<UILocationPreloader> preloader;
    engine::Ref<ScenePreloaderIconChoose> icon;

    template <typename I, typename F>
    void Each(const std::vector<engine::Ref<engine::Component>>& list, F&& call) {
        for (const auto& ref : list)
            if (auto* component = ref.Get())
                if (auto* target = dynamic_cast<I*>(component))
                    call(*target);
    }
};

LocationLoader::LocationLoader(engine::World& world, Adventure& adventure)
    : world_(world), adventure_(adventure), listeners_(std::make_unique<Listeners>()) {
    endOfFrameHook_ = world_.Hook(engine::Phase::Draw, [this] {
        auto due = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& work : due)
            work();
    });
    world_.OnSceneLoaded.Connect(subscriptions_, [this](engine::Scene& scene) {
        if (scene.Name() == kMainScene) {
            Forget();
            CollectListeners(scene);
        }
    });
}

LocationLoader::~LocationLoader() = default;

void LocationLoader::CollectListeners(engine::Scene& mainScene) {
    listeners_ = std::make_unique<Listeners>();
    for (std::size_t i = 0; i < mainScene.RootCount(); ++i)
        mainScene.Root(i).Visit(engine::Include::Inactive, [&](const engine::Object& object) {
            for (std::size_t c = 0; c < object.ComponentCount(); ++c) {
                engine::Component& component = object.ComponentAt(c);
                if (dynamic_cast<DataCollector*>(&component))
                    listeners_->collectors.emplace_back(&component);
                if (dynamic_cast<SceneLoadListener*>(&component))
                    listeners_->listeners.emplace_back(&component);
                if (dynamic_cast<PrefabsDespawnable*>(&component))
                    listeners_->despawnables.emplace_back(&component);
            }
            return true;
        });
    listeners_->preloader = engine::Ref<UILocationPreloader>(
        world_.FindComponent<UILocationPreloader>(engine::Include::Inactive));
    listeners_->icon = engine::Ref<ScenePreloaderIconChoose>(
        world_.FindComponent<ScenePreloaderIconChoose>(engine::Include::Inactive));
}

void LocationLoader::Forget() {
    listeners_ = std::make_unique<Listeners>();
    state_ = State::None;
    sceneName_.clear();
    sceneForLoad_.clear();
    endOfFrame_.clear();
    change_ = std::make_shared<int>(0);
}

std::function<void()> LocationLoader::Guarded(std::function<void()> work) {
    return [change = std::weak_ptr<int>(change_), work = std::move(work)] {
        if (!change.expired())
            work();
    };
}

void LocationLoader::AtEndOfFrame(std::function<void()> work) {
    endOfFrame_.push_back(Guarded(std::move(work)));
}

void LocationLoader::LoadSceneByAlign(const std::string& align) {
    core::Log::Info("LOCATION LOADER: LoadSceneByAlign");
    const std::string scene = GameUtils::LocationToScene(align);
    if (scene == sceneName_)
        return;
    LoadScene(scene);
}

void LocationLoader::LoadScene(const std::string& scene) {
    core::Log::Info("LOCATION LOADER: LoadScene");
    if (scene.empty()) {
        core::Log::Error("Scene Loader: scene name is empty!");
        return;
    }
    // A second change while one runs would unload what the first is loading.
    if (!sceneForLoad_.empty())
        return;
    sceneForLoad_ = scene;
    const bool hasCurrent = !sceneName_.empty() && world_.SceneByName(sceneName_);
    // The music is silent during the change, faded when one location gives way to another.
    if (auto* music = MusicController::Instance())
        music->FadeIn(hasCurrent ? 0.5f : 0.0f);
    if (hasCurrent)
        FadeIn(true, [this] { StartUnloadCurrentScene(); });
    else
        FadeIn(false, [this] { LoadNewScene(); });
}

void LocationLoader::FadeIn(bool smooth, std::function<void()> then) {
    UILocationPreloader* preloader = listeners_->preloader.Get();
    auto next = Guarded(std::move(then));
    if (!preloader) {
        next();
        return;
    }
    if (smooth)
        preloader->FadeInSmooth(sceneForLoad_, next);
    else
        preloader->FadeIn(sceneForLoad_, next);
}

void LocationLoader::StartUnloadCurrentScene() {
    core::Log::Info("LOCATION LOADER: StartUnloadCurrentScene");
    core::Log::Info("LOCATION LOADER: InitGameClassesBeforeUnload");
    listeners_->Each<SceneLoadListener>(listeners_->listeners,
                                        [](SceneLoadListener& l) { l.OnBeforeUnloadScene(); });
    WaitUntilPrefabsDespawned();
}

void LocationLoader::WaitUntilPrefabsDespawned() {
    core::Log::Info("LOCATION LOADER: WaitUntilPrefabsDespawned");
    if (listeners_->despawnables.empty()) {
        // The spawner, the boss and the quest givers live in the main scene: without them it is incomplete.
        core::Log::Error("Despawnable List count is zero!");
        UnloadCurrentScene();
        return;
    }
    bool all = true;
    listeners_->Each<PrefabsDespawnable>(listeners_->despawnables,
                                         [&](PrefabsDespawnable& d) { all = all && d.IsPrefabsDespawned; });
    AtEndOfFrame([this, all] {
        if (all)
            UnloadCurrentScene();
        else
            WaitUntilPrefabsDespawned();
    });
}

void LocationLoader::UnloadCurrentScene() {
    core::Log::Info("LOCATION LOADER: UnloadCurrentScene");
    engine::Scene* old = world_.SceneByName(sceneName_);
    state_ = State::Unloading;
    auto unloaded = Guarded([this] {
        core::Log::Info("LOCATION LOADER: OnSceneUnloaded");
        state_ = State::Unloaded;
        sceneName_.clear();
        core::Log::Info("LOCATION LOADER: InitGameClassesOnSceneUnload");
        listeners_->Each<SceneLoadListener>(listeners_->listeners,
                                            [](SceneLoadListener& l) { l.OnUnloadScene(); });
        AtEndOfFrame([this] { LoadNewScene(); });
    });
    if (!old) {
        unloaded();
        return;
    }
    world_.UnloadScene(*old).Completed().Connect(subscriptions_, unloaded);
}

void LocationLoader::LoadNewScene() {
    core::Log::Info("LOCATION LOADER: LoadNewScene");
    state_ = State::Loading;
    if (auto* preloader = listeners_->preloader.Get())
        preloader->PlayAnimation("LocationPreloaderNeutral");
    if (auto* icon = listeners_->icon.Get()) {
        icon->SetSceneName(sceneForLoad_);
        icon->EnableIcon();
    }
    const std::string scene = sceneForLoad_;
    engine::SceneOperation load = world_.LoadScene(scene, engine::LoadMode::Additive);
    // The handler names the scene rather than holding the operation, which owns the handler in turn.
    load.Completed().Connect(subscriptions_, Guarded([this, scene] { OnSceneLoaded(scene); }));
}

void LocationLoader::OnSceneLoaded(const std::string& scene) {
    core::Log::Info("LOCATION LOADER: OnSceneLoaded");
    if (auto* icon = listeners_->icon.Get())
        icon->DisableIcon();
    engine::Scene* arrived = world_.SceneByName(scene);
    if (!arrived || arrived->IsUnloading()) {
        state_ = State::None;
        sceneForLoad_.clear();
        // A location that cannot be loaded must not leave the player before an empty city.
        core::Log::Error("LOCATION LOADER: cannot load the scene {}", scene);
        if (scene != kFallbackScene)
            LoadScene(kFallbackScene);
        return;
    }
    state_ = State::Loaded;
    sceneName_ = scene;
    sceneForLoad_.clear();
    AtEndOfFrame([this, scene] {
        core::Log::Info("LOCATION LOADER: WaitAndDo");
        if (engine::Scene* loaded = world_.SceneByName(scene))
            Arrived(*loaded);
        if (auto* preloader = listeners_->preloader.Get())
            preloader->FadeOutSmooth();
    });
}

void LocationLoader::SetStateLoading(const std::string& scene) {
    core::Log::Info("LOCATION LOADER: SetStateLoading");
    sceneForLoad_ = scene;
    state_ = State::Loading;
}

void LocationLoader::SetStateLoaded(const std::string& scene) {
    core::Log::Info("LOCATION LOADER: SetStateLoaded");
    state_ = State::Loaded;
    sceneName_ = scene;
    sceneForLoad_.clear();
}

void LocationLoader::InitGameClasses() {
    core::Log::Info("LOCATION LOADER: InitGameClasses");
    if (engine::Scene* scene = world_.SceneByName(sceneName_))
        Arrived(*scene);
    else
        core::Log::Error("LOCATION LOADER: no loaded location to start");
}

void LocationLoader::Arrived(engine::Scene& scene) {
    core::Log::Info("LOCATION LOADER: InitGameClassesOnSceneLoad");
    sceneName_ = scene.Name();
    core::Log::Info("LOCATION LOADER: SetLocation");
    adventure_.SetCurrentLocation(GameUtils::SceneToLocation(sceneName_));
    listeners_->Each<DataCollector>(listeners_->collectors, [](DataCollector& c) { c.CollectData(); });
    listeners_->Each<SceneLoadListener>(listeners_->listeners,
                                        [&](SceneLoadListener& l) { l.OnLoadScene(sceneName_); });
    state_ = State::Ready;
    OnLocationLoaded.Raise(sceneName_);
}

void RegisterCityComponents(engine::World& world) {
    auto& registry = world.Registry();
    registry.Add<AudioSource>("AudioSource");
    registry.Add<BusinessMono>("BusinessMono");
    registry.Add<ProfitPerSec>("ProfitPerSec");
    registry.Add<BusinessManagerController>("BusinessManagerController");
    registry.Add<CameraSpot>("CameraSpot");
    registry.Add<CameraBrainEvents>("CameraBrainEvents");
    registry.Add<CameraController>("CameraController");
    registry.Add<ChargingAnimation>("ChargingAnimation");
    registry.Add<FountainsTemplates>("FountainsTemplates");
    registry.Add<MoneyFountainMono>("MoneyFountainMono");
    registry.Add<DustEffect>("DustEffect");
    registry.Add<MoneyAnimationMono>("MoneyAnimationMono");
    registry.Add<ParticleManager>("ParticleManager");
    registry.Add<MainController>("MainController");
    registry.Add<SoundPlayController>("SoundPlayController");
    registry.Add<MusicController>("MusicController");
    registry.Add<SwipeController>("SwipeController");
    registry.Add<UpgradeObject>("UpgradeObject");
    registry.Add<UpgradesManager>("UpgradesManager");
    registry.Add<ExPoint>("ExPoint");
    RegisterPeopleComponents(world);
}

} // namespace city
