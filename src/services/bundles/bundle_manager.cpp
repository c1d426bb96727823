/*
 * Downloads the manifest bundle and then the bundles it lists, checks each listed bundle against
 * its manifest hash, and keeps the opened ones in a registry by id. FetchBundleManifest has to
 * succeed first, because it sets the base address and the hashes that FetchBundle relies on.
 * FetchBundle takes a bundle from the disk cache when the stored bytes still match and otherwise
 * downloads it through Start; both ways end in LoadChecked. One download is tracked at a time in
 * download_, and Update reports its progress.
 */
#include "services/bundles/bundle_manager.h"

#include "core/log.h"
#include "core/safe_file.h"
#include "platform/http.h"

#include <filesystem>

namespace services {

// State of the running download. The manager's download_ holds it, while the HTTP callback has
// just a weak pointer, so dropping download_ abandons the download.
struct BundleManager::Download {
    std::shared_ptr<const platform::HttpRequest> request;
    Progress progress;
};

// The hash is part of the file name, so a new version gets a new path: folder "cache", id "shop"
// and hash "ab12" give "cache/shop-ab12".
std::string BundleCache::Path(const std::string& id, const std::string& hash) const {
    return folder_ + "/" + id + "-" + hash;
}

// An empty hash means the version is unknown, so it counts as not cached whatever files exist.
bool BundleCache::IsCached(const std::string& id, const std::string& hash) const {
    return !hash.empty() && core::FileExists(Path(id, hash));
}

std::optional<std::string> BundleCache::Read(const std::string& id, const std::string& hash) const {
    if (!IsCached(id, hash))
        return std::nullopt;
    return core::ReadFile(Path(id, hash));
}

void BundleCache::Store(const std::string& id, const std::string& hash, const std::string& bytes) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Older versions of the bundle are of no further use.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.path().filename().string().starts_with(id + "-"))
            std::filesystem::remove(entry.path(), ec);
    core::WriteFileSafely(Path(id, hash), bytes);
}

void BundleCache::Remove(const std::string& id, const std::string& hash) const {
    std::error_code ec;
    // The error_code overload does not throw, and a file that is already gone is not an error.
    std::filesystem::remove(Path(id, hash), ec);
}

BundleManager::BundleManager(std::string cacheFolder, double timeoutSeconds)
    : cache_(std::move(cacheFolder)), timeoutSeconds_(timeoutSeconds) {}

BundleManager::~BundleManager() = default;

// Makes the new download current before the request is issued, so the callback finds it in
// download_ whenever it comes. An earlier download still running loses its place and its callbacks
// are not called.
void BundleManager::Start(const std::string& url, std::function<void(const platform::HttpRequest&)> done,
                          Progress progress) {
    auto download = std::make_shared<Download>();
    download->progress = std::move(progress);
    download_ = download;
    std::weak_ptr<Download> weak = download;
    download->request = platform::Http::Current().Get(
        url, timeoutSeconds_, [this, weak, done = std::move(done)](const platform::HttpRequest& request) {
            // This test has to come before any use of the manager: once the manager is destroyed
            // the weak pointer no longer locks, and the callback returns without touching its
            // members.
            auto running = weak.lock();
            // A download that Clear abandoned answers no one.
            if (!running || running != download_)
                return;
            // Cleared before the callbacks run, so IsDownloading is already false in them and done
            // may start the next download. The local pointer keeps the progress callback alive
            // meanwhile.
            download_.reset();
            if (!request.Error().empty())
                core::Log::Error("{}", request.Error());
            // Progress ends with 1.0 and true after a failure too; only done tells whether the
            // request succeeded.
            if (running->progress)
                running->progress(1.0f, true);
            done(request);
        });
}

void BundleManager::Update() {
    // The request is null until Get has returned. A finished one is skipped because the callback
    // in Start sends the final report.
    if (download_ && download_->progress && download_->request && !download_->request->IsDone())
        download_->progress(download_->request->Progress(), false);
}

void BundleManager::FetchBundleManifest(const std::string& mainURL, const std::string& mainBundleID,
                                        Progress progress, Result result) {
    _mainBundleID = mainBundleID;
    _mainUrl = mainURL;
    // From here until the new manifest is read, IsManifestReady is false and FetchBundle rejects
    // content bundles as not listed.
    manifest_.reset();
    AddBundle(MANIFEST, mainURL + mainBundleID, true);
    // The parts are joined without a separator, so mainURL must bring its own: "base/" and "main"
    // give "base/main".
    const std::string url = mainURL + mainBundleID;
    core::Log::Info("<color=purple>[Fetching Bundle Manifest]</color> url: {}", url);
    Start(
        url,
        [this, url, result = std::move(result)](const platform::HttpRequest& request) {
            std::string error = request.Error();
            std::shared_ptr<ContentBundle> bundle;
            // Either the request or Open fills error, so the single failure branch below can
            // report both.
            if (error.empty())
                bundle = ContentBundle::Open(MANIFEST, request.Body(), &error);
            if (!bundle) {
                core::Log::Warning("<color=red>Cannot fetch Manifest Bundle</color>:\n{}", url);
                result("Cannot fetch the bundle manifest from " + url + ": " + error);
                return;
            }
            _bundleInfos[MANIFEST].bundle = bundle;
            core::Log::Info("[BundleManager] Load AssetBundleManifest");
            manifest_ = BundleManifest::FromBundle(*bundle);
            core::Log::Info("<color=teal>[Fetch Manifest DONE!]</color>");
            result("");
        },
        std::move(progress));
}

