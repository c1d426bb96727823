/*
 * Keeps a stored queue of reports for the game server, sends them one at a time, and settles the
 * consent state from the server's answer. Initialize loads the state file and listens for
 * responses; sending begins once Update has obtained the advertising id. Enqueue stores a report
 * and TryToSendNext posts the head of the queue. OnRequestResponse then removes it, or leaves it
 * there and plans a retry that a later Update carries out. Unique reports are remembered once
 * accepted, so they are not sent again. The static calls act on the one registered instance.
 */
#include "services/analytics/analytics_client.h"

#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "core/random.h"
#include "core/safe_file.h"
#include "platform/device.h"
#include "tables/json_readers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace TARNOL {
namespace {

// Not owning: the first live instance registers itself and clears this in its destructor.
Analytics* g_instance = nullptr;

constexpr const char* kStateFile = "/tarnol_stats.txt";
constexpr const char* kZeroGuid = "00000000-0000-0000-0000-000000000000";

std::string NewGuid() {
    static const char* digits = "0123456789abcdef";
    std::string guid;
    for (int i = 0; i < 32; ++i) {
        // Dashes go in before digits 8, 12, 16 and 20, which gives groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 12 || i == 16 || i == 20)
            guid += '-';
        guid += digits[core::Random::Range(0, 16)];
    }
    return guid;
}

// The reverse of Data::StateName. A new state has to be added to both, or it is stored under a
// name that reads back as Unknown.
std::optional<Data::GDRP_STATE> StateByName(const std::string& name) {
    for (auto state : {Data::GDRP_STATE::Unknown, Data::GDRP_STATE::NeedToAsk, Data::GDRP_STATE::Confirmed,
                       Data::GDRP_STATE::Ignored})
        if (Data::StateName(state) == name)
            return state;
    return std::nullopt;
}

// The pointer leads into dict and is valid only while dict lives unchanged.
const core::Json* Member(const core::Json& dict, const char* key) {
    auto found = dict.find(key);
    return found == dict.end() ? nullptr : &*found;
}

} // namespace

// These names are written to the state file. Changing one makes files already stored read as
// Unknown, which opens the consent question again.
std::string Data::StateName(GDRP_STATE state) {
    switch (state) {
    case GDRP_STATE::NeedToAsk:
        return "NeedToAsk";
    case GDRP_STATE::Confirmed:
        return "Confirmed";
    case GDRP_STATE::Ignored:
        return "Ignored";
    default:
        return "Unknown";
    }
}

namespace {

/// The stored queue less its funnel reports. Those tell how far one run's start got, so a later run leaves
/// them out; that is the queue's design, not a damaged file, and is no error either.
std::optional<core::Json> KeptRequests(const core::Json* stored) {
    if (!stored)
        return std::nullopt;
    // A value that is no list is handed on unchanged, so the list reader decides what to do with
    // it.
    if (!stored->is_array())
        return *stored;
    core::Json kept = core::Json::array();
    std::size_t dropped = 0;
    for (const core::Json& element : *stored) {
        // The type is checked before get, which would throw on an id that is no string and cost
        // the whole queue.
        const bool funnel = element.is_object() && element.contains("id") && element["id"].is_string() &&
                            element["id"].get<std::string>() == RequestEvent::ID;
        if (funnel)
            ++dropped;
        else
            kept.push_back(element);
    }
    if (dropped)
        core::Log::Info("TARNOL DATA: {} funnel reports of an earlier run left out", dropped);
    return kept;
}

} // namespace

