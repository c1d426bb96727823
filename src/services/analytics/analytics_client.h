#pragma once

#include "services/analytics/requests.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TARNOL {

/// The client's stored state: the queue, the once-only ids done, the consent state and the last pause.
class Data {
public:
    enum class GDRP_STATE { Unknown = 0, NeedToAsk = 1, Confirmed = 2, Ignored = 3 };

    void Init() { _requests.clear(); }
    /// Reads the state file's text; every part that cannot be read keeps its default.
    void Load(const std::string& textdata, const std::string& root);
    /// The state file's text; writes nothing.
    std::string Save() const;
    void AddRequest(std::shared_ptr<Request> request) { _requests.push_back(std::move(request)); }
    std::shared_ptr<Request> GetCurrentRequest() const {
        return _requests.empty() ? nullptr : _requests.front();
    }
    void RemoveCurrentRequest();
    void AddUniq(const std::string& requestID);
    bool IsUniqUsed(const std::string& requestID) const;
    /// Whether a request of that id waits in the queue.
    bool IsQueued(const std::string& requestID) const;
    const std::vector<std::shared_ptr<Request>>& Requests() const { return _requests; }

    int64_t PauseTimestamp() const { return _pauseTimestamp; }
    void SetPauseTimestamp(int64_t ms) { _pauseTimestamp = ms; }
    GDRP_STATE GetGdprState() const { return _gdrpState; }
    void SetGdprState(GDRP_STATE state) { _gdrpState = state; }

    static std::string StateName(GDRP_STATE state);

private:
    int64_t _pauseTimestamp = 0;
    GDRP_STATE _gdrpState = GDRP_STATE::Unknown;
    std::vector<std::shared_ptr<Request>> _requests;
    std::vector<std::string> _uniqRequests;
};

/// The answer to the advertising-identifier question.
struct AdvertisingIdAnswer {
    std::string advertisingId;
    bool trackingEnabled = false;
    std::string error;
};

/// The client of the maker's analytics server: a first-in, first-out queue of reports kept in a state file,
/// sent one at a time, and the player's consent state learnt from the install answer.
class Analytics {
public:
    using GDPRCallback = std::function<void(Data::GDRP_STATE)>;
    /// Answers the advertising-identifier question, or nothing while the answer is still out.
    using AdvertisingIdSource = std::function<std::optional<AdvertisingIdAnswer>()>;

    static inline const std::string UKNOWN = "unknown";
    static constexpr int64_t NEW_SESSION_DELAY = 54000000;
    static constexpr double RESEND_SECONDS = 30.0;

    /// Wakes the client. `serverUrl` is the API root, ending with "/"; empty means no server: nothing is
    /// queued or sent. A second client while one lives stays inert.
    Analytics(std::string serverUrl, std::string dataFolder);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    static Analytics* Instance();
    bool IsLive() const { return Instance() == this; }

    static void Initialize();
    static void EVENT_EVENT(const std::string& eventID);
    static void EVENT_INSTALL();
    static void EVENT_CONFIRM();
    static void CHECK_SESSION();
    static bool NeedToRequestGDPRStatus();
    static void SetGDPR(bool value);
    static Data::GDRP_STATE GetCurrentGDPRState();
    static void SetOnGetGDPRStatusCallback(GDPRCallback callback);
    static bool IsFirstStart();
    static bool IsReady(const std::string& from);

    /// The frame step: takes the advertising identifier when it has come and runs the resend waits.
    void Update();
    void OnAppPause(bool paused);

    /// Where the advertising identifier comes from; the default answers at once with the device's.
    void SetAdvertisingIdSource(AdvertisingIdSource source) { _adIdSource = std::move(source); }
    /// The text of the save file that goes with an error report.
    void SetSaveTextProvider(std::function<std::string()> provider) { _saveText = std::move(provider); }

    const Data& GetData() const { return _data; }
    const std::string& FileName() const { return _fileName; }
    bool IsInitializationDone() const { return _isInitializationDone; }
    const std::string& Guid() const { return guid; }

private:
    void initialize();
    void Load();
    void Save();
    void OnAdvertisingId(const AdvertisingIdAnswer& answer);
    void TryToAddRequest(std::shared_ptr<Request> request);
    void Enqueue(std::shared_ptr<Request> request);
    void TryToSendNext();
    void SendRequest(const std::shared_ptr<Request>& request);
    void OnRequestResponse(Request& request, const Response& response);
    void ReadGDRP(const Request& request, const Response& response);
    void NoValidConsentAnswer();
    void ReportConsent();
    void ResendAfter(double seconds);
    void CheckSession();
    void Event_Session();
    void Event_Install();
    void Event_Confirm();
    void Event_Event(const std::string& eventID);
    void Event_Error(const std::string& error, const std::string& stacktrace, const std::string& save);
    void HandleException(const std::string& condition, const std::string& stacktrace, bool isError);
    platform::FormFields CommonFields(const std::string& id) const;
    static void PrintLog(const std::string& text, const std::string& color);

    std::string SERVER_URL;
    std::string _dataFolder;
    std::string _fileName;
    bool _isInitialized = false;
    bool _isInitializationDone = false;
    bool _adIdPending = false;
    bool _errorWasSent = false;
    std::string api_version = "1.0.0";
    std::string os_name = "android";
    std::string package_name, guid, app_version, locale, alt_id, advertising_id;
    bool is_limit_ad_tracking_enabled = false;
    bool isFirstStart = false;
    bool _isSessionFired = false;
    std::shared_ptr<Request> _currentRequest;
    Data _data;
    GDPRCallback _onGetGdprStatusCallback;
    AdvertisingIdSource _adIdSource;
    std::function<std::string()> _saveText;
    std::vector<int64_t> _resendAt;
    core::Subscription _responseSubscription;
    int _logHook = 0;
};

} // namespace TARNOL
