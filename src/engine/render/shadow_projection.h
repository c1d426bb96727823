#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <vector>

namespace engine {

class ShadowReceiver;

/// Keeps the surfaces that projected shadows fall on. Receivers register themselves with it, and a
/// destroyed receiver drops out of the list by itself.
class ShadowProjectorManager final : public Component {
public:
    /// Adds a receiver once; a second call for the same receiver changes nothing.
    void AddReceiver(ShadowReceiver& receiver);
    void RemoveReceiver(ShadowReceiver& receiver);
    /// The registered receivers that still exist, in the order they came.
    std::vector<ShadowReceiver*> Receivers() const;
    bool Has(const ShadowReceiver& receiver) const;

private:
    std::vector<Ref<ShadowReceiver>> receivers_;
};

/// A surface that projected shadows may fall on once it is registered with a manager.
class ShadowReceiver final : public Component {};

} // namespace engine
