#include "platform/preferences.h"

#include "core/log.h"
#include "core/safe_file.h"

#include <nlohmann/json.hpp>

namespace platform {

struct Preferences::Values {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
};

Preferences::Preferences(std::string path) : path_(std::move(path)), values_(std::make_unique<Values>()) {
    auto text = core::ReadFile(path_);
    if (!text)
        return;
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (parsed.is_object())
        values_->json = std::move(parsed);
    else
        core::Log::Warning("Preferences in {} are damaged; starting from empty ones", path_);
}

Preferences::~Preferences() { Flush(); }

bool Preferences::HasKey(const std::string& key) const { return values_->json.contains(key); }

float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = values_->json.find(key);
    return it != values_->json.end() && it->is_number() ? it->get<float>() : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_->json.find(key);
    return it != values_->json.end() && it->is_number_integer() ? it->get<int>() : fallback;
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

void Preferences::DeleteKey(const std::string& key) { dirty_ |= values_->json.erase(key) > 0; }

void Preferences::DeleteAll() {
    values_->json = nlohmann::ordered_json::object();
    dirty_ = true;
}

bool Preferences::Flush() {
    if (!dirty_ || path_.empty())
        return true;
    if (!core::WriteFileSafely(path_, values_->json.dump()))
        return false;
    dirty_ = false;
    return true;
}

namespace {
std::shared_ptr<Preferences>& Installed() {
    static std::shared_ptr<Preferences> prefs = std::make_shared<Preferences>("");
    return prefs;
}
} // namespace

Preferences& Preferences::Current() { return *Installed(); }

void Preferences::Install(std::shared_ptr<Preferences> prefs) {
    Installed() = prefs ? std::move(prefs) : std::make_shared<Preferences>("");
}

} // namespace platform