// Starts from the defaults, so each early return leaves a usable empty state.
void Data::Load(const std::string& textdata, const std::string& root) {
    Init();
    if (textdata.empty())
        return;
    core::Json dict;
    try {
        dict = core::ReadJson(textdata);
    } catch (const std::exception& e) {
        core::Log::Warning("TARNOL DATA: unreadable state file: {}", e.what());
        return;
    }
    if (!dict.is_object())
        return;
    // Each part is read on its own so that one damaged part keeps only its own default.
    if (auto gdpr = Member(dict, "gdpr"); gdpr && gdpr->is_string())
        _gdrpState = StateByName(gdpr->get<std::string>()).value_or(GDRP_STATE::Unknown);
    try {
        _uniqRequests = GameUtils::ReadList<std::string>(Member(dict, "uniq"));
    } catch (const std::exception& e) {
        core::Log::Warning("TARNOL DATA: uniq: {}", e.what());
    }
    if (auto paused = Member(dict, "pausedAt"); paused && paused->is_number())
        _pauseTimestamp = ObjectExtensionsClass::ToLong(*paused);
    try {
        auto factory = [&root](const std::string& id) -> std::shared_ptr<IJSONable> {
            return RequestFactory::Create(id, root);
        };
        // Kept in a local because the reader gets a pointer into it.
        const std::optional<core::Json> kept = KeptRequests(Member(dict, "requests"));
        _requests = GameUtils::ObjectsFromListFromFactory<Request>(kept ? &*kept : nullptr, factory);
    } catch (const std::exception& e) {
        // A failed read leaves the queue empty. OnAdvertisingId then queues the install report
        // again unless the server already took it.
        _requests.clear();
        core::Log::Warning("TARNOL DATA: requests: {}", e.what());
    }
}

// The keys have to match those Load reads. A report still waiting for its answer is in the queue
// too, so it is stored and, unless it is a funnel report, sent again in the next run.
std::string Data::Save() const {
    core::Json dict = core::Json::object();
    dict["uniq"] = _uniqRequests;
    dict["gdpr"] = StateName(_gdrpState);
    core::Json requests = core::Json::array();
    for (const auto& request : _requests)
        requests.push_back(request->ToDict());
    dict["requests"] = std::move(requests);
    dict["pausedAt"] = _pauseTimestamp;
    return core::WriteJson(dict);
}

void Data::RemoveCurrentRequest() {
    if (_requests.empty()) {
        core::Log::Error("Tarnol:: Can't remove request, no requests.");
        return;
    }
    _requests.erase(_requests.begin());
}

void Data::AddUniq(const std::string& requestID) {
    // Used means that the server accepted the report; one that still waits is found by IsQueued
    // instead.
    if (IsUniqUsed(requestID)) {
        core::Log::Error("Tarnol:: uniq request already used!");
        return;
    }
    _uniqRequests.push_back(requestID);
}

bool Data::IsUniqUsed(const std::string& requestID) const {
    return std::find(_uniqRequests.begin(), _uniqRequests.end(), requestID) != _uniqRequests.end();
}

bool Data::IsQueued(const std::string& requestID) const {
    return std::any_of(_requests.begin(), _requests.end(),
                       [&](const auto& request) { return request->GetID() == requestID; });
}

Analytics::Analytics(std::string serverUrl, std::string dataFolder)
    : SERVER_URL(std::move(serverUrl)), _dataFolder(std::move(dataFolder)) {
    // This source answers at once. An empty optional would mean that the id is not known yet, and
    // Update would ask again.
    _adIdSource = [] {
        return std::optional<AdvertisingIdAnswer>(
            AdvertisingIdAnswer{platform::Device::AdvertisingIdentifier(), true, ""});
    };
    if (!g_instance)
        g_instance = this;
}

Analytics::~Analytics() {
    // The hook captures this, so it must not outlive the object.
    if (_logHook)
        core::Log::RemoveHook(_logHook);
    if (g_instance == this)
        g_instance = nullptr;
}

Analytics* Analytics::Instance() { return g_instance; }

void Analytics::Initialize() {
    if (!g_instance) {
        core::Log::Error("Tarnol::Analyitics instance null");
        return;
    }
    g_instance->initialize();
}

