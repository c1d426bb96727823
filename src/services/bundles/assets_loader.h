#pragma once

#include "core/signal.h"
#include "tables/constants.h"

#include <functional>
#include <memory>
#include <string>

namespace services {

class BundleManager;
class ContentBundle;

/// The progress overlay of a bundle download, as the interface draws it.
class AssetsPreloaderView {
public:
    virtual ~AssetsPreloaderView() = default;
    virtual void Show(bool withDarkness) = 0;
    virtual void ShowMessage(const std::string& message) = 0;
    virtual void SetProgress(float value) = 0;
    virtual void Hide() = 0;
    /// The loading screen's extra steps on the same view.
    virtual void HideProgressBar() {}
    virtual void SetTextFadeWaiting() {}
    virtual void SetTextFadeReady() {}
};

/// Makes sure the bundle of the further locations is loaded before one of their scenes is needed.
class AssetsLoader {
public:
    static inline const std::string kContentBundle = "addlocations";
    static inline const std::string kManifestBundle = "Android";
    static inline const std::string kRootPath = Constants::ASSET_PATH;

    struct Settings {
        /// The download server's address; the root is this followed by the release path.
        std::string server;
        std::string cacheFolder;
        double timeoutSeconds = 0;
        /// Whether a location is unlocked in the playthrough.
        std::function<bool(const std::string& location)> isLocationUnlocked;
        /// The overlay tagged "AssetsPreloader", or nothing when the scene has none.
        std::function<AssetsPreloaderView*()> findPreloader;
    };

    /// The bundle folder that the build makes, as a file address: where bundles come from by default.
    static std::string DefaultServer();

    explicit AssetsLoader(Settings settings);
    ~AssetsLoader();

    void LoadAndDownload(bool withDarkness);
    void HidePreloader();
    /// The frame step: moves the download on and draws its progress.
    void Update();

    core::Signal<>& OnAllAssetsLoadedEvent() { return allLoaded_; }
    core::Signal<const std::string&>& OnAssetLoadFailedEvent() { return loadFailed_; }
    bool IsDownloading() const { return isDownloading_; }
    float ProgressValue() const { return progressValue_; }
    const std::string& ProgressMessage() const { return progressMessage_; }
    std::string RootUrl() const { return Constants::assetURL(settings_.server); }
    BundleManager* Manager() const { return bundleManager_.get(); }

    /// The loader the game runs, found by whoever needs the further locations; nullptr while there is none.
    static AssetsLoader* Current();

    /// The content bundle, once loaded in this process.
    static std::shared_ptr<ContentBundle> LoadedBundle();
    static bool IsLoaded();
    /// Forgets the bundle loaded in this process (between tests).
    static void ResetLoaded();

private:
    AssetsPreloaderView* FindPreloader();
    void Download();
    void OnManifest(const std::string& error);
    void OnBundle(const std::string& error);
    void EndDownload();

    Settings settings_;
    std::unique_ptr<BundleManager> bundleManager_;
    AssetsPreloaderView* preloader_ = nullptr;
    core::Signal<> allLoaded_;
    core::Signal<const std::string&> loadFailed_;
    bool isDownloading_ = false;
    float progressValue_ = 0;
    std::string progressMessage_;
};

} // namespace services
