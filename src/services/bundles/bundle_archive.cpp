/*
 * Reads and writes bundles as zip archives held wholly in memory, using libzip, and turns one
 * entry of the manifest bundle into a map from bundle id to hash. Open takes over the bytes and
 * keeps them beside the libzip handle that Names and Read query. Write goes the other way, from
 * entries to archive bytes. FromBundle parses the JSON shape that Text produces.
 */
#include "services/bundles/bundle_archive.h"

#include "core/json.h"
#include "core/log.h"

#include <nlohmann/json.hpp>
#include <xxhash.h>
#include <zip.h>

#include <cstdio>
#include <stdexcept>

namespace services {

std::string BundleHash(const std::string& bytes) {
    XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
    char text[33];
    // Padding each half to 16 digits fixes the length at 32: a high half of 0x2f prints as
    // fourteen zeros and 2f. The 33rd char is for the terminating null.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
                  static_cast<unsigned long long>(hash.low64));
    return text;
}

struct ContentBundle::Impl {
    zip_t* archive = nullptr;
    ~Impl() {
        if (archive)
            zip_discard(archive);
    }
};

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
ContentBundle::~ContentBundle() = default;

std::shared_ptr<ContentBundle> ContentBundle::Open(std::string id, std::string bytes, std::string* error) {
    std::shared_ptr<ContentBundle> bundle(new ContentBundle());
    bundle->id_ = std::move(id);
    bundle->bytes_ = std::move(bytes);
    bundle->impl_ = std::make_unique<Impl>();
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 leaves ownership with the bundle: libzip reads bytes_ in place, so the string must
    // stay unchanged while the archive is open. impl_ is declared after bytes_ and is therefore
    // destroyed before it.
    zip_source_t* source = zip_source_buffer_create(bundle->bytes_.data(), bundle->bytes_.size(), 0, &zerr);
    if (source)
        bundle->impl_->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!bundle->impl_->archive) {
        if (error)
            *error = "bundle " + bundle->id_ + " is not a readable archive: " + zip_error_strerror(&zerr);
        // A failed open leaves the source with the caller, while a successful one hands it to the
        // archive.
        if (source)
            zip_source_free(source);
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    return bundle;
}

std::vector<std::string> ContentBundle::Names() const {
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(impl_->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(impl_->archive, static_cast<zip_uint64_t>(i), 0))
            names.emplace_back(name);
    return names;
}

std::optional<std::string> ContentBundle::Read(const std::string& name) const {
    zip_stat_t stat;
    if (zip_stat(impl_->archive, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    zip_file_t* file = zip_fopen(impl_->archive, name.c_str(), 0);
    if (!file)
        return std::nullopt;
    std::string data(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    // A short read counts as failure. An entry of size 0 reads 0 bytes and comes back as an empty
    // string, which differs from nullopt.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        return std::nullopt;
    return data;
}

std::string ContentBundle::Write(const Entries& entries) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!target)
        throw std::runtime_error("cannot make an archive buffer");
    // zip_close gives up the archive's reference to the target, and this extra one keeps the
    // buffer alive to be read back afterwards.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zerr);
    if (!archive) {
        zip_source_free(target);
        throw std::runtime_error(std::string("cannot make an archive: ") + zip_error_strerror(&zerr));
    }
    for (const auto& [name, data] : entries) {
        // The data is not copied here; zip_close reads it, so the entries must stay unchanged
        // until then.
        zip_source_t* entry = zip_source_buffer(archive, data.data(), data.size(), 0);
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry: {"a","1"} then
        // {"a","2"} leaves one entry "a" holding "2".
        if (!entry || zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(entry);
            zip_discard(archive);
            zip_source_free(target);
            throw std::runtime_error("cannot add " + name + " to an archive");
        }
    }
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(target);
        throw std::runtime_error("cannot finish an archive");
    }
    std::string bytes;
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(zip_source_tell(target)));
        zip_source_seek(target, 0, SEEK_SET);
        zip_source_read(target, bytes.data(), bytes.size());
        zip_source_close(target);
    }
    zip_source_free(target);
    return bytes;
}

std::optional<BundleManifest> BundleManifest::FromBundle(const ContentBundle& bundle) {
    auto text = bundle.Read(kEntry);
    if (!text)
        return std::nullopt;
    // A missing "bundles" key or a hash that is not a string throws, so one bad value rejects the
    // whole manifest instead of leaving a partial list.
    try {
        core::Json list = core::ReadJson(*text);
        BundleManifest manifest;
        for (const auto& [id, hash] : list.at("bundles").items())
            manifest.hashes_[id] = hash.get<std::string>();
        return manifest;
    } catch (const std::exception& e) {
        core::Log::Error("Bundle manifest unreadable: {}", e.what());
        return std::nullopt;
    }
}

std::string BundleManifest::Text(const std::map<std::string, std::string>& hashes) {
    // Starting from an object keeps an empty map an object in the text. The map {shop: ab12} gives
    // {"bundles":{"shop":"ab12"}}.
    core::Json bundles = core::Json::object();
    for (const auto& [id, hash] : hashes)
        bundles[id] = hash;
    return core::WriteJson(core::Json{{"bundles", bundles}});
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> ids;
    for (const auto& [id, hash] : hashes_)
        ids.push_back(id);
    return ids;
}

// An id that is not listed gives an empty string, which BundleCache::IsCached treats as not
// cached.
std::string BundleManifest::GetAssetBundleHash(const std::string& id) const {
    auto found = hashes_.find(id);
    return found == hashes_.end() ? std::string{} : found->second;
}

} // namespace services
