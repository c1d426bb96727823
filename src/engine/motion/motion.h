#pragma once

#include "core/signal.h"

namespace engine {

class World;

/// Plugs tweens and animators into a world's motion phase for as long as the subscription lives.
[[nodiscard]] core::Subscription AttachMotion(World& world);

} // namespace engine
