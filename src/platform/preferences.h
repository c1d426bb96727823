#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

/// Small stored values under text keys (volumes, last ad configuration...), kept in one file of the data
/// folder. Changes are written back by Flush, which the app calls once a frame and at every pause; a damaged
/// or missing file reads as empty.
class Preferences {
public:
    explicit Preferences(std::string path);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool HasKey(const std::string& key) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;

    void SetFloat(const std::string& key, float value);
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the file when something changed since the last write; returns false when the write failed.
    /// After a failure the next attempt waits a second, so that a full disk is not tried every frame.
    bool Flush();

    /// The preferences of the running game; tests install their own.
    static Preferences& Current();
    static void Install(std::shared_ptr<Preferences> prefs);

private:
    struct Values;
    std::string path_;
    std::unique_ptr<Values> values_;
    bool dirty_ = false;
    static constexpr int64_t kRetryMs = 1000;
    int64_t retryAtMs_ = 0;
};

} // namespace platform
