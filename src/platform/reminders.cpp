/*
 * Queues timed reminders and hands those that have come due to libnotify. Schedule turns a delay
 * into an absolute time on core::Clock, and nothing appears until ShowDue runs, which moves due
 * entries from the pending list to the shown list. Both lists and the desktop switch live in one
 * function-local static, used without a lock.
 */
#include "platform/reminders.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/numeric.h"

#include <algorithm>
#include <libnotify/notify.h>
#include <limits>

namespace platform {
namespace {

struct State {
    std::vector<Reminder> pending;
    std::vector<Reminder> shown;
    bool desktop = true;
    bool initialised = false;
};

State& Get() {
    static State state;
    return state;
}

void ShowOnDesktop(const Reminder& r) {
    auto& state = Get();
    if (!state.desktop)
        return;
    if (!state.initialised) {
        state.initialised = true;
        // A failed start clears the desktop flag, so the next reminder returns at the first check
        // instead of trying again.
        if (!notify_init("Marrowby")) {
            state.desktop = false;
            return;
        }
    }
    NotifyNotification* n = notify_notification_new(r.title.c_str(), r.message.c_str(), "dialog-information");
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        // No notification daemon: a silent reminder is fine.
        core::Log::Debug("Reminder not shown: {}", error ? error->message : "no daemon");
        if (error)
            g_error_free(error);
    }
    g_object_unref(G_OBJECT(n));
}

} // namespace

void Reminders::Schedule(int id, const std::string& group, double delaySeconds, const std::string& title,
                         const std::string& message, const std::string& ticker) {
    // A delay too long to count in milliseconds waits for ever rather than wrapping round to the past.
    const int64_t now = core::Clock::Current().NowMs();
    // Negative delays count as zero; 2.5 seconds become 2500 milliseconds.
    const int64_t delay = core::SaturatingCast<int64_t>(std::max(0.0, delaySeconds) * 1000.0);
    const int64_t due =
        delay > std::numeric_limits<int64_t>::max() - now ? std::numeric_limits<int64_t>::max() : now + delay;
    Get().pending.push_back({id, group, due, title, message, ticker});
}

void Reminders::CancelAll() { Get().pending.clear(); }

int64_t Reminders::ShowDue() {
    auto& state = Get();
    auto now = core::Clock::Current().NowMs();
    // The loop below relies on the earliest entry being in front. The stable sort keeps reminders
    // with equal times in the order they were scheduled.
    std::stable_sort(state.pending.begin(), state.pending.end(),
                     [](const Reminder& a, const Reminder& b) { return a.dueMs < b.dueMs; });
    while (!state.pending.empty() && state.pending.front().dueMs <= now) {
        auto r = state.pending.front();
        state.pending.erase(state.pending.begin());
        ShowOnDesktop(r);
        // Recorded even with the desktop switched off, so Shown lists what came due, not what a
        // daemon displayed.
        state.shown.push_back(std::move(r));
    }
    return state.pending.empty() ? 0 : state.pending.front().dueMs;
}

const std::vector<Reminder>& Reminders::Pending() { return Get().pending; }

const std::vector<Reminder>& Reminders::Shown() { return Get().shown; }

void Reminders::SetDesktopEnabled(bool enabled) { Get().desktop = enabled; }

} // namespace platform
