#pragma once

#include <cstdint>

namespace reliability {

/// How many damaged copies each kind of input gets, and the seed they are drawn from: a few hundred by
/// default, many more with `--cases N` for a long run.
struct FuzzOptions {
    int cases = 300;
    uint64_t seed = 20270101;
};

FuzzOptions& Fuzz();

} // namespace reliability
