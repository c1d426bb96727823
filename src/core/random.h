#pragma once

#include <cstdint>
#include <random>

namespace core {

/// The game's one random source; seed it for a repeatable run.
class Random {
public:
    /// Integer in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    /// Float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float Value();
    static void Seed(uint64_t seed);
    static std::mt19937_64& Engine();
};

} // namespace core
