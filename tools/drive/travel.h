#pragma once

#include <functional>
#include <string>

namespace core {
class ManualClock;
}

namespace drive {

/// What the location map does once its travel button is pressed, without the map: fetches the further
/// locations' bundle when needed, changes location and runs frames until the new one is the city's.
/// Throws std::runtime_error when the location is locked or does not come within half a minute.
void Travel(const std::string& location, const std::function<void()>& frame, core::ManualClock& clock);

} // namespace drive
