/*
 * Fetches a manifest and then the content bundle through a BundleManager, and keeps the bundle in
 * a process-wide pointer so that later loaders find it there. LoadAndDownload starts the chain of
 * Download, OnManifest and OnBundle, which ends by raising either allLoaded_ or loadFailed_. The
 * manager advances from Update, so that has to be called every frame. The overlay belongs to the
 * scene, may be missing, and is therefore looked up again and again.
 */
#include "services/bundles/assets_loader.h"

#include "core/log.h"
#include "platform/device.h"
#include "services/bundles/bundle_manager.h"

namespace services {
namespace {

// The bundle stays loaded for the rest of the process once fetched.
std::shared_ptr<ContentBundle> g_loaded;
AssetsLoader* g_current = nullptr;

} // namespace

std::string AssetsLoader::DefaultServer() { return std::string("file://") + MARROWBY_BUNDLE_DIR; }

AssetsLoader::AssetsLoader(Settings settings) : settings_(std::move(settings)) {
    // The newest loader takes the slot even from a live one; the destructor clears it only while
    // it is still its own.
    g_current = this;
    if (auto* preloader = FindPreloader())
        preloader->Hide();
}

AssetsLoader::~AssetsLoader() {
    if (g_current == this)
        g_current = nullptr;
}

AssetsLoader* AssetsLoader::Current() { return g_current; }

std::shared_ptr<ContentBundle> AssetsLoader::LoadedBundle() { return g_loaded; }
bool AssetsLoader::IsLoaded() { return g_loaded != nullptr; }
// Drops this reference only; the bundle lives on while anyone else holds it.
void AssetsLoader::ResetLoaded() { g_loaded.reset(); }

AssetsPreloaderView* AssetsLoader::FindPreloader() {
    preloader_ = settings_.findPreloader ? settings_.findPreloader() : nullptr;
    if (!preloader_)
        core::Log::Error("Assets Loader: can't find Preloader!");
    return preloader_;
}

void AssetsLoader::LoadAndDownload(bool withDarkness) {
    auto unlocked = [this](const char* location) {
        // Without a callback each location counts as locked, and nothing is downloaded.
        return settings_.isLocationUnlocked && settings_.isLocationUnlocked(location);
    };
    // One unlocked location is enough to need the bundle. When there is nothing to fetch, the
    // signal is raised inside this call, so listeners must be connected beforehand.
    if ((!unlocked("trader") && !unlocked("apocalypse")) || IsLoaded()) {
        allLoaded_.Raise();
        return;
    }
    if (auto* preloader = FindPreloader())
        preloader->Show(withDarkness);
    Download();
}

void AssetsLoader::HidePreloader() {
    if (auto* preloader = FindPreloader())
        preloader->Hide();
}

void AssetsLoader::Download() {
    core::Log::Info("LOAD AND DOWNLOAD");
    // Every way out of the download has to release this again: OnBundle does so on success,
    // EndDownload on failure.
    platform::Device::KeepScreenAwake(true);
    progressValue_ = 0;
    isDownloading_ = true;
    progressMessage_ = "Fetching Manifest";
    if (preloader_)
        preloader_->ShowMessage(progressMessage_);
    if (!bundleManager_)
        bundleManager_ = std::make_unique<BundleManager>(settings_.cacheFolder, settings_.timeoutSeconds);
    bundleManager_->Clear();
    bundleManager_->FetchBundleManifest(
        RootUrl(), kManifestBundle, [this](float progress, bool) { progressValue_ = progress; },
        [this](const std::string& error) { OnManifest(error); });
}

void AssetsLoader::OnManifest(const std::string& error) {
    core::Log::Info("Manifest Downloaded");
    // A manifest that is not ready fails even without an error text; loadFailed_ then carries an
    // empty string.
    if (!bundleManager_->IsManifestReady() || !error.empty()) {
        progressValue_ = 0;
        EndDownload();
        loadFailed_.Raise(error);
        return;
    }
    // The manifest and the bundle each count from 0, so the progress bar runs twice.
    progressValue_ = 0;
    progressMessage_ = "Fetching Bundle: " + kContentBundle;
    isDownloading_ = true;
    if (preloader_)
        preloader_->ShowMessage(progressMessage_);
    bundleManager_->FetchBundle(
        kContentBundle, [this](float progress, bool) { progressValue_ = progress; },
        [this](const std::string& error) { OnBundle(error); });
}

void AssetsLoader::OnBundle(const std::string& error) {
    auto bundle = bundleManager_->GetAssetBundle(kContentBundle);
    if (bundle && error.empty()) {
        platform::Device::KeepScreenAwake(false);
        // The bundle is stored and the flag cleared before the signal, so a listener already finds
        // IsLoaded true.
        g_loaded = bundle;
        isDownloading_ = false;
        HidePreloader();
        core::Log::Info("ALL ASSETS LOADED");
        allLoaded_.Raise();
        return;
    }
    core::Log::Warning("Cannot fetch asset bundle: {}! \nPress to try again!", kContentBundle);
    // Comes before the signal, so that a listener can start a retry without its new state being
    // cleared afterwards.
    EndDownload();
    loadFailed_.Raise(error);
}

void AssetsLoader::EndDownload() {
    isDownloading_ = false;
    platform::Device::KeepScreenAwake(false);
}

void AssetsLoader::Update() {
    // Runs first because its callbacks may finish the download; the check below then leaves the
    // hidden overlay alone.
    if (bundleManager_)
        bundleManager_->Update();
    if (!isDownloading_)
        return;
    // The overlay may have gone with its scene; the download goes on without it.
    preloader_ = settings_.findPreloader ? settings_.findPreloader() : nullptr;
    // The lookup above bypasses FindPreloader, which would log an error on every frame without an
    // overlay.
    if (preloader_) {
        preloader_->SetProgress(progressValue_);
        preloader_->ShowMessage(progressMessage_);
    }
}

} // namespace services
