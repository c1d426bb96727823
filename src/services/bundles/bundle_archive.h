#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

/// The 128-bit content hash of a bundle's bytes, as 32 lower-case hexadecimal digits.
std::string BundleHash(const std::string& bytes);

/// An archive of named entries, read in memory from its bytes; nothing is unpacked to files.
class ContentBundle {
public:
    /// Opens the bytes as an archive; nothing when they are none.
    static std::shared_ptr<ContentBundle> Open(std::string id, std::string bytes,
                                               std::string* error = nullptr);
    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    const std::string& Id() const { return id_; }
    std::vector<std::string> Names() const;
    /// The bytes of one entry, or nothing when the archive has no such entry.
    std::optional<std::string> Read(const std::string& name) const;

    using Entries = std::vector<std::pair<std::string, std::string>>;
    /// The bytes of a new archive holding the entries in order.
    static std::string Write(const Entries& entries);

private:
    ContentBundle() = default;
    struct Impl;
    std::string id_;
    std::string bytes_;
    std::unique_ptr<Impl> impl_;
};

/// The manifest bundle's list of content bundles and their hashes.
class BundleManifest {
public:
    /// The entry of the manifest bundle that holds the list.
    static inline const std::string kEntry = "AssetBundleManifest";

    static std::optional<BundleManifest> FromBundle(const ContentBundle& bundle);
    /// The entry text for bundles named with their hashes.
    static std::string Text(const std::map<std::string, std::string>& hashes);

    std::vector<std::string> GetAllAssetBundles() const;
    bool Lists(const std::string& id) const { return hashes_.count(id) > 0; }
    std::string GetAssetBundleHash(const std::string& id) const;

private:
    std::map<std::string, std::string> hashes_;
};

} // namespace services
