#include "tables/reminders.h"

#include "core/log.h"
#include "tables/local_tables.h"

namespace {

/// Drops every reminder; in use until the platform installs its own.
class SilentScheduler final : public ReminderScheduler {
public:
    void Schedule(const Reminder&) override {}
    void CancelAll() override {}
};

std::shared_ptr<ReminderScheduler>& Installed() {
    static std::shared_ptr<ReminderScheduler> scheduler = std::make_shared<SilentScheduler>();
    return scheduler;
}

} // namespace

ReminderScheduler& ReminderScheduler::Current() { return *Installed(); }

void ReminderScheduler::Install(std::shared_ptr<ReminderScheduler> scheduler) {
    Installed() = scheduler ? std::move(scheduler) : std::make_shared<SilentScheduler>();
}

namespace GameUtils {

std::optional<Reminder> MakeReminder(std::string_view id, int32_t seconds, ReminderIcon icon) {
    const local::push* row = local::push::get(id);
    if (!row)
        return std::nullopt;
    Reminder reminder;
    reminder.id = std::string(id);
    reminder.delaySeconds = seconds;
    reminder.title = row->title;
    reminder.message = row->meesage;
    reminder.ticker = row->title;
    reminder.smallIcon = icon;
    return reminder;
}

void SendPush(std::string_view id, int32_t seconds, ReminderIcon icon) {
    auto reminder = MakeReminder(id, seconds, icon);
    if (!reminder)
        return;
    ReminderScheduler::Current().Schedule(*reminder);
    core::Log::Info("SEND PUSH: {} in {}", id, seconds);
}

} // namespace GameUtils
