/*
 * Stands in for four analytics and social services by logging each call and keeping it as a line
 * of text that can be read back. Each service has one sink that lives as long as the program.
 * Answers that come later, from the social start and the dependency check, go through one
 * main-thread queue and run only when Drain is called.
 */
#include "services/sdk_sinks.h"

#include "core/log.h"

#include <fmt/format.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace services {
namespace {

// The mutex guards work, which other threads may add to while the main thread drains it.
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

Queue& MainQueue() {
    static Queue queue;
    return queue;
}

// Gives each pair a leading space, so it can be appended directly: a=1 and b=2 become " a=1 b=2".
// The map's order makes equal parameters give equal lines.
std::string Params(const std::map<std::string, std::string>& params) {
    std::string text;
    for (const auto& [key, value] : params)
        text += fmt::format(" {}={}", key, value);
    return text;
}

/// One sink's log of what it was given.
struct Sink {
    std::vector<std::string> lines;
    // Takes no lock, so calls to one sink must not overlap; the dependency worker keeps to its
    // status value and writes no line.
    void Take(const std::string& service, std::string line) {
        core::Log::Info("[{}] {}", service, line);
        lines.push_back(std::move(line));
    }
};

Sink& Attribution() {
    static Sink sink;
    return sink;
}
Sink& Product() {
    static Sink sink;
    return sink;
}
Sink& Social() {
    static Sink sink;
    return sink;
}
Sink& AppAnalytics() {
    static Sink sink;
    return sink;
}

/// The worker of the dependency check; joined before a new check and when the program ends.
struct Worker {
    std::thread thread;
    void Join() {
        if (thread.joinable())
            thread.join();
    }
    // Destroying a std::thread that is still joinable ends the program, so the worker is waited
    // for first.
    ~Worker() { Join(); }
};

bool g_attributionStarted = false;
Worker g_dependencyCheck;

} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(MainQueue().mutex);
    MainQueue().work.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(MainQueue().mutex);
        // Taking the whole batch under the lock and running it outside lets work call Post without
        // a deadlock. What it posts waits for the next drain, so work that posts itself again
        // cannot keep this loop going.
        batch.swap(MainQueue().work);
    }
    for (auto& work : batch) {
        // Caught for each item, so that one failing callback does not cost the others their turn.
        try {
            work();
        } catch (const std::exception& e) {
            core::Log::Exception(e, "main thread work");
        }
    }
}

// Dropped work does not run at all, so a start or dependency callback still waiting here is lost.
void MainThreadQueue::Clear() {
    std::lock_guard lock(MainQueue().mutex);
    MainQueue().work.clear();
}

void AttributionSdk::Start(const std::string& token, const std::string& environment,
                           const std::string& logLevel) {
    g_attributionStarted = true;
    Attribution().Take("attribution",
                       fmt::format("start token={} environment={} log={}", token, environment, logLevel));
}

void AttributionSdk::TrackEvent(const std::string& token, const std::map<std::string, std::string>& params) {
    Attribution().Take("attribution", "event " + token + Params(params));
}

void AttributionSdk::TrackAdRevenue(const std::string& source, const std::string& payload) {
    Attribution().Take("attribution", "ad revenue " + source + " " + payload);
}

bool AttributionSdk::IsStarted() { return g_attributionStarted; }
const std::vector<std::string>& AttributionSdk::Received() { return Attribution().lines; }
// Forgets the start as well as the lines, so IsStarted is false until the next Start.
void AttributionSdk::Reset() {
    g_attributionStarted = false;
    Attribution().lines.clear();
}

void ProductAnalyticsSdk::Start() { Product().Take("product analytics", "start"); }
void ProductAnalyticsSdk::LogEvent(const std::string& name,
                                   const std::map<std::string, std::string>& params) {
    Product().Take("product analytics", "event " + name + Params(params));
}
const std::vector<std::string>& ProductAnalyticsSdk::Received() { return Product().lines; }
void ProductAnalyticsSdk::Reset() { Product().lines.clear(); }

void SocialSdk::Start(std::function<void()> started) {
    Social().Take("social", "start");
    // The service reports its start later, as a callback on the main thread.
    if (started)
        MainThreadQueue::Post(std::move(started));
}

void SocialSdk::LogAppEvent(const std::string& name, double value,
                            const std::map<std::string, std::string>& params) {
    Social().Take("social", fmt::format("app event {} {}{}", name, value, Params(params)));
}
const std::vector<std::string>& SocialSdk::Received() { return Social().lines; }
// Clears only the lines; a start callback already posted stays in the queue.
void SocialSdk::Reset() { Social().lines.clear(); }

void AppAnalyticsSdk::CheckDependencies(std::function<void(DependencyStatus)> done) {
    AppAnalytics().Take("app analytics", "dependency check");
    // Assigning to a std::thread that is still joinable ends the program, so an earlier check is
    // finished first.
    g_dependencyCheck.Join();
    // Shared by the worker and the posted callback, so it lives until both are done with it,
    // whichever ends last.
    auto status = std::make_shared<std::atomic<DependencyStatus>>(DependencyStatus::UnavailableOther);
    // Everything the stand-in needs is present, which the worker finds out.
    g_dependencyCheck.thread = std::thread([status] { status->store(DependencyStatus::Available); });
    // The answer reaches the main thread on its next frame however the worker was scheduled, so that a
    // run with one seed and start time repeats exactly also on a busy machine.
    MainThreadQueue::Post([status, done = std::move(done)] {
        // Joining first guarantees that the worker has stored its result before it is read;
        // otherwise the starting value could be reported.
        g_dependencyCheck.Join();
        if (done)
            done(status->load());
    });
}

void AppAnalyticsSdk::LogEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    AppAnalytics().Take("app analytics", "event " + name + Params(params));
}
const std::vector<std::string>& AppAnalyticsSdk::Received() { return AppAnalytics().lines; }

void AppAnalyticsSdk::Reset() {
    // The posted answer is not withdrawn: its callback still runs at the next drain unless the
    // queue is cleared.
    g_dependencyCheck.Join();
    AppAnalytics().lines.clear();
}

std::string AppAnalyticsSdk::StatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    default:
        return "UnavailableOther";
    }
}

} // namespace services
