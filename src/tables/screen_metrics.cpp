#include "tables/screen_metrics.h"

#include "core/log.h"

#include <algorithm>
#include <cmath>

namespace ScreenUtils {
namespace {

constexpr int kTabletBannerDp = 728;
constexpr double kTabletDiagonalInches = 7.8;
constexpr float kLeastDpi = 160.0f;

} // namespace

double DiagonalInches(int widthPixels, int heightPixels, float dpi) {
    const double density = std::max(kLeastDpi, dpi);
    return std::hypot(widthPixels / density, heightPixels / density);
}

bool CanFitTabletBanner(std::optional<int> dpWidth, int widthPixels, int heightPixels, float dpi) {
    if (dpWidth)
        return *dpWidth >= kTabletBannerDp;
    core::Log::Debug("[ADS] banner height ex. fallback calc");
    return DiagonalInches(widthPixels, heightPixels, dpi) > kTabletDiagonalInches;
}

} // namespace ScreenUtils
