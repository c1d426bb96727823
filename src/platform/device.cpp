/*
 * Answers questions about the device from several sources: the environment for the locale, uname
 * for the system, SDL for the browser and screen saver, and the preferences for the identifiers.
 * Screen size and density are held in a shared static that SetScreen replaces; until then its
 * defaults are reported. The identifiers depend on which preferences are installed when they are
 * asked for.
 */
#include "platform/device.h"

#include "core/log.h"
#include "core/random.h"
#include "platform/preferences.h"

#include <SDL.h>
#include <cstdlib>
#include <fmt/format.h>
#include <sys/utsname.h>

#ifndef MARROWBY_VERSION
#define MARROWBY_VERSION "0.1.0"
#endif

namespace platform {
namespace {

struct Screen {
    int width = 540;
    int height = 1110;
    float dpi = 160.0f;
};

Screen& CurrentScreen() {
    static Screen screen;
    return screen;
}

std::string RandomIdentifier() {
    // Version-4 style identifier; drawn from the game's random source so a seeded run repeats.
    auto& engine = core::Random::Engine();
    // The two draws happen in this order, which a seeded run relies on. From a come the top 32
    // bits, the next 16 and the lowest 12, after a fixed 4 for the version. From b come 14 bits
    // under the variant mark, so 0xffff becomes 0x3fff | 0x8000 = 0xbfff, and the low 48 bits.
    uint64_t a = engine(), b = engine();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", static_cast<uint32_t>(a >> 32),
                       static_cast<uint32_t>((a >> 16) & 0xffff), static_cast<uint32_t>(a & 0xfff),
                       static_cast<uint32_t>(0x8000 | ((b >> 48) & 0x3fff)), b & 0xffffffffffffULL);
}

// The first call for a key draws an identifier and stores it; later calls read it back. SetString
// changes the values in memory, so the identifier outlasts the run only once file-backed
// preferences are flushed.
std::string StoredIdentifier(const char* key) {
    auto& prefs = Preferences::Current();
    auto id = prefs.GetString(key);
    if (id.empty()) {
        id = RandomIdentifier();
        prefs.SetString(key, id);
    }
    return id;
}

} // namespace

std::string Device::UniqueIdentifier() { return StoredIdentifier("device_identifier"); }

std::string Device::AdvertisingIdentifier() { return StoredIdentifier("advertising_identifier"); }

std::string Device::Locale() {
    // The variables are tried from the strongest to the weakest, and the first usable one wins.
    // The value "en_GB.UTF-8" loses its encoding and becomes "en-GB".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v || std::string_view(v) == "C" || std::string_view(v) == "POSIX")
            continue;
        std::string s(v);
        // Without a dot, find returns npos and substr keeps the whole string.
        s = s.substr(0, s.find('.'));
        for (auto& c : s)
            if (c == '_')
                c = '-';
        return s;
    }
    return "en-US";
}

std::string Device::AppVersion() { return MARROWBY_VERSION; }

std::string Device::BuildCode() { return "1"; }

std::string Device::PackageIdentifier() { return "games.marrowby"; }

std::string Device::OperatingSystem() { return "Linux"; }

std::string Device::OperatingSystemVersion() {
    utsname u{};
    // On Linux the release is that of the kernel, not of the distribution.
    return ::uname(&u) == 0 ? std::string(u.release) : std::string("unknown");
}

std::string Device::Model() {
    utsname u{};
    return ::uname(&u) == 0 ? std::string(u.machine) : std::string("unknown");
}

int Device::ScreenWidth() { return CurrentScreen().width; }

int Device::ScreenHeight() { return CurrentScreen().height; }

SafeArea Device::GetSafeArea() {
    auto& s = CurrentScreen();
    // No margins are taken off: the safe area is the whole screen.
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Device::Dpi() { return CurrentScreen().dpi; }

void Device::SetScreen(int width, int height, float dpi) { CurrentScreen() = {width, height, dpi}; }

bool IsWebAddress(const std::string& url) {
    auto lower = url.substr(0, 8);
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (lower.starts_with("http://") && url.size() > 7) ||
           (lower.starts_with("https://") && url.size() > 8);
}

bool Device::OpenUrl(const std::string& url) {
    // The check comes first because SDL_OpenURL would also take other kinds of address.
    if (!IsWebAddress(url)) {
        core::Log::Warning("Refusing to open an address that is not http or https: {}", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        core::Log::Warning("Cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void Device::KeepScreenAwake(bool awake) {
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace platform