void Analytics::initialize() {
    if (_isInitialized)
        return;
    // Has to be set before Load, because Save does nothing while the name is empty.
    _fileName = _dataFolder + kStateFile;
    Load();
    // The guid is not part of the stored data, so a new one is made in each run unless it was set
    // beforehand.
    if (guid.empty())
        guid = NewGuid();
    _responseSubscription = Request::OnWebResponseEvent().Connect(
        [this](Request& request, const Response& response) { OnRequestResponse(request, response); });
    alt_id = platform::Device::UniqueIdentifier();
    locale = Locale::GetLocaleCode();
    app_version = platform::Device::AppVersion();
    package_name = platform::Device::PackageIdentifier();
    _isInitialized = true;
    _adIdPending = true;
    // Called last, since it can send the first report at once and that report needs the fields
    // filled above.
    Update();
}

void Analytics::Load() {
    // The file's existence alone decides what a first start is: an empty or unreadable file gives
    // the defaults but is not a first start.
    if (core::FileExists(_fileName)) {
        std::string text = core::ReadFile(_fileName).value_or("");
        core::Log::Info("TARNOL DATA LOAD: {}", text);
        _data.Load(text, SERVER_URL);
        return;
    }
    _data.Init();
    isFirstStart = true;
    // Creates the file at once, so the next run is no longer a first start.
    Save();
}

void Analytics::Save() {
    if (_fileName.empty())
        return;
    std::string text = _data.Save();
    core::WriteFileSafely(_fileName, text);
    core::Log::Info("TARNOL DATA SAVE: {}", text);
}

void Analytics::Update() {
    if (_adIdPending && _adIdSource) {
        // Asked again at each Update until there is an answer; the flag is cleared first, so
        // OnAdvertisingId is not repeated.
        if (auto answer = _adIdSource()) {
            _adIdPending = false;
            OnAdvertisingId(*answer);
        }
    }
    if (_resendAt.empty())
        return;
    const int64_t now = core::Clock::Current().NowMs();
    // Moves the times still ahead to the front. With now at 1000 and times 900, 1500 and 1000,
    // 1500 stays and the other two fire, as a time equal to now is due.
    auto due = std::partition(_resendAt.begin(), _resendAt.end(), [now](int64_t at) { return at > now; });
    const auto fired = std::distance(due, _resendAt.end());
    // Erased before sending, because a send that fails at once adds a new time to this list.
    _resendAt.erase(due, _resendAt.end());
    // Several due times do no harm: once one call has a report under way, the others return
    // without sending.
    for (long i = 0; i < fired; ++i)
        TryToSendNext();
}

void Analytics::OnAdvertisingId(const AdvertisingIdAnswer& answer) {
    core::Log::Info("<color=yellow>Tarnol::Analytics Initialized</color>");
    core::Log::Info("TARNOL: advertisingId {} {} {}", answer.advertisingId,
                    answer.trackingEnabled ? "True" : "False", answer.error);
    advertising_id = answer.advertisingId;
    is_limit_ad_tracking_enabled = answer.trackingEnabled;
    // Opens TryToSendNext, so the id fields have to be set before it.
    _isInitializationDone = true;
    // Not only on a first start: an empty or damaged state file would otherwise never queue the install
    // report, and a consent callback waiting for its answer would wait for ever.
    if (!_data.IsUniqUsed(RequestInstall::ID) && !_data.IsQueued(RequestInstall::ID))
        EVENT_INSTALL();
    // From here on, the first error written to the log, including by this class, becomes an error
    // report.
    if (!_logHook)
        _logHook =
            core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view stack) {
                HandleException(std::string(text), std::string(stack),
                                level == core::LogLevel::Error || level == core::LogLevel::Exception);
            });
    // Needed even when no install report was queued: reports loaded from the state file wait for
    // this call.
    TryToSendNext();
}

bool Analytics::IsReady(const std::string& from) {
    if (g_instance)
        return true;
    core::Log::Error("TARNOL: CAN'T SEND TARNOL EVENT: {}", from);
    return false;
}

void Analytics::EVENT_EVENT(const std::string& eventID) {
    if (IsReady("EVENT_EVENT"))
        g_instance->Event_Event(eventID);
}

void Analytics::EVENT_INSTALL() {
    if (IsReady("EVENT_INSTALL"))
        g_instance->Event_Install();
}

