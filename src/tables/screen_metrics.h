#pragma once

#include <optional>

/// Whether a tablet-size banner fits the screen.
namespace ScreenUtils {

/// True when the width in density-independent pixels is 728 or more. Without that width (the device could
/// not tell), falls back on the diagonal: above 7.8 inches, with at least 160 dots per inch assumed.
bool CanFitTabletBanner(std::optional<int> dpWidth, int widthPixels, int heightPixels, float dpi);

/// The screen's diagonal in inches, with at least 160 dots per inch assumed.
double DiagonalInches(int widthPixels, int heightPixels, float dpi);

} // namespace ScreenUtils
