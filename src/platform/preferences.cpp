/*
 * Keeps key-value preferences in an ordered JSON object, read once from the file in the
 * constructor. Getters return the fallback for a missing key or a value of the wrong type, and
 * setters change memory and mark it dirty. Flush writes the whole object when it is dirty, and the
 * destructor calls it a last time. An empty path makes a store that lives in memory alone.
 */
#include "platform/preferences.h"

#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "core/safe_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

struct Preferences::Values {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
};

Preferences::Preferences(std::string path) : path_(std::move(path)), values_(std::make_unique<Values>()) {
    auto text = core::ReadFile(path_);
    // A file that cannot be read, as on the first start, leaves an empty store without a warning.
    if (!text)
        return;
    // Text that does not parse and text whose top level is not an object, such as an array, both
    // end in the warning below.
    core::Json parsed;
    try {
        parsed = core::ReadJson(*text);
    } catch (const std::exception&) {
    }
    if (parsed.is_object())
        values_->json = std::move(parsed);
    else
        core::Log::Warning("Preferences in {} are damaged; starting from empty ones", path_);
}

Preferences::~Preferences() { Flush(); }

bool Preferences::HasKey(const std::string& key) const { return values_->json.contains(key); }

float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = values_->json.find(key);
    if (it == values_->json.end() || !it->is_number())
        return fallback;
    // A damaged file may hold any number; a float takes only what is in its range.
    const double value = it->get<double>();
    if (std::isnan(value))
        return fallback;
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_->json.find(key);
    // A number with a fraction part, even 3.0, gives the fallback. An integer out of range is
    // clamped, so 5000000000 reads as 2147483647.
    if (it == values_->json.end() || !it->is_number_integer())
        return fallback;
    return static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_->json.find(key);
    return it != values_->json.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void Preferences::SetFloat(const std::string& key, float value) {
    values_->json[key] = static_cast<double>(value);
    dirty_ = true;
}

void Preferences::SetInt(const std::string& key, int value) {
    values_->json[key] = value;
    dirty_ = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    values_->json[key] = value;
    dirty_ = true;
}

// The |= keeps an earlier unsaved change marked when the key was not there.
void Preferences::DeleteKey(const std::string& key) { dirty_ |= values_->json.erase(key) > 0; }

void Preferences::DeleteAll() {
    values_->json = nlohmann::ordered_json::object();
    dirty_ = true;
}

bool Preferences::Flush() {
    // Nothing to write counts as success, and so does a store without a path, however many changes
    // it holds.
    if (!dirty_ || path_.empty())
        return true;
    // Flush runs every frame: on a full disk a retry per frame would only fill the log.
    const int64_t now = core::Clock::Current().NowMs();
    if (now < retryAtMs_)
        return false;
    // On failure dirty_ stays set, so the first Flush after kRetryMs tries again with the values
    // of that moment; calls before then return false without touching the disk.
    if (!core::WriteFileSafely(path_, values_->json.dump())) {
        retryAtMs_ = now + kRetryMs;
        return false;
    }
    retryAtMs_ = 0;
    dirty_ = false;
    return true;
}

namespace {
std::shared_ptr<Preferences>& Installed() {
    // Starts as a store without a file, so Current has an object to return before the app installs
    // its own.
    static std::shared_ptr<Preferences> prefs = std::make_shared<Preferences>("");
    return prefs;
}
} // namespace

Preferences& Preferences::Current() { return *Installed(); }

void Preferences::Install(std::shared_ptr<Preferences> prefs) {
    // Null is replaced by an empty in-memory store, as Current dereferences the pointer unchecked.
    // References got from Current earlier may dangle once the old store is released.
    Installed() = prefs ? std::move(prefs) : std::make_shared<Preferences>("");
}

} // namespace platform