void Analytics::EVENT_CONFIRM() {
    if (!IsReady("EVENT_CONFIRM"))
        return;
    Data& data = g_instance->_data;
    // The server already has the confirmation, so neither the state nor the queue needs a change.
    if (data.IsUniqUsed(RequestConfirm::ID))
        return;
    auto state = data.GetGdprState();
    // Only NeedToAsk moves to Confirmed. In the Unknown state the error is logged and the state
    // stays, but the report is still queued.
    if (state == Data::GDRP_STATE::NeedToAsk)
        data.SetGdprState(Data::GDRP_STATE::Confirmed);
    else if (state == Data::GDRP_STATE::Unknown)
        core::Log::Error("Tarnol: confirm called with wrong gdpr state: {}", Data::StateName(state));
    // A start in Confirmed or Ignored before the server took the report finds it still waiting; one is
    // enough, and finding it is no error.
    if (data.IsQueued(RequestConfirm::ID))
        return;
    // Enqueue also saves, which stores the state set above.
    g_instance->Event_Confirm();
}

void Analytics::CHECK_SESSION() {
    if (IsReady("CHECK_SESSION"))
        g_instance->CheckSession();
}

// False without an instance, although GetCurrentGDPRState answers Unknown then.
bool Analytics::NeedToRequestGDPRStatus() {
    return g_instance && g_instance->_data.GetGdprState() == Data::GDRP_STATE::Unknown;
}

void Analytics::SetGDPR(bool value) {
    if (!g_instance)
        return;
    auto state = g_instance->_data.GetGdprState();
    // Confirmed and Ignored are final here. NeedToAsk is not: a later answer of false still turns
    // it into Ignored.
    if (state == Data::GDRP_STATE::Confirmed || state == Data::GDRP_STATE::Ignored)
        return;
    // True means that the player has to be asked, not that consent was given. Nothing is saved
    // here; the callers in this class save afterwards.
    g_instance->_data.SetGdprState(value ? Data::GDRP_STATE::NeedToAsk : Data::GDRP_STATE::Ignored);
}

Data::GDRP_STATE Analytics::GetCurrentGDPRState() {
    return g_instance ? g_instance->_data.GetGdprState() : Data::GDRP_STATE::Unknown;
}

void Analytics::SetOnGetGDPRStatusCallback(GDPRCallback callback) {
    if (!g_instance)
        return;
    auto state = g_instance->_data.GetGdprState();
    core::Log::Info("GDRP STATE: {}", Data::StateName(state));
    // A state already known is reported at once and the callback is not kept. Otherwise it waits
    // for ReportConsent.
    if (state != Data::GDRP_STATE::Unknown) {
        if (callback)
            callback(state);
        return;
    }
    g_instance->_onGetGdprStatusCallback = std::move(callback);
}

bool Analytics::IsFirstStart() { return g_instance && g_instance->isFirstStart; }

void Analytics::TryToAddRequest(std::shared_ptr<Request> request) {
    // Checks accepted reports only. A second copy of a waiting one does enter the queue, and
    // TryToSendNext drops it once the first is accepted.
    if (request->IsUniq() && _data.IsUniqUsed(request->GetID()))
        return;
    _data.AddRequest(std::move(request));
}

void Analytics::Enqueue(std::shared_ptr<Request> request) {
    // Without a server address nothing is sent, so nothing may pile up in the queue either; the consent
    // state that came with the call is kept all the same.
    if (SERVER_URL.empty()) {
        Save();
        return;
    }
    TryToAddRequest(std::move(request));
    // Saved before sending, so the report survives if the app ends before the answer comes.
    Save();
    TryToSendNext();
}

void Analytics::TryToSendNext() {
    // One report is under way at a time. The loop goes round again only to drop heads whose unique
    // report was already accepted.
    while (_isInitializationDone && !_currentRequest) {
        auto head = _data.GetCurrentRequest();
        if (!head)
            return;
        if (head->IsUniq() && _data.IsUniqUsed(head->GetID())) {
            _data.RemoveCurrentRequest();
            Save();
            continue;
        }
        // Set before posting, because OnRequestResponse ignores responses to any request but this
        // one.
        _currentRequest = head;
        SendRequest(head);
    }
}

