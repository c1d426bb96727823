#include "core/random.h"

namespace core {
namespace {

/// Sets the cosmetic stream apart from the game's one under the same seed.
constexpr uint64_t kCosmeticSalt = 0x9e3779b97f4a7c15ull;

/// Float in [min, max], both ends included: a 24-bit integer scaled, so max itself can come up.
float ClosedRange(std::mt19937_64& engine, float min, float max) {
    if (max <= min)
        return min;
    constexpr uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, steps);
    return min + (max - min) * (static_cast<float>(d(engine)) / static_cast<float>(steps));
}

} // namespace

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(20261229);
    return engine;
}

std::mt19937_64& Random::CosmeticEngine() {
    static std::mt19937_64 engine(20261229 ^ kCosmeticSalt);
    return engine;
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
    CosmeticEngine().seed(seed ^ kCosmeticSalt);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

float Random::Range(float min, float max) { return ClosedRange(Engine(), min, max); }

float Random::CosmeticRange(float min, float max) { return ClosedRange(CosmeticEngine(), min, max); }

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace core
