/*
 * Checks signals, numeric conversion, random ranges and file writing from the core library. The
 * file tests share SafeFileTest, which gives a test an empty directory of its own and deletes it
 * afterwards. The order of steps matters in the signal and file tests, since what a later call
 * does depends on what earlier ones connected or left on disk.
 */
#include "core/numeric.h"
#include "core/random.h"
#include "core/safe_file.h"
#include "core/signal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace {

TEST(Signal, RaiseCallsHandlersPresentAtStartAndSkipsThoseRemovedMeanwhile) {
    core::Signal<int> signal;
    std::vector<std::string> calls;
    // Both are declared ahead of the first handler, which captures them by reference to drop the
    // one and fill the other in the middle of a raise.
    core::Subscription second;
    core::Subscription added;
    auto first = signal.Connect([&](int) {
        calls.push_back("first");
        second.Reset();
        if (!added.Connected())
            added = signal.Connect([&](int) { calls.push_back("added"); });
    });
    second = signal.Connect([&](int) { calls.push_back("second"); });
    signal.Raise(1);
    // The second handler was removed before its turn and the added one was connected too late for
    // this raise, so neither runs. The next raise reaches the added one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    signal.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Signal, SubscriptionOutlivingItsSignalIsHarmless) {
    core::Subscription sub;
    {
        core::Signal<> signal;
        sub = signal.Connect([] {});
    }
    sub.Reset();
    EXPECT_FALSE(sub.Connected());
}

TEST(Numeric, SaturatingCastClampsAndMapsNanToZero) {
    EXPECT_EQ(core::SaturatingCast<int32_t>(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(core::SaturatingCast<int32_t>(-1e20), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(core::SaturatingCast<int64_t>(std::nan("")), 0);
    EXPECT_EQ(core::SaturatingCast<int32_t>(41.9), 41);
    // The low 32 bits of 2^40 are all zero, so a plain narrowing would give 0 here and not the
    // limit.
    EXPECT_EQ(core::SaturatingCast<int32_t>(int64_t{1} << 40), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(core::SaturatingCast<int32_t>(-(int64_t{1} << 40)), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(core::SaturatingCast<uint32_t>(int64_t{-5}), 0u);
    EXPECT_EQ(core::SaturatingCast<int32_t>(std::numeric_limits<uint64_t>::max()),
              std::numeric_limits<int32_t>::max());
    EXPECT_EQ(core::SaturatingCast<int32_t>(int64_t{-1234}), -1234);
    EXPECT_EQ(core::Finite(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::max());
}

TEST(Random, IntegerRangesExcludeTheirTopAndFloatRangesReachIt) {
    core::Random::Seed(7);
    for (int i = 0; i < 2000; ++i) {
        int v = core::Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = core::Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    // An empty range returns its lower bound, although the top is otherwise excluded.
    EXPECT_EQ(core::Random::Range(5, 5), 5);
}

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("marrowby-core-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier run with the same process id would otherwise bring old
        // files into the test.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SafeFileTest, FailedWriteLeavesTheOldFileWhole) {
    auto path = (dir / "save.txt").string();
    ASSERT_TRUE(core::WriteFileSafely(path, "first"));
    EXPECT_EQ(core::ReadFile(path), "first");
    // A directory where the temporary file must go makes the write fail.
    std::filesystem::create_directory(path + ".tmp");
    // The new text goes to the temporary name first, so the failure comes before save.txt is
    // touched.
    EXPECT_FALSE(core::WriteFileSafely(path, "second"));
    EXPECT_EQ(core::ReadFile(path), "first");
}

TEST_F(SafeFileTest, MoveAsideNumbersRatherThanOverwrites) {
    auto path = (dir / "save.txt").string();
    ASSERT_TRUE(core::WriteFileSafely(path, "one"));
    EXPECT_EQ(core::MoveAside(path, ".damaged"), path + ".damaged");
    ASSERT_TRUE(core::WriteFileSafely(path, "two"));
    // The first file already holds the .damaged name, so the second gets a number after it and
    // both texts survive.
    EXPECT_EQ(core::MoveAside(path, ".damaged"), path + ".damaged.1");
    EXPECT_EQ(core::ReadFile(path + ".damaged"), "one");
    EXPECT_EQ(core::ReadFile(path + ".damaged.1"), "two");
    EXPECT_FALSE(core::FileExists(path));
}

} // namespace
