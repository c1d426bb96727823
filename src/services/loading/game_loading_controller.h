#pragma once

#include "core/signal.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/singleton.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

namespace services {

class AssetsLoader;
class AssetsPreloaderView;
class GameClasses;

/// What the loading screen needs from the game around it: the content loader and the location loader's
/// steps for the first location, which the screen loads itself.
class LoadingHost {
public:
    virtual ~LoadingHost() = default;
    virtual AssetsLoader* Assets() = 0;
    virtual void SetStateLoading(const std::string& scene) = 0;
    virtual void SetStateLoaded(const std::string& scene) = 0;
    /// Sets the location and tells the main scene's components it has arrived.
    virtual void InitGameClasses() = 0;

    static LoadingHost* Current();
    static void Install(LoadingHost* host);
};

/// The loading screen of the splash scene: fetches the further locations when they are needed, waits for the
/// start-up, loads the main scene and the first location, then fades itself out and unloads the splash scene.
class GameLoadingController final : public engine::Singleton<GameLoadingController> {
public:
    static inline const std::string kFallbackScene = "Level_MegaMall";

    void Describe(engine::Fields& fields) override;

    /// The main controller's request for the current location's scene.
    void LoadSceneImmediately(const std::string& scene);
    /// The play button's retry after a failed fetch.
    void StartFetch();

protected:
    void Wake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AssetsPreloaderView* Preloader() const;
    void OnAllAssetsFetched();
    void OnAssetsFetchFailed(const std::string& message);
    engine::Routine Loading();
    void LocationArrived(const std::string& scene);
    void OnGameReady();
    void OnScreenTap();
    engine::Routine StartLocation();
    void SetPlayAction(std::function<void()> action);

    engine::Ref<engine::Button> btnPlay_;
    engine::Ref<engine::Object> mainPreloader_;
    /// The splash screen's own picture, and the drawn one that stands in for it while the main scene settles.
    engine::Ref<engine::Object> scenery_;
    engine::Ref<engine::Object> curtain_;
    /// Says that a tap on the screen tries a failed download again.
    engine::Ref<engine::Object> retryHint_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    GameClasses* classes_ = nullptr;
    core::Subscription fetched_;
    core::Subscription failed_;
    core::Subscription playAction_;
    core::Subscription locationLoad_;
    bool finishing_ = false;
};

} // namespace services
