#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace reliability {

/// Damages stored and received texts the ways files and replies get damaged, one mutated copy per call:
/// cut short, bytes changed, values of the wrong kind, deep nesting, numbers out of every range, texts that
/// read as not-a-number or infinity, and keys renamed, dropped or added. The same seed gives the same copies.
class Mutator {
public:
    enum class Kind { Truncate, FlipBytes, SwapType, DeepNesting, HugeNumber, NonFinite, WrongKey, Count };

    explicit Mutator(uint64_t seed) : rng_(seed) {}

    /// A damaged copy of a JSON text; `kind` tells which damage was done.
    std::string MutateJson(const std::string& text, Kind& kind);
    /// A damaged copy of binary bytes: cut short, bytes changed, or a stretch repeated or dropped.
    std::string MutateBytes(const std::string& bytes);

    static const char* Name(Kind kind);

    int Below(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    uint64_t Next() { return rng_(); }

private:
    std::string Truncate(const std::string& text);
    std::string FlipBytes(const std::string& text);
    std::string DeepNesting();
    /// Replaces one value, chosen in the tree, by the raw JSON text `token`; gives `text` unchanged when it
    /// is no JSON.
    std::string ReplaceValue(const std::string& text, const std::string& token, bool numbersOnly);
    std::string WrongKey(const std::string& text);

    std::mt19937_64 rng_;
};

} // namespace reliability
