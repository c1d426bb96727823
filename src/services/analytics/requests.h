#pragma once

#include "core/json.h"
#include "core/signal.h"
#include "platform/http.h"
#include "tables/jsonable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace TARNOL {

class Request;

/// What the analytics server answered to one request.
struct Response {
    bool ok = false;
    std::string message;
    /// The body as a JSON object, or null when it was none.
    std::shared_ptr<const core::Json> parsed;
    const Request* request = nullptr;

    /// A reply succeeds only as a JSON object with "success" true and no "error" key, and only when the
    /// transport reported no error.
    static Response Make(const std::string& responseText, const std::string& error, const Request* request);
};

/// One report to the analytics server; its id is also its path under the API root.
class Request : public IJSONable, public std::enable_shared_from_this<Request> {
public:
    enum class State { None = 0, Executed = 1, Finished = 2 };

    explicit Request(std::string url, bool uniq = false) : _url(std::move(url)), _isUniq(uniq) {}

    virtual std::string GetID() const = 0;
    /// The kind's own form fields, in order.
    virtual platform::FormFields GetArgs() const { return {}; }
    std::string GetFullUrl() const { return _url + GetID(); }
    core::Json ToDict() const override;
    bool FromDict(const core::Json&) override { return true; }
    bool IsUniq() const { return _isUniq; }

    /// Posts the form to the full address with a 5 s time-out; the reply is raised on OnWebResponseEvent.
    void Post(const platform::FormFields& args);

    static core::Signal<Request&, const Response&>& OnWebResponseEvent();

    std::shared_ptr<const Response> response;
    State state = State::None;

private:
    std::string _url;
    bool _isUniq;
};

/// The install report, sent once per installation.
class RequestInstall final : public Request {
public:
    static inline const std::string ID = "install";
    explicit RequestInstall(std::string url) : Request(std::move(url), true) {}
    std::string GetID() const override { return ID; }
};

/// The report of a new session after a long absence.
class RequestSession final : public Request {
public:
    static inline const std::string ID = "session";
    explicit RequestSession(std::string url) : Request(std::move(url)) {}
    std::string GetID() const override { return ID; }
};

/// The player's consent, sent once per installation.
class RequestConfirm final : public Request {
public:
    static inline const std::string ID = "confirm";
    explicit RequestConfirm(std::string url) : Request(std::move(url), true) {}
    std::string GetID() const override { return ID; }
};

/// One step of the start-up funnel; not kept across a restart.
class RequestEvent final : public Request {
public:
    static inline const std::string ID = "/event-log/new";
    RequestEvent(std::string url, std::string eventID)
        : Request(std::move(url)), eventID(std::move(eventID)) {}
    std::string GetID() const override { return ID; }
    platform::FormFields GetArgs() const override { return {{"token_event", eventID}}; }

    std::string eventID;
};

/// The first error of a run, with its stack and the text of the save file.
class RequestError final : public Request {
public:
    static inline const std::string ID = "/app-error/new";
    explicit RequestError(std::string url) : Request(std::move(url)) {}
    RequestError(std::string url, std::string error, std::string stacktrace, std::string save)
        : Request(std::move(url)), _error(std::move(error)), _stacktrace(std::move(stacktrace)),
          _save(std::move(save)) {}
    std::string GetID() const override { return ID; }
    platform::FormFields GetArgs() const override;
    core::Json ToDict() const override;
    bool FromDict(const core::Json& dict) override;

private:
    std::string _error;
    std::string _stacktrace;
    std::string _save;
};

/// Rebuilds the stored requests of the state file.
class RequestFactory {
public:
    /// The request kind of a stored id under the given root, or null (logged) for an id it does not rebuild.
    static std::shared_ptr<Request> Create(const std::string& id, const std::string& root);
};

/// The device's language and region as "ll_CC", read through the bridge.
class Locale {
public:
    static std::string GetLocaleCode();
};

class Time {
public:
    static int64_t TimeStampMS();
};

/// Conversions of loosely typed JSON values.
namespace ObjectExtensionsClass {
/// A boolean, a number other than 0, "true"/"false" in any case; null and anything else is false.
bool ToBool(const core::Json& value);
/// The same reading, but nothing for a value that is neither of those forms (null reads as false).
std::optional<bool> TryToBool(const core::Json& value);
/// A number or numeric text as a 64-bit integer; null and anything else is 0.
int64_t ToLong(const core::Json& value);
} // namespace ObjectExtensionsClass

} // namespace TARNOL
