#pragma once

#include "city/effects/effect_targets.h"

namespace ui {

// The HUD counters are the targets of the city's reward flights, so they speak the flights' own interface.
using city::AnimatableNumber;

} // namespace ui
