/*
 * Keeps a duplicate-free list of Ref handles to receivers and reads through them, so an entry
 * whose receiver is gone is skipped when listing and erased at the next removal.
 */
#include "engine/render/shadow_projection.h"

#include <algorithm>

namespace engine {

void ShadowProjectorManager::AddReceiver(ShadowReceiver& receiver) {
    if (!Has(receiver))
        receivers_.emplace_back(&receiver);
}

void ShadowProjectorManager::RemoveReceiver(ShadowReceiver& receiver) {
    // Handles that have gone empty are swept out too, whichever receiver is being removed.
    std::erase_if(receivers_, [&](const Ref<ShadowReceiver>& r) { return !r || r.Get() == &receiver; });
}

std::vector<ShadowReceiver*> ShadowProjectorManager::Receivers() const {
    std::vector<ShadowReceiver*> live;
    for (const auto& r : receivers_)
        if (ShadowReceiver* receiver = r.Get())
            live.push_back(receiver);
    return live;
}

bool ShadowProjectorManager::Has(const ShadowReceiver& receiver) const {
    return std::any_of(receivers_.begin(), receivers_.end(),
                       [&](const Ref<ShadowReceiver>& r) { return r.Get() == &receiver; });
}

} // namespace engine
