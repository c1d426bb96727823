#include "core/random.h"

namespace core {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(20261229);
    return engine;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    // Draw on the closed interval by scaling a 24-bit integer, so max itself can come up.
    constexpr uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, steps);
    return min + (max - min) * (static_cast<float>(d(Engine())) / static_cast<float>(steps));
}

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace core
