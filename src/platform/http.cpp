/*
 * Runs web requests without blocking, on one curl multi handle. Start registers a transfer and
 * returns the shared request; curl then fills its body and progress from inside Poll, which also
 * settles the status and runs the callback. Refused addresses take the same route through Poll, so
 * callers get their callback in one way. Nothing moves unless Poll or Wait is called, and no
 * locking protects the state, so one thread should use a client.
 */
#include "platform/http.h"

#include "core/log.h"

#include <curl/curl.h>
#include <map>

namespace platform {
namespace {

// Held as a static in Http's constructor, so curl is set up once, before the first multi handle,
// however many clients are made.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

std::string Lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool AllowedScheme(const std::string& url) {
    // The longest prefix has 8 characters, so lower-casing more of the address is not needed.
    auto l = Lower(url.substr(0, 8));
    return l.starts_with("http://") || l.starts_with("https://") || l.starts_with("file://");
}

} // namespace

struct Http::Impl {
    // Owns what curl holds raw pointers to. The request must live while curl writes to it, even if
    // the caller drops its own pointer, and curl does not copy postBody. Map nodes do not move, so
    // these addresses hold while other transfers come and go.
    struct Transfer {
        std::shared_ptr<HttpRequest> request;
        std::string postBody;
        Callback done;
    };

    CURLM* multi = nullptr;
    std::map<CURL*, Transfer> transfers;
    // Requests turned down by Start, waiting for the next Poll to run their callbacks.
    std::vector<std::pair<std::shared_ptr<HttpRequest>, Callback>> refused;

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        static_cast<HttpRequest*>(user)->body_.append(data, size * count);
        // Returning any other count would make curl abort the transfer.
        return size * count;
    }

    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        // The total is 0 while the size is unknown, so this also avoids a division by zero; 250 of
        // 1000 bytes gives 0.25. A non-zero return would abort the transfer.
        if (total > 0)
            static_cast<HttpRequest*>(user)->progress_ = static_cast<float>(now) / static_cast<float>(total);
        return 0;
    }
};

Http::Http() : impl_(std::make_unique<Impl>()) {
    static CurlGlobal global;
    impl_->multi = curl_multi_init();
}

Http::~Http() {
    // Each easy handle leaves the multi handle before it is freed, and the multi handle goes last.
    // Callbacks of unfinished transfers are not run, and their requests stay Running.
    for (auto& [easy, transfer] : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(impl_->multi);
}

std::string Http::EncodeForm(const FormFields& fields) {
    std::string body;
    for (auto& [name, value] : fields) {
        // An '=' is added even for an empty name and value, so the body is non-empty after the
        // first field. The fields a = 1 and b = "x y" give "a=1&b=x%20y".
        if (!body.empty())
            body += '&';
        char* n = curl_easy_escape(nullptr, name.c_str(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
        body += n;
        body += '=';
        body += v;
        curl_free(n);
        curl_free(v);
    }
    return body;
}

std::shared_ptr<const HttpRequest> Http::PostForm(const std::string& url, const FormFields& fields,
                                                  double timeoutSeconds, Callback done) {
    auto body = EncodeForm(fields);
    return Start(url, &body, timeoutSeconds, std::move(done));
}

std::shared_ptr<const HttpRequest> Http::Get(const std::string& url, double timeoutSeconds, Callback done) {
    return Start(url, nullptr, timeoutSeconds, std::move(done));
}

std::shared_ptr<const HttpRequest> Http::Start(const std::string& url, const std::string* postBody,
                                               double timeoutSeconds, Callback done) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = url;
    // The request is Failed on return, but its callback waits for Poll, so it never runs inside
    // the caller's Get or PostForm.
    if (!AllowedScheme(url)) {
        request->status_ = HttpRequest::Status::Failed;
        request->error_ = "unsupported address";
        impl_->refused.emplace_back(request, std::move(done));
        return request;
    }
    CURL* easy = curl_easy_init();
    auto& transfer = impl_->transfers[easy];
    transfer.request = request;
    transfer.done = std::move(done);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the line above: a web server must not be able to redirect a request to a local
    // file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, request.get());
    // Curl leaves progress reports off by default; without this, OnProgress would not be called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    // A limit of 2.5 seconds becomes 2500 ms and covers the whole transfer, connecting included.
    if (timeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    else {
        // Without a hard limit, give up on a transfer that stalls for half a minute.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
    }
    if (postBody) {
        // Copied into the transfer first, because the caller's string is a local of PostForm and
        // CURLOPT_POSTFIELDS keeps just the pointer.
        transfer.postBody = *postBody;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.postBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer.postBody.size()));
    }
    curl_multi_add_handle(impl_->multi, easy);
    return request;
}

void Http::Poll() {
    // The list is moved out before the callbacks run, so a callback that starts another refused
    // request adds to the new list, for the next Poll, and does not disturb this loop.
    auto refused = std::move(impl_->refused);
    impl_->refused.clear();
    for (auto& [request, done] : refused)
        if (done)
            done(*request);

    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        CURL* easy = msg->easy_handle;
        // Taken out of the map before the callback, so Running no longer counts it and the
        // callback may start new requests. The node keeps the request and post body alive until
        // the end of this pass.
        auto node = impl_->transfers.extract(easy);
        auto& request = *node.mapped().request;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.code_);
        // The result is read before the handle is removed below, since that invalidates msg.
        if (msg->data.result != CURLE_OK) {
            request.status_ = HttpRequest::Status::Failed;
            request.error_ = curl_easy_strerror(msg->data.result);
        } else if (request.code_ >= 400) {
            // Curl counts an error reply as a success, so a 404 is turned into a failure here,
            // with the error "HTTP 404"; the body received stays readable.
            request.status_ = HttpRequest::Status::Failed;
            request.error_ = "HTTP " + std::to_string(request.code_);
        } else {
            request.status_ = HttpRequest::Status::Done;
            request.progress_ = 1.0f;
        }
        curl_multi_remove_handle(impl_->multi, easy);
        curl_easy_cleanup(easy);
        if (node.mapped().done) {
            // An exception from one callback must not keep the other finished transfers from being
            // settled.
            try {
                node.mapped().done(request);
            } catch (const std::exception& e) {
                core::Log::Exception(e, "web request callback");
            }
        }
    }
}

void Http::Wait(int ms) {
    int fds = 0;
    // Returns early when a transfer has activity, but waits out the time when there are no
    // transfers.
    curl_multi_poll(impl_->multi, nullptr, 0, ms, &fds);
    Poll();
}

std::size_t Http::Running() const { return impl_->transfers.size() + impl_->refused.size(); }

namespace {
std::shared_ptr<Http>& Installed() {
    static std::shared_ptr<Http> http;
    return http;
}
} // namespace

Http& Http::Current() {
    auto& http = Installed();
    // Made on first use, and again after Install is given null.
    if (!http)
        http = std::make_shared<Http>();
    return *http;
}

void Http::Install(std::shared_ptr<Http> http) { Installed() = std::move(http); }

} // namespace platform
