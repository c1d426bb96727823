/*
 * Decides whether a tablet-size banner fits, asking the Android plug-in for the width in dp and
 * passing on pixels and dpi for when it gives none.
 */
#include "services/screen_utils.h"

#include "platform/device.h"
#include "services/ads/tads_bridge.h"
#include "services/android_bridge.h"

#include <exception>
#include <optional>
#include <variant>

namespace ScreenUtils {

int32_t GetScreenDpWidth() {
    using services::AndroidBridge;
    const services::AndroidValue answer =
        AndroidBridge::CallStatic(kPluginClass, "screenWidthDp", {AndroidBridge::CurrentActivity()});
    if (const auto* dp = std::get_if<int32_t>(&answer))
        return *dp;
    throw services::AndroidError("screenWidthDp gave no integer");
}

bool CanFitTabletBanner() {
    const int width = platform::Device::ScreenWidth();
    const int height = platform::Device::ScreenHeight();
    const float dpi = platform::Device::Dpi();
    // Stays empty when the plug-in call throws, which tells the four-argument overload to judge by
    // pixels and dpi instead.
    std::optional<int> dpWidth;
    try {
        dpWidth = GetScreenDpWidth();
    } catch (const std::exception&) {
        WYLogger::vAds("banner height ex. fallback calc");
    }
    return CanFitTabletBanner(dpWidth, width, height, dpi);
}

} // namespace ScreenUtils
