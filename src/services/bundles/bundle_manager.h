#pragma once

#include "services/bundles/bundle_archive.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class HttpRequest;
}

namespace services {

/// The version cache: a fetched bundle's bytes kept under its id and hash in the data folder.
class BundleCache {
public:
    explicit BundleCache(std::string folder) : folder_(std::move(folder)) {}
    bool IsCached(const std::string& id, const std::string& hash) const;
    std::optional<std::string> Read(const std::string& id, const std::string& hash) const;
    void Store(const std::string& id, const std::string& hash, const std::string& bytes) const;
    void Remove(const std::string& id, const std::string& hash) const;

private:
    std::string Path(const std::string& id, const std::string& hash) const;
    std::string folder_;
};

/// Fetches the manifest bundle and the content bundles it lists, and keeps a registry of them.
class BundleManager {
public:
    static inline const std::string MANIFEST = "AssetBundleManifest";

    struct BundleInfo {
        std::string hash;
        std::string url;
        std::string id;
        std::shared_ptr<ContentBundle> bundle;
    };
    using Progress = std::function<void(float progress, bool done)>;
    using Result = std::function<void(const std::string& error)>;

    /// `cacheFolder` holds the version cache; `timeoutSeconds` 0 lets a download run while it makes progress.
    explicit BundleManager(std::string cacheFolder, double timeoutSeconds = 0);
    ~BundleManager();

    void FetchBundleManifest(const std::string& mainURL, const std::string& mainBundleID, Progress progress,
                             Result result);
    void FetchBundle(const std::string& id, Progress progress, Result result);
    /// Reports the running download's progress; call once a frame.
    void Update();

    void Clear();
    bool IsManifestReady() const { return manifest_.has_value(); }
    std::shared_ptr<ContentBundle> GetAssetBundle(const std::string& id) const;
    const BundleInfo* GetInfo(const std::string& id) const;
    void AddBundle(const std::string& id, const std::string& url, bool replace);
    bool IsDownloading() const { return static_cast<bool>(download_); }

private:
    struct Download;
    void Start(const std::string& url, std::function<void(const platform::HttpRequest&)> done,
               Progress progress);
    void LoadChecked(const std::string& id, const std::string& bytes, bool fromCache, const Result& result);

    std::map<std::string, BundleInfo> _bundleInfos;
    std::optional<BundleManifest> manifest_;
    std::string _mainUrl;
    std::string _mainBundleID;
    BundleCache cache_;
    double timeoutSeconds_;
    std::shared_ptr<Download> download_;
};

} // namespace services
