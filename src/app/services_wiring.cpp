/*
 * Builds the outside services, connects them to the adventure, the world and the location loader,
 * and takes them down again in a fixed order. Impl holds the shared state and doubles as the
 * LoadingHost through which the loading code reaches the content loader and the location loader.
 * After construction a hook in the input phase steps the services through Frame, and focus changes
 * arrive through OnFocus. Begin comes after construction because it wakes the start-up object made
 * there. The content loader is the exception to eager construction: EnsureAssets makes it on first
 * demand.
 */
#include "app/services_wiring.h"

#include "city/location_loader.h"
#include "city/location_preloader.h"
#include "core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "platform/app_settings.h"
#include "platform/data_folder.h"
#include "platform/reminders.h"
#include "services/ads/ads_manager.h"
#include "services/ads/house_ad_plugin.h"
#include "services/ads/rewarded_videos.h"
#include "services/ads/tads_bridge.h"
#include "services/analytics/analytics_client.h"
#include "services/android_bridge.h"
#include "services/boot/game_classes.h"
#include "services/bundles/assets_loader.h"
#include "services/bundles/bundle_archive.h"
#include "services/loading/game_loading_controller.h"
#include "services/sdk_sinks.h"
#include "state/adventure.h"
#include "tables/constants.h"
#include "tables/reminders.h"
#include "ui/widgets/assets_preloader.h"
#include "ui/widgets/house_ad_card_view.h"
#include "ui/windows/window_gdpr.h"

namespace app {
namespace {

constexpr const char* kSplashScene = Constants::SCENE_SPLASH_SCREEN;
constexpr const char* kPreloaderTag = Constants::TAG_ASSETS_PRELOADER;
constexpr const char* kAdCardPrefab = "house_ad_card";
constexpr double kBundleTimeoutSeconds = 20;

/// Hands the game's reminders to the platform, which shows them while the game is away.
class PlatformReminders final : public ReminderScheduler {
public:
    void Schedule(const Reminder& r) override {
        // The counter is raised before use, so ids run 1, 2, 3. CancelAll leaves it alone, so a
        // reminder scheduled after a cancel gets a fresh id.
        platform::Reminders::Schedule(++lastId_, r.group, r.delaySeconds, r.title, r.message, r.ticker);
    }
    void CancelAll() override { platform::Reminders::CancelAll(); }

private:
    int lastId_ = 0;
};

} // namespace

struct ServicesWiring::Impl final : services::LoadingHost {
    engine::World& world;
    Options options;
    Adventure& adventure;
    city::LocationLoader& loader;
    std::unique_ptr<AdsManager> ads;
    std::unique_ptr<AdsProxy> proxy;
    std::unique_ptr<TARNOL::Analytics> analytics;
    std::unique_ptr<services::AssetsLoader> assets;
    std::unique_ptr<services::GameClasses> classes;
    std::shared_ptr<services::ContentBundle> servedBundle;
    core::Subscription frameHook;
    core::Subscriptions subscriptions;

    Impl(engine::World& w, const Options& o, Adventure& a, city::LocationLoader& l)
        : world(w), options(o), adventure(a), loader(l) {}

    // A caller that asks before the first scene has loaded still gets a loader, since the request
    // itself creates it.
    services::AssetsLoader* Assets() override { return EnsureAssets(); }
    void SetStateLoading(const std::string& scene) override { loader.SetStateLoading(scene); }
    void SetStateLoaded(const std::string& scene) override { loader.SetStateLoaded(scene); }
    void InitGameClasses() override { loader.InitGameClasses(); }

    // Creates the loader once and returns the same pointer afterwards; Impl keeps the ownership.
    // The data folder and the download address are read at that first call, so a later change to
    // either does not reach the loader.
    services::AssetsLoader* EnsureAssets() {
        if (assets)
            return assets.get();
        services::AssetsLoader::Settings settings;
        settings.server =
            options.downloadUrl.empty() ? services::AssetsLoader::DefaultServer() : options.downloadUrl;
        settings.cacheFolder = platform::DataFolder::CurrentPath() + "/bundles";
        settings.timeoutSeconds = kBundleTimeoutSeconds;
        // Asks the adventure at each call instead of copying a list, so a location unlocked during
        // the run counts at once.
        settings.isLocationUnlocked = [this](const std::string& id) {
            return adventure.IsLocationUnlocked(id);
        };
        // The preloader view belongs to a scene and may be switched off, so it is searched anew
        // each time with inactive objects included. The result is null when no object has the tag
        // or the tagged one lacks the component.
        settings.findPreloader = [this]() -> services::AssetsPreloaderView* {
            engine::Object* object = world.FindWithTag(kPreloaderTag, engine::Include::Inactive);
            return object ? object->GetComponent<services::AssetsPreloaderView>() : nullptr;
        };
        assets = std::make_unique<services::AssetsLoader>(std::move(settings));
        return assets.get();
    }

    /// The downloaded locations' scenes become loadable as soon as their bundle is in.
    void ServeBundle() {
        auto bundle = services::AssetsLoader::LoadedBundle();
        // Frame calls this every time, so the same bundle must be skipped after the first pass.
        // Comparing pointers is enough: servedBundle keeps the old bundle alive, and a new one
        // therefore cannot turn up at its address.
        if (!bundle || bundle == servedBundle)
            return;
        servedBundle = bundle;
        // The bundle is already marked as served here, so an entry that yields no bytes is passed
        // over and not tried again.
        for (const std::string& name : bundle->Names())
            if (auto bytes = bundle->Read(name))
                world.AddContentText(name, *bytes);
    }

