/*
 * Provides the system clock and holds the one installed clock, which Current hands out and Install
 * replaces.
 */
#include "core/clock.h"

#include <chrono>
#include <ctime>

namespace core {
namespace {

class SystemClock final : public Clock {
public:
    int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

// Built on first use, so a call made during static initialisation still finds a clock.
std::shared_ptr<Clock>& Installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace

int Clock::LocalOffsetMinutes(int64_t unixMs) const {
    std::time_t t = static_cast<std::time_t>(unixMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds to minutes: 19800 gives 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

// The reference does not keep the clock alive across a later Install.
Clock& Clock::Current() { return *Installed(); }

void Clock::Install(std::shared_ptr<Clock> clock) {
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

} // namespace core
