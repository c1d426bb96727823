/*
 * Carries the player from the splash screen into a running location. Start fetches the assets, and
 * OnAllAssetsFetched runs Loading, which brings in the main scene behind a curtain.
 * LoadSceneImmediately begins the second half: it adds the location scene, and LocationArrived,
 * OnGameReady and OnScreenTap lead on to StartLocation, which fades this screen out and unloads
 * the splash scene. The play button is shared by the stages, and SetPlayAction keeps one action on
 * it at a time.
 */
#include "services/loading/game_loading_controller.h"

#include "core/log.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/groups.h"
#include "services/analytics/analytics_client.h"
#include "services/boot/game_classes.h"
#include "services/bundles/assets_loader.h"
#include "tables/constants.h"

namespace services {
namespace {

// Not owned here, and null until a host is installed, so each use checks it.
LoadingHost* g_host = nullptr;

constexpr const char* kMainScene = Constants::SCENE_MAIN;
constexpr const char* kSplashScene = Constants::SCENE_SPLASH_SCREEN;
// The point at which Loading treats the scene as ready while its activation is held back. It also
// caps the progress bar until OnGameReady sets it to 1.
constexpr float kHeldProgress = 0.9f;
constexpr float kFadeSeconds = 1.0f;

void LogStep(const char* name) { core::Log::Info("[GameLoadingController] {}", name); }

} // namespace

LoadingHost* LoadingHost::Current() { return g_host; }
void LoadingHost::Install(LoadingHost* host) { g_host = host; }

void GameLoadingController::Describe(engine::Fields& fields) {
    fields("btnPlay", btnPlay_)("mainPreloader", mainPreloader_)("scenery", scenery_)("curtain", curtain_)(
        "retryHint", retryHint_);
}

void GameLoadingController::Wake() {
    Singleton::Wake();
    LogStep("Awake");
    classes_ = GameClasses::Instance();
    // A missing GameClasses is only logged here; Loading checks again and stops with a message on
    // the screen.
    if (!classes_)
        core::Log::Error("LoadingController");
    canvasGroup_ = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

// The handlers behind these connections capture this, so they are let go before the base class
// tears down.
void GameLoadingController::OnDestroy() {
    LogStep("OnDestroy");
    playAction_ = {};
    fetched_ = {};
    failed_ = {};
    Singleton::OnDestroy();
}

// Looked up on each call, so callers get null rather than a stale pointer once the preloader
// object is gone.
AssetsPreloaderView* GameLoadingController::Preloader() const {
    engine::Object* object = mainPreloader_.Get();
    return object ? object->GetComponent<AssetsPreloaderView>() : nullptr;
}

// The old action is dropped before the new one is connected, so one click cannot run two stages.
// An empty function leaves the button with no action.
void GameLoadingController::SetPlayAction(std::function<void()> action) {
    playAction_ = {};
    if (auto* button = btnPlay_.Get(); button && action)
        playAction_ = button->OnClick.Connect(std::move(action));
}

void GameLoadingController::Start() {
    LogStep("Start");
    if (auto* view = Preloader()) {
        view->Show(false);
        view->ShowMessage("Loading Classes...");
        view->SetTextFadeWaiting();
    }
    SetPlayAction({});
    StartFetch();
}

// Serves both the first attempt and each retry, so it begins by hiding the hint and locking the
// button against a second fetch.
void GameLoadingController::StartFetch() {
    LogStep("StartFetch");
    if (auto* hint = retryHint_.Get())
        hint->SetActive(false);
    AssetsLoader* assets = LoadingHost::Current() ? LoadingHost::Current()->Assets() : nullptr;
    if (auto* button = btnPlay_.Get())
        button->SetInteractable(false);
    // With no host or no loader there is nothing to fetch, and loading goes straight on as if the
    // fetch had succeeded.
    if (!assets) {
        OnAllAssetsFetched();
        return;
    }
    // Both events are connected before the download starts, so a result raised during the call
    // itself is not missed.
    fetched_ = assets->OnAllAssetsLoadedEvent().Connect([this] { OnAllAssetsFetched(); });
    failed_ = assets->OnAssetLoadFailedEvent().Connect(
        [this](const std::string& message) { OnAssetsFetchFailed(message); });
    assets->LoadAndDownload(false);
}

// Turns the play button into a retry button. Both connections are dropped because the attempt is
// over and StartFetch makes new ones.
void GameLoadingController::OnAssetsFetchFailed(const std::string& message) {
    LogStep("OnAssetsFetchFailed");
    fetched_ = {};
    failed_ = {};
    if (auto* view = Preloader())
        view->ShowMessage(message);
    if (auto* button = btnPlay_.Get())
        button->SetInteractable(true);
    if (auto* hint = retryHint_.Get())
        hint->SetActive(true);
    SetPlayAction([this] { StartFetch(); });
}

void GameLoadingController::OnAllAssetsFetched() {
    LogStep("OnAllAssetsFetched");
    fetched_ = {};
    failed_ = {};
    // Removes the retry action that a failed attempt may have left on the button.
    SetPlayAction({});
    if (auto* view = Preloader()) {
        view->Show(false);
        view->ShowMessage("");
    }
    Run(Loading());
}

engine::Routine GameLoadingController::Loading() {
    LogStep("StartLoading");
    if (!classes_) {
        if (auto* view = Preloader())
            view->ShowMessage("Classes Not Found!");
        co_return;
    }
    GameClasses* classes = classes_;
    // Waits for both analytics and the game to be loaded. The condition captures the local
    // pointer, so it does not reach through this while waiting.
    co_await engine::Until([classes] { return classes->IsAppAnalyticsLoaded() && classes->IsGameLoaded(); });
    TARNOL::Analytics::EVENT_EVENT("load_location");
    if (auto* button = btnPlay_.Get())
        button->SetInteractable(true);
    AssetsPreloaderView* view = Preloader();
    if (view) {
        view->SetProgress(0);
        view->ShowMessage("Loading Scene...");
    }
    engine::SceneOperation load = GetWorld().LoadScene(kMainScene, engine::LoadMode::Additive);
    // Activation is held back so that the main scene cannot appear before the curtain is up.
    load.SetAllowActivation(false);
    while (true) {
        co_await engine::EndOfFrame();
        // The view is looked up again after each wait because it may have gone during the frame. A
        // progress of 0.45 is shown as it is, while 0.95 would be shown as 0.9.
        if ((view = Preloader()))
            view->SetProgress(std::min(load.Progress(), kHeldProgress));
        // IsDone is tested as well, so a load that ends without reaching the held value does not
        // keep the loop going.
        if (load.Progress() >= kHeldProgress || load.IsDone())
            break;
    }
    if ((view = Preloader()))
        view->ShowMessage("Loading Location...");
    // The main scene and then the location appear beneath this screen; the curtain keeps them out of sight
    // until the location has started, and the fade then reveals them.
    if (auto* curtain = curtain_.Get())
        curtain->SetActive(true);
    if (auto* scenery = scenery_.Get())
        scenery->SetActive(false);
    // Released only after the curtain is shown and the scenery hidden; the loop below then waits
    // for the scene to finish activating.
    load.SetAllowActivation(true);
    while (!load.IsDone())
        co_await engine::EndOfFrame();
    if (engine::Scene* main = load.GetScene()) {
        GetWorld().SetActiveScene(*main);
        TARNOL::Analytics::EVENT_EVENT("load_location_loaded");
    } else {
        core::Log::Error("[GameLoadingController] the main scene could not be loaded");
    }
}

void GameLoadingController::LoadSceneImmediately(const std::string& scene) {
    LogStep("LoadSceneImmediately");
    if (scene.empty()) {
        core::Log::Error("Scene Loader: scene name is empty!");
        return;
    }
    if (auto* view = Preloader())
        view->ShowMessage("Loading Location...");
    // The host hears of the loading before the scene operation begins, and LocationArrived reports
    // the loaded state afterwards.
    if (LoadingHost* host = LoadingHost::Current())
        host->SetStateLoading(scene);
    engine::SceneOperation load = GetWorld().LoadScene(scene, engine::LoadMode::Additive);
    // The handler names the scene rather than holding the operation, which owns the handler in turn.
    locationLoad_ = load.Completed().Connect([this, scene] { LocationArrived(scene); });
}

void GameLoadingController::LocationArrived(const std::string& scene) {
    LogStep("OnSceneLoadedImmidiately");
    locationLoad_ = {};
    engine::Scene* arrived = GetWorld().SceneByName(scene);
    if (!arrived || arrived->IsUnloading()) {
        // A location that cannot be loaded must not leave the player before a black screen.
        core::Log::Error("[GameLoadingController] cannot load the location scene {}", scene);
        // The fallback is tried only when it is not the scene that just failed; otherwise a broken
        // fallback would be loaded over and over.
        if (scene != kFallbackScene)
            LoadSceneImmediately(kFallbackScene);
        return;
    }
    if (LoadingHost* host = LoadingHost::Current())
        host->SetStateLoaded(scene);
    OnGameReady();
}

// Connects the tap action and then calls OnScreenTap itself, so the location starts without
// waiting for a press.
void GameLoadingController::OnGameReady() {
    LogStep("OnGameReady");
    SetPlayAction([this] { OnScreenTap(); });
    if (auto* view = Preloader()) {
        view->SetProgress(1);
        view->ShowMessage("Press To Continue...");
        view->SetTextFadeReady();
        view->HideProgressBar();
    }
    OnScreenTap();
}

void GameLoadingController::OnScreenTap() {
    LogStep("OnScreenTap");
    // The flag lets the finish run once; a tap that follows the automatic call returns here
    // instead of starting a second fade.
    if (finishing_)
        return;
    finishing_ = true;
    TARNOL::Analytics::CHECK_SESSION();
    if (auto* button = btnPlay_.Get())
        button->SetInteractable(false);
    if (auto* view = Preloader())
        view->Hide();
    Run(StartLocation());
}

// Game classes are initialised before the fade begins, so the location is revealed only after that
// call.
engine::Routine GameLoadingController::StartLocation() {
    co_await engine::EndOfFrame();
    if (LoadingHost* host = LoadingHost::Current())
        host->InitGameClasses();
    engine::CanvasGroup* group = canvasGroup_.Get();
    auto unload = [this] {
        LogStep("UnloadSplashScreenScene");
        if (engine::Scene* splash = GetWorld().SceneByName(kSplashScene))
            GetWorld().UnloadScene(*splash);
        TARNOL::Analytics::EVENT_EVENT("load_finish");
    };
    // With no canvas group there is nothing to fade, so the splash scene is unloaded at once.
    if (!group) {
        unload();
        co_return;
    }
    // Fades from the current alpha to 0 over one second. Unloading waits for the end of the fade,
    // since removing the splash scene earlier could cut it short.
    engine::Tweens::To(
        *group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
        kFadeSeconds)
        .OnComplete(unload);
}

} // namespace services