    // One step of all services, in a deliberate order: platform messages first, then the work
    // queued for the main thread, then the services themselves. ServeBundle follows the loader's
    // update, so a bundle that arrives in that update is readable in the same frame.
    void Frame() {
        services::AndroidBridge::DeliverMessages();
        services::MainThreadQueue::Drain();
        HouseAdPlugin::Instance().Update();
        if (analytics)
            analytics->Update();
        if (assets)
            assets->Update();
        if (classes)
            classes->Update();
        ServeBundle();
    }

    // The ad manager takes the focus flag as it is, while analytics and the start-up take a pause
    // flag, which is its opposite: focused true means paused false.
    void OnFocus(bool focused) {
        if (auto* manager = AdsManager::Instance())
            manager->OnApplicationFocus(focused);
        if (analytics)
            analytics->OnAppPause(!focused);
        if (classes)
            classes->OnAppPause(!focused);
    }

    // Creates the card in the current scene and then marks it to survive scene changes, which is
    // why Begin lets it run once and not per scene. If the prefab gives no object, nothing is
    // kept.
    void KeepAdCard() {
        engine::Ref<engine::Object> card = world.Instantiate(engine::Prefab{kAdCardPrefab});
        if (auto* object = card.Get())
            world.KeepAcrossScenes(*object);
    }
};

ServicesWiring::ServicesWiring(engine::World& world, const Options& options, Adventure& adventure,
                               city::LocationLoader& loader)
    : impl_(std::make_unique<Impl>(world, options, adventure, loader)) {
    Impl& s = *impl_;
    ReminderScheduler::Install(std::make_shared<PlatformReminders>());
    services::AndroidBridge::RegisterDeviceClasses();
    HouseAdPlugin::Register();
    s.analytics = std::make_unique<TARNOL::Analytics>(AnalyticsRoot(options.analyticsUrl),
                                                      platform::DataFolder::CurrentPath());
    // The save text is produced when analytics asks for it, not now. The lambda holds the
    // adventure by reference, so the adventure has to outlive the analytics client.
    s.analytics->SetSaveTextProvider([&adventure] { return adventure.GetSaveAsText(); });
    s.ads = std::make_unique<AdsManager>(options.adsUrl);
    s.proxy = std::make_unique<AdsProxy>();
    s.classes = std::make_unique<services::GameClasses>(adventure);
    // The host pointer and the hooks below refer to Impl, which lives on the heap and stays at one
    // address until the destructor.
    services::LoadingHost::Install(&s);
    s.frameHook = world.Hook(engine::Phase::Input, [&s] { s.Frame(); });
    platform::AppSettings::OnFocusChanged().Connect(s.subscriptions,
                                                    [&s](bool focused) { s.OnFocus(focused); });
}

// The host is withdrawn first, so no loading code can reach an Impl that is half taken down. The
// owned services follow, the start-up before the loader and the proxy before the ad manager, and
// then the static bridges and queues are emptied. The frame hook and the subscriptions go only
// with impl_ after this body.
ServicesWiring::~ServicesWiring() {
    services::LoadingHost::Install(nullptr);
    impl_->classes.reset();
    impl_->assets.reset();
    impl_->proxy.reset();
    impl_->ads.reset();
    impl_->analytics.reset();
    services::AppAnalyticsSdk::Reset();
    services::MainThreadQueue::Clear();
    HouseAdPlugin::Reset();
    TAdsAndroid::Reset();
    services::AndroidBridge::Reset();
    ReminderScheduler::Install(nullptr);
}

std::string ServicesWiring::AnalyticsRoot(const std::string& address) {
    // "host/path" becomes "host/path/", while "host/path/" and an empty address come back
    // unchanged. The empty test has to come first because back() on an empty string is undefined.
    if (address.empty() || address.back() == '/')
        return address;
    return address + "/";
}

void ServicesWiring::Begin(const std::string& firstScene) {
    Impl& s = *impl_;
    const bool splash = firstScene == kSplashScene;
    // Without the splash screen there is no consent to ask: the playthrough must be ready before the scene.
    if (!splash)
        s.classes->Wake(false, nullptr);
    // The subscription lasts for the whole run, so this flag limits the handler to the first
    // loaded scene. It is shared because the handler outlives this call.
    auto woken = std::make_shared<bool>(false);
    s.world.OnSceneLoaded.Connect(s.subscriptions, [&s, woken, splash](engine::Scene&) {
        if (*woken)
            return;
        *woken = true;
        s.KeepAdCard();
        s.EnsureAssets();
        // The privacy window is looked up only once the scene is there, and it may still be
        // switched off.
        if (splash)
            s.classes->Wake(true, s.world.FindComponent<services::PrivacyWindow>(engine::Include::Inactive));
    });
}

bool ServicesWiring::LoadFirstLocation(const std::string& scene) {
    auto* loading = services::GameLoadingController::Instance();
    if (!loading)
        return false;
    // A false result above tells the caller that no loading screen took the scene; true means the
    // load has been handed over here.
    loading->LoadSceneImmediately(scene);
    return true;
}

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
    registry.Add<services::GameLoadingController>("GameLoadingController");
    registry.Add<ui::UIAssetsPreloader>("UIAssetsPreloader");
    registry.Add<ui::WindowGDPR>("WindowGDPR");
    registry.Add<ui::OpenHyperlinks>("OpenHyperlinks");
    registry.Add<ui::HouseAdCardView>("HouseAdCardView");
    registry.Add<city::UILocationPreloader>("UILocationPreloader");
    registry.Add<city::ScenePreloaderIconChoose>("ScenePreloaderIconChoose");
}

} // namespace app