// Ends in one of three ways: an unlisted id is refused, a cached copy that matches is loaded at
// once, and anything else is downloaded. In the first two, result runs before this method returns.
void BundleManager::FetchBundle(const std::string& id, Progress progress, Result result) {
    if (!_bundleInfos.count(id))
        AddBundle(id, _mainUrl + id, false);
    BundleInfo& info = _bundleInfos[id];
    const bool listed = id == MANIFEST || (manifest_ && manifest_->Lists(id));
    // Taken afresh on each call, so an entry registered under an older manifest gets the current
    // hash.
    if (id != MANIFEST && manifest_)
        info.hash = manifest_->GetAssetBundleHash(id);
    const bool cached = cache_.IsCached(id, info.hash);
    core::Log::Info("<color=purple>[Fetching Bundle {}]</color> \nurl: {}\nWith hash: {}\nIsCached: {}", id,
                    info.url, info.hash, cached ? "True" : "False");
    if (!listed) {
        // Without the manifest's hash the bytes cannot be checked, so the bundle is never used.
        std::string all;
        if (manifest_)
            for (const auto& name : manifest_->GetAllAssetBundles())
                all += name + "\n";
        core::Log::Error("Asset bundle not found in manifest: {}     All bundles: \n{}", id, all);
        if (progress)
            progress(1.0f, true);
        result("The bundle " + id + " is not listed in the manifest.");
        return;
    }
    if (cached) {
        // The file name only claims the hash, so the bytes are hashed here as well. A mismatch at
        // this point leads to a new download, whereas in LoadChecked it would end the fetch with
        // an error.
        if (auto bytes = cache_.Read(id, info.hash); bytes && BundleHash(*bytes) == info.hash) {
            if (progress)
                progress(1.0f, true);
            LoadChecked(id, *bytes, true, result);
            return;
        }
        core::Log::Warning("The cached copy of bundle {} is damaged; fetching it again", id);
        cache_.Remove(id, info.hash);
    }
    const std::string url = info.url;
    Start(
        url,
        [this, id, url, result = std::move(result)](const platform::HttpRequest& request) {
            if (!request.Error().empty()) {
                core::Log::Warning("<color=red>Cannot fetch Asset Bundle [ {} ] from</color>:\n{}", id, url);
                result("Cannot download the bundle " + id + ": " + request.Error());
                return;
            }
            LoadChecked(id, request.Body(), false, result);
        },
        std::move(progress));
}

// Needs info.hash to be set already, as FetchBundle does. The hash is compared before the archive
// is opened, and the bytes are cached only after it has opened. A wrong hash leaves a previously
// loaded bundle in the registry; a failed open replaces it with null.
void BundleManager::LoadChecked(const std::string& id, const std::string& bytes, bool fromCache,
                                const Result& result) {
    BundleInfo& info = _bundleInfos[id];
    const std::string hash = BundleHash(bytes);
    if (hash != info.hash) {
        core::Log::Warning("<color=red>Cannot fetch Asset Bundle [ {} ] from</color>:\n{}", id, info.url);
        result("The bundle " + id + " is damaged: its hash " + hash + " is not the manifest's " + info.hash +
               ".");
        return;
    }
    std::string error;
    info.bundle = ContentBundle::Open(id, bytes, &error);
    if (!info.bundle) {
        core::Log::Warning("<color=red>Cannot fetch Asset Bundle [ {} ] from</color>:\n{}", id, info.url);
        result(error);
        return;
    }
    // Bytes that came from the cache are already on disk under this hash.
    if (!fromCache)
        cache_.Store(id, hash, bytes);
    core::Log::Info("<color=blue>[Fetching Bundle {}] DONE</color>", id);
    result("");
}

// Empties the registry but leaves the cache files on disk. Bundles already handed out live on
// while their holders keep the shared pointer. An abandoned download calls neither its progress
// nor its result.
void BundleManager::Clear() {
    for (auto& [id, info] : _bundleInfos) {
        if (info.bundle) {
            core::Log::Info("[BundleManager] Unload {}", id);
            info.bundle.reset();
        }
    }
    _bundleInfos.clear();
    manifest_.reset();
    download_.reset();
}

// Null covers both an unknown id and one that is registered but not loaded.
std::shared_ptr<ContentBundle> BundleManager::GetAssetBundle(const std::string& id) const {
    auto found = _bundleInfos.find(id);
    return found == _bundleInfos.end() ? nullptr : found->second.bundle;
}

// The pointer stays valid while other ids are added, but not after Clear or an AddBundle that
// replaces this id.
const BundleManager::BundleInfo* BundleManager::GetInfo(const std::string& id) const {
    auto found = _bundleInfos.find(id);
    return found == _bundleInfos.end() ? nullptr : &found->second;
}

void BundleManager::AddBundle(const std::string& id, const std::string& url, bool replace) {
    if (replace)
        _bundleInfos.erase(id);
    // emplace leaves an existing entry alone, so without replace a second call for the same id
    // changes neither its url nor its bundle.
    _bundleInfos.emplace(id, BundleInfo{"", url, id, nullptr});
}

} // namespace services
