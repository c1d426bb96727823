/*
 * Builds, posts and restores the analytics reports. Post sends a request's form, turns the answer
 * into a Response, stores it on the request and raises it on one signal shared by all requests.
 * ToDict writes a request as JSON; RequestFactory::Create picks the class by the stored id and
 * returns an object whose fields FromDict can then fill. The remaining helpers read loosely typed
 * JSON, the device locale and the clock.
 */
#include "services/analytics/requests.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/numeric.h"
#include "services/android_bridge.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace TARNOL {
namespace {

constexpr double kRequestTimeoutSeconds = 5.0;

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Text comes back without JSON quotes, null becomes empty text rather than "null", and other
// values are written as JSON, so 5 gives "5".
std::string TextOf(const core::Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return {};
    return core::WriteJson(value);
}

core::Json ArgsAsJson(const platform::FormFields& args) {
    core::Json out = core::Json::object();
    for (const auto& [key, value] : args)
        out[key] = value;
    return out;
}

} // namespace

// The early returns leave `ok` false and `parsed` null, with the raw text in `message`. An "error"
// key fails the reply by its mere presence: {"success":true,"error":null} is not ok, yet `parsed`
// is still set, so callers can read a refused reply.
Response Response::Make(const std::string& responseText, const std::string& error, const Request* request) {
    Response r;
    r.message = responseText;
    r.request = request;
    if (responseText.empty() || !error.empty())
        return r;
    try {
        core::Json body = core::ReadJson(responseText);
        if (!body.is_object())
            return r;
        // The move comes before the lookup because `success` is an iterator into the shared
        // object.
        auto parsed = std::make_shared<core::Json>(std::move(body));
        auto success = parsed->find("success");
        r.ok =
            success != parsed->end() && ObjectExtensionsClass::ToBool(*success) && !parsed->contains("error");
        r.parsed = std::move(parsed);
    } catch (const std::exception&) {
        // A body that is no JSON at all is a failed reply like any other.
    }
    return r;
}

core::Json Request::ToDict() const { return core::Json{{"id", GetID()}}; }

core::Signal<Request&, const Response&>& Request::OnWebResponseEvent() {
    static core::Signal<Request&, const Response&> event;
    return event;
}

void Request::Post(const platform::FormFields& args) {
    state = State::Executed;
    const std::string url = GetFullUrl();
    core::Log::Info("<color=cyan> Sending TO: {}</color>\n{}", url, core::WriteJson(ArgsAsJson(args)));
    // The request must be owned by a shared_ptr that outlives the exchange; otherwise the lock
    // below fails and the reply is dropped without a signal.
    std::weak_ptr<Request> weak = weak_from_this();
    platform::Http::Current().PostForm(
        url, args, kRequestTimeoutSeconds, [weak](const platform::HttpRequest& web) {
            auto self = weak.lock();
            if (!self)
                return;
            auto reply = std::make_shared<Response>(Response::Make(web.Body(), web.Error(), self.get()));
            // Response and state are set before the signal, so listeners see a finished request.
            // `self` and `reply` keep both objects alive even if a listener drops the request from
            // its queue.
            self->response = reply;
            self->state = State::Finished;
            OnWebResponseEvent().Raise(*self, *reply);
        });
}

platform::FormFields RequestError::GetArgs() const {
    return {{"error_text", _error}, {"error_stack", _stacktrace}, {"player_progress", _save}};
}

// The keys must match those FromDict reads; "id" is what lets the factory choose this class again.
core::Json RequestError::ToDict() const {
    return core::Json{
        {"id", GetID()}, {"error_text", _error}, {"error_stack", _stacktrace}, {"player_progress", _save}};
}

// A missing key or a non-object leaves the field empty and still counts as success. The URL is not
// restored here; it comes from the constructor.
bool RequestError::FromDict(const core::Json& dict) {
    auto read = [&](const char* key) {
        if (!dict.is_object())
            return std::string{};
        auto found = dict.find(key);
        return found == dict.end() ? std::string{} : TextOf(*found);
    };
    _error = read("error_text");
    _stacktrace = read("error_stack");
    _save = read("player_progress");
    return true;
}

// RequestEvent has no branch, so its id yields null, which callers must handle.
std::shared_ptr<Request> RequestFactory::Create(const std::string& id, const std::string& root) {
    if (id == RequestInstall::ID)
        return std::make_shared<RequestInstall>(root);
    if (id == RequestConfirm::ID)
        return std::make_shared<RequestConfirm>(root);
    if (id == RequestSession::ID)
        return std::make_shared<RequestSession>(root);
    if (id == RequestError::ID)
        return std::make_shared<RequestError>(root);
    core::Log::Error("Tarnol:RequestFactory: Cannot create request with id: {}", id);
    return nullptr;
}

std::string Locale::GetLocaleCode() {
    using services::AndroidBridge;
    std::shared_ptr<services::AndroidClass> cls;
    try {
        cls = AndroidBridge::FindClass("java.util.Locale");
    } catch (const services::AndroidError&) {
        core::Log::Info("cls null");
        return "unknown";
    }
    try {
        auto locale = services::AndroidHandle(cls->CallStatic("getDefault", {}));
        if (!locale) {
            core::Log::Info("locale null");
            return "unknown";
        }
        std::string code = services::AndroidText(locale->Call("getLanguage", {})) + "_" +
                           services::AndroidText(locale->Call("getCountry", {}));
        core::Log::Info("Android lang: {}", code);
        return code;
    } catch (const services::AndroidError& e) {
        core::Log::Warning("locale failed: {}", e.what());
        return "unknown";
    }
}

int64_t Time::TimeStampMS() { return core::Clock::Current().NowMs(); }

namespace ObjectExtensionsClass {

// An empty result keeps unreadable apart from false: the number 1 is true, but the text "1" or
// "yes" gives nothing.
std::optional<bool> TryToBool(const core::Json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_null())
        return false;
    if (value.is_string()) {
        std::string text = Lower(value.get<std::string>());
        if (text == "true")
            return true;
        if (text == "false")
            return false;
    }
    return std::nullopt;
}

bool ToBool(const core::Json& value) { return TryToBool(value).value_or(false); }

int64_t ToLong(const core::Json& value) {
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (value.is_number())
        return core::SaturatingCast<int64_t>(value.get<double>());
    if (value.is_string()) {
        try {
            // Parsing stops at the first non-digit, so "12abc" gives 12; text without leading
            // digits or out of range throws and becomes 0.
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

} // namespace ObjectExtensionsClass
} // namespace TARNOL
