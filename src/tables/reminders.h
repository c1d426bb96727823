#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// The small icons a reminder can carry.
enum class ReminderIcon { Default, Star, Dollar, Crown, Diamond };

/// One local reminder, as the platform shows it while the game is away.
struct Reminder {
    std::string id;
    std::string group = "one";
    int32_t delaySeconds = 0;
    std::string title;
    std::string message;
    std::string ticker;
    ReminderIcon smallIcon = ReminderIcon::Default;
    float iconColour[4] = {0.0f, 0.6f, 1.0f, 1.0f};
    std::string largeIcon = "app_icon";
};

/// Where reminders go; the platform installs the one that shows them, the default drops them.
class ReminderScheduler {
public:
    virtual ~ReminderScheduler() = default;
    virtual void Schedule(const Reminder& reminder) = 0;
    virtual void CancelAll() = 0;

    static ReminderScheduler& Current();
    /// nullptr restores the default.
    static void Install(std::shared_ptr<ReminderScheduler> scheduler);
};

namespace GameUtils {

/// The reminder of the push text `id`, due in `seconds`; nothing (and the lookup's error) without a row.
std::optional<Reminder> MakeReminder(std::string_view id, int32_t seconds, ReminderIcon icon);
/// Schedules that reminder with the current scheduler and logs "SEND PUSH: <id> in <seconds>".
void SendPush(std::string_view id, int32_t seconds, ReminderIcon icon);

} // namespace GameUtils
