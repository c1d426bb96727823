#pragma once

#include <cstdint>
#include <memory>

namespace core {

/// The game's one source of wall-clock time; tests and the driver replace it with a virtual clock.
class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds since the Unix epoch, UTC.
    virtual int64_t NowMs() const = 0;
    /// Offset of local time from UTC at the given moment, in minutes.
    virtual int LocalOffsetMinutes(int64_t unixMs) const;

    static Clock& Current();
    /// Installs a clock; nullptr restores the system clock.
    static void Install(std::shared_ptr<Clock> clock);
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startMs, int localOffsetMinutes = 0)
        : now_(startMs), offset_(localOffsetMinutes) {}
    int64_t NowMs() const override { return now_; }
    int LocalOffsetMinutes(int64_t) const override { return offset_; }
    void Set(int64_t ms) { now_ = ms; }
    void Advance(int64_t ms) { now_ += ms; }

private:
    int64_t now_;
    int offset_;
};

} // namespace core
