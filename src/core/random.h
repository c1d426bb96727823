#pragma once

#include <cstdint>
#include <random>

namespace core {

/// The game's random source; seed it for a repeatable run. Beside it runs a cosmetic stream for what only
/// changes the look (a shake's swings), so that such draws never shift what the game itself draws next.
class Random {
public:
    /// Integer in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    /// Float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float Value();
    /// Float in [min, max] from the cosmetic stream.
    static float CosmeticRange(float min, float max);
    /// Seeds both streams.
    static void Seed(uint64_t seed);
    static std::mt19937_64& Engine();
    static std::mt19937_64& CosmeticEngine();
};

} // namespace core
