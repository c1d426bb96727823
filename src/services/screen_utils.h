#pragma once

#include "tables/screen_metrics.h"

#include <cstdint>

namespace ScreenUtils {

/// The screen-metrics plug-in's class on the bridge.
inline constexpr const char* kPluginClass = "wyx.nutils.ScreenUtils";

/// The screen's width in density-independent pixels, as the plug-in measures it; the bridge's errors
/// reach the caller.
int32_t GetScreenDpWidth();
/// True when a tablet-size banner fits: 728 dp or more, or, when the plug-in cannot tell, a diagonal above
/// 7.8 inches.
bool CanFitTabletBanner();

} // namespace ScreenUtils
