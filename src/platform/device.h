#pragma once

#include <string>

namespace platform {

/// What the game asks of the device it runs on.
struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;
};

class Device {
public:
    /// A random identifier made at the first start and kept in the preferences, so it is stable per
    /// installation and says nothing about the machine.
    static std::string UniqueIdentifier();
    /// A separate random identifier that stands in for the advertising identifier.
    static std::string AdvertisingIdentifier();
    /// The player's language and region, such as "en-GB", from the environment.
    static std::string Locale();
    static std::string AppVersion();
    static std::string BuildCode();
    static std::string PackageIdentifier();
    static std::string OperatingSystem();
    static std::string OperatingSystemVersion();
    static std::string Model();

    static int ScreenWidth();
    static int ScreenHeight();
    static SafeArea GetSafeArea();
    static float Dpi();
    static void SetScreen(int width, int height, float dpi);

    /// Opens an http or https address in the user's browser; anything else is refused and logged.
    static bool OpenUrl(const std::string& url);
    /// Stops the screen saver while the game runs.
    static void KeepScreenAwake(bool awake);
};

/// True for addresses the game may hand to the browser.
bool IsWebAddress(const std::string& url);

} // namespace platform
