#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// One web request: polled by the game each frame, never blocking it.
class HttpRequest {
public:
    enum class Status { Running, Done, Failed };

    Status GetStatus() const { return status_; }
    bool IsDone() const { return status_ != Status::Running; }
    /// The HTTP status code, 0 for file addresses and failures before a reply.
    long Code() const { return code_; }
    const std::string& Body() const { return body_; }
    const std::string& Error() const { return error_; }
    /// Fraction of the body received so far, 0 to 1 (0 while the size is unknown).
    float Progress() const { return progress_; }
    const std::string& Url() const { return url_; }

private:
    friend class Http;
    std::string url_;
    Status status_ = Status::Running;
    long code_ = 0;
    std::string body_;
    std::string error_;
    float progress_ = 0.0f;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

/// The web client: form posts and downloads on libcurl's multi interface, finished by Poll.
/// Only http, https and file addresses are fetched.
class Http {
public:
    using Callback = std::function<void(const HttpRequest&)>;

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Posts URL-encoded fields in the given order.
    std::shared_ptr<const HttpRequest> PostForm(const std::string& url, const FormFields& fields,
                                                double timeoutSeconds, Callback done = {});
    /// Fetches an address; a time-out of 0 waits as long as the transfer makes progress.
    std::shared_ptr<const HttpRequest> Get(const std::string& url, double timeoutSeconds = 0,
                                           Callback done = {});

    /// Moves transfers on and runs the callbacks of those that finished. Call once a frame.
    void Poll();
    /// Waits for transfers for at most `ms` milliseconds, then polls (for tools and tests).
    void Wait(int ms);
    std::size_t Running() const;

    /// The client of the running game; tests install their own.
    static Http& Current();
    static void Install(std::shared_ptr<Http> http);

    /// The body of a URL-encoded form, fields in order.
    static std::string EncodeForm(const FormFields& fields);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<const HttpRequest> Start(const std::string& url, const std::string* postBody,
                                             double timeoutSeconds, Callback done);
};

} // namespace platform