platform::FormFields Analytics::CommonFields(const std::string& id) const {
    const std::string limit = is_limit_ad_tracking_enabled ? "1" : "0";
    // Only Confirmed counts as true; NeedToAsk, Ignored and Unknown all send "false".
    const std::string gdpr = _data.GetGdprState() == Data::GDRP_STATE::Confirmed ? "true" : "false";
    // The set of fields depends on the report: install and confirmation carry the guid, session
    // and error reports do not.
    if (id == RequestInstall::ID)
        return {{"advertising_id", kZeroGuid},
                {"is_limit_ad_tracking_enabled", limit},
                {"alt_id", alt_id},
                {"locale", locale},
                {"app_version", app_version},
                {"guid", guid},
                {"package_name", package_name},
                {"os_name", os_name},
                {"api_version", api_version}};
    if (id == RequestSession::ID)
        return {{"advertising_id", advertising_id},
                {"is_limit_ad_tracking_enabled", limit},
                {"alt_id", alt_id},
                {"locale", locale},
                {"app_version", app_version},
                {"package_name", package_name},
                {"os_name", os_name},
                {"api_version", api_version}};
    if (id == RequestConfirm::ID)
        return {{"advertising_id", advertising_id},
                {"is_limit_ad_tracking_enabled", limit},
                {"alt_id", alt_id},
                {"app_version", app_version},
                {"guid", guid},
                {"locale", locale},
                {"gdpr", gdpr},
                {"package_name", package_name},
                {"os_name", os_name},
                {"api_version", api_version}};
    if (id == RequestError::ID)
        return {{"advertising_id", advertising_id},
                {"is_limit_ad_tracking_enabled", limit},
                {"app_version", app_version},
                {"alt_id", alt_id},
                {"locale", locale},
                {"package_name", package_name},
                {"os_name", os_name},
                {"api_version", api_version}};
    // Any other id, such as that of RequestEvent, gets just these three fields and no identifier
    // of the device.
    return {{"os_name", os_name}, {"api_version", api_version}, {"app_version", app_version}};
}

void Analytics::SendRequest(const std::shared_ptr<Request>& request) {
    // The report's own fields come first and the common ones are appended; a name present in both
    // would be sent twice.
    platform::FormFields form = request->GetArgs();
    for (auto& field : CommonFields(request->GetID()))
        form.push_back(std::move(field));
    request->Post(form);
}

void Analytics::OnRequestResponse(Request& request, const Response& response) {
    // The response event is shared by all requests, so answers to others have to be left out.
    if (!_currentRequest || &request != _currentRequest.get())
        return;
    // Moving it out frees the slot for the next report and keeps this one alive after it leaves
    // the queue, as its id is still read below.
    auto current = std::move(_currentRequest);
    if (response.ok) {
        PrintLog("OnResponse: " + response.message, "green");
        if (current->IsUniq())
            _data.AddUniq(current->GetID());
        // Removed only on success, and saved together with the unique mark, so the file does not
        // hold one change without the other.
        _data.RemoveCurrentRequest();
        Save();
        TryToSendNext();
    } else {
        PrintLog("OnResponse ERROR:" + response.message, "red");
        // The failed report stays at the head and holds back those behind it. It goes out again
        // when the time has passed, or sooner if another report is enqueued.
        ResendAfter(RESEND_SECONDS);
    }
    // Only the install report's answer is read for consent, whether it succeeded or failed.
    if (current->GetID() == RequestInstall::ID)
        ReadGDRP(*current, response);
    else if (!response.ok && _data.GetGdprState() == Data::GDRP_STATE::Unknown)
        // A request ahead of the install report that fails says the server cannot be reached, which
        // answers the consent question as well as a failed install report would.
        NoValidConsentAnswer();
}

