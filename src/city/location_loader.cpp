#include "city/location_loader.h"

#include "city/audio_source.h"
#include "city/business_mono.h"
#include "city/camera_spots.h"
#include "city/charging_animation.h"
#include "city/effects/fountains.h"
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
            }
            return true;
        });
}

void LocationLoader::Forget() {
    listeners_ = std::make_unique<Listeners>();
    state_ = State::Idle;
    sceneName_.clear();
}

void LocationLoader::LoadScene(const std::string& scene) {
    if (scene.empty()) {
        core::Log::Error("Scene Loader: scene name is empty!");
        return;
    }
    if (state_ == State::Loading)
        return;
    engine::Scene* old = sceneName_.empty() ? nullptr : world_.SceneByName(sceneName_);
    // The music is silent during the change, faded when one location gives way to another.
    if (auto* music = MusicController::Instance())
        music->FadeIn(old ? 0.5f : 0.0f);
    if (old) {
        listeners_->Each<SceneLoadListener>(listeners_->listeners,
                                            [](SceneLoadListener& l) { l.OnBeforeUnloadScene(); });
        world_.UnloadScene(*old);
        listeners_->Each<SceneLoadListener>(listeners_->listeners,
                                            [](SceneLoadListener& l) { l.OnUnloadScene(); });
    }
    state_ = State::Loading;
    sceneName_.clear();
    engine::SceneOperation load = world_.LoadScene(scene, engine::LoadMode::Additive);
    // The handler names the scene rather than holding the operation, which owns the handler in turn.
    load.Completed().Connect(subscriptions_, [this, scene] {
        if (engine::Scene* arrived = world_.SceneByName(scene); arrived && !arrived->IsUnloading())
            Arrived(*arrived);
        else
            state_ = State::Idle;
    });
}

void LocationLoader::Arrived(engine::Scene& scene) {
    sceneName_ = scene.Name();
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
