// The reliability tests take `--cases N` and `--seed S` besides GoogleTest's own options.
#include "fuzz_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace reliability {

// One object for the whole program, created on first use; main fills it before the tests run.
FuzzOptions& Fuzz() {
    static FuzzOptions options;
    return options;
}

} // namespace reliability

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // GoogleTest has already taken its own options out of argv, so whatever is left must be ours.
    for (int i = 1; i < argc; ++i) {
        // An option without its value falls through to the usage message.
        if (i + 1 < argc && std::strcmp(argv[i], "--cases") == 0) {
            reliability::Fuzz().cases = std::atoi(argv[++i]);
        } else if (i + 1 < argc && std::strcmp(argv[i], "--seed") == 0) {
            reliability::Fuzz().seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: %s [gtest options] [--cases N] [--seed S]\n", argv[0]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
