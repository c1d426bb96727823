#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// A reminder the game asks to show after a delay, while it is not in front.
struct Reminder {
    int id = 0;
    std::string group;
    int64_t dueMs = 0;
    std::string title;
    std::string message;
    std::string ticker;
};

/// Reminders shown as desktop notifications once due; a missing notification daemon is no error.
class Reminders {
public:
    static void Schedule(int id, const std::string& group, double delaySeconds, const std::string& title,
                         const std::string& message, const std::string& ticker = {});
    static void CancelAll();
    /// Shows those that are due now; returns the time of the next one, or 0 when none is left.
    static int64_t ShowDue();
    static const std::vector<Reminder>& Pending();
    /// The notifications shown so far (the driver prints them).
    static const std::vector<Reminder>& Shown();
    /// Sends notifications to the desktop (the driver switches this off).
    static void SetDesktopEnabled(bool enabled);
};

} // namespace platform