void Analytics::ReadGDRP(const Request&, const Response& response) {
    // Anything but a readable "gdpr" value of false leads to asking: a failed response, no parsed
    // body, a missing key or a value that is no bool all keep true.
    bool value = true;
    if (response.ok && response.parsed) {
        auto found = response.parsed->find("gdpr");
        if (found != response.parsed->end())
            value = ObjectExtensionsClass::TryToBool(*found).value_or(true);
    }
    SetGDPR(value);
    Save();
    ReportConsent();
}

void Analytics::NoValidConsentAnswer() {
    SetGDPR(true);
    Save();
    ReportConsent();
}

void Analytics::ReportConsent() {
    if (_onGetGdprStatusCallback) {
        // Called through a copy, so the callback may replace the stored one while it runs. The
        // stored one is kept, so repeated install failures call it again.
        auto callback = _onGetGdprStatusCallback;
        callback(_data.GetGdprState());
    }
}

void Analytics::ResendAfter(double seconds) {
    // Stores the moment, not the delay: 2.5 seconds from a clock of 10000 gives 12500.
    _resendAt.push_back(core::Clock::Current().NowMs() + static_cast<int64_t>(seconds * 1000.0));
}

void Analytics::CheckSession() {
    auto state = _data.GetGdprState();
    // No session is reported while consent is still open, or twice without a pause in between.
    if (_isSessionFired || (state != Data::GDRP_STATE::Confirmed && state != Data::GDRP_STATE::Ignored))
        return;
    // Milliseconds still missing until the pause counts as long enough. With a pause at 1000000, a
    // delay of 600000 and now at 1500000, 100000 are left, logged as 100 sec; at 1600000 the
    // session is reported.
    const int64_t left = _data.PauseTimestamp() + NEW_SESSION_DELAY - Time::TimeStampMS();
    if (left <= 0)
        Event_Session();
    else
        core::Log::Info("Tarnol::Session timout: {} sec", left / 1000);
}

void Analytics::Event_Session() {
    if (_isSessionFired) {
        core::Log::Warning("Tarnol::Session already fired");
        return;
    }
    // OnAppPause clears this, so a later return to the app can report another session.
    _isSessionFired = true;
    Enqueue(std::make_shared<RequestSession>(SERVER_URL));
}

void Analytics::Event_Install() {
    if (SERVER_URL.empty()) {
        // No server will ever answer the install report, so the consent question gets its no-answer reading
        // now rather than never.
        if (_data.GetGdprState() == Data::GDRP_STATE::Unknown)
            NoValidConsentAnswer();
        return;
    }
    Enqueue(std::make_shared<RequestInstall>(SERVER_URL));
}

void Analytics::Event_Confirm() { Enqueue(std::make_shared<RequestConfirm>(SERVER_URL)); }

void Analytics::Event_Event(const std::string& eventID) {
    Enqueue(std::make_shared<RequestEvent>(SERVER_URL, eventID));
}

void Analytics::Event_Error(const std::string& error, const std::string& stacktrace,
                            const std::string& save) {
    Enqueue(std::make_shared<RequestError>(SERVER_URL, error, stacktrace, save));
}

void Analytics::HandleException(const std::string& condition, const std::string& stacktrace, bool isError) {
    if (_errorWasSent || !isError)
        return;
    // Set before anything else runs: an error logged while the report is built or sent comes back
    // here through the log hook and would otherwise start another report.
    _errorWasSent = true;
    // The save text is optional; without a source the report carries an empty one.
    std::string save = _saveText ? _saveText() : std::string{};
    Event_Error(condition, stacktrace, save);
}

void Analytics::OnAppPause(bool paused) {
    if (paused) {
        _data.SetPauseTimestamp(Time::TimeStampMS());
        // Saved right away, because the app may be ended while paused and the next run needs the
        // time for its session check.
        Save();
        _isSessionFired = false;
    } else {
        CHECK_SESSION();
    }
}

// The second argument, a colour name at the calls above, is not used.
void Analytics::PrintLog(const std::string& text, const std::string&) {
    core::Log::Info("[GAME SERVER]: {}", text);
}

} // namespace TARNOL
