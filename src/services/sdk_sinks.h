#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace services {

/// Work handed to the main thread from another one; run once a frame by Drain.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    /// Runs everything posted so far, on the calling (main) thread.
    static void Drain();
    static void Clear();
};

/// The attribution service: takes its start settings, events and ad revenue, and logs them.
class AttributionSdk {
public:
    /// The source id that ad revenue from the ad plug-in's mediation is reported under.
    static inline const std::string kMediationSource = "mediation";

    static void Start(const std::string& token, const std::string& environment, const std::string& logLevel);
    static void TrackEvent(const std::string& token, const std::map<std::string, std::string>& params);
    static void TrackAdRevenue(const std::string& source, const std::string& payload);
    static bool IsStarted();
    /// Everything it was given, one line each (for tests and the debug panel).
    static const std::vector<std::string>& Received();
    static void Reset();
};

/// The product-analytics service: logs the events it is given.
class ProductAnalyticsSdk {
public:
    static void Start();
    static void LogEvent(const std::string& name, const std::map<std::string, std::string>& params);
    static const std::vector<std::string>& Received();
    static void Reset();
};

/// The social-network service: starts and reports so through a callback on the main thread.
class SocialSdk {
public:
    static void Start(std::function<void()> started);
    static void LogAppEvent(const std::string& name, double value,
                            const std::map<std::string, std::string>& params);
    static const std::vector<std::string>& Received();
    static void Reset();
};

/// The app-analytics service; its dependency check completes on a worker thread.
class AppAnalyticsSdk {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };

    /// Runs the check on a worker thread; `done` runs on the main thread queue's next drain.
    static void CheckDependencies(std::function<void(DependencyStatus)> done);
    static void LogEvent(const std::string& name, const std::map<std::string, std::string>& params);
    static const std::vector<std::string>& Received();
    /// Waits for a running check's thread (at exit and between tests), then forgets what was logged.
    static void Reset();
    static std::string StatusName(DependencyStatus status);
};

} // namespace services
