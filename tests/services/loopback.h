#pragma once

#include "core/clock.h"
#include "core/log.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "services/android_bridge.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

/// A request the loopback server received.
struct ReceivedRequest {
    std::string path;
    std::string body;
};

/// A real HTTP server on loopback that records every POST and answers through a replaceable handler.
class LoopbackServer {
public:
    using Reply = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() {
        server_.Post(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                // The lock covers recording the request and copying the reply. The copy is called
                // after release, so a slow handler does not hold up the test thread, and one that
                // calls SetReply or Received does not deadlock on this mutex.
                std::lock_guard lock(mutex_);
                received_.push_back({req.path, req.body});
                reply = reply_;
            }
            // With no Reply set, the library answers 200 with an empty body.
            if (reply)
                reply(req, res);
        });
        server_.Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::string body;
            bool found = false;
            int delayMs = 0;
            {
                std::lock_guard lock(mutex_);
                received_.push_back({req.path, ""});
                auto file = files_.find(req.path);
                found = file != files_.end();
                if (found)
                    body = file->second;
                // An empty delayedPath_ matches every path. After DelayGets(50, "/a") a GET of
                // "/a" waits 50 ms and one of "/b" does not wait.
                if (delayedPath_.empty() || delayedPath_ == req.path)
                    delayMs = getDelayMs_;
            }
            // Sleeps outside the lock, and before the lookup result is used, so a 404 is held back
            // as well.
            if (delayMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            if (!found) {
                res.status = 404;
                return;
            }
            res.set_content(body, "application/octet-stream");
        });
        // One request per connection, so that stopping never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server runs: stop() does nothing to a server that has not started, and
        // the destructor's join would then never return.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        // The handlers use the members, so the thread has to end before they go; destroying a
        // std::thread that is still joinable would also end the program.
        thread_.join();
    }

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void SetReply(Reply reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }
    void ReplyWith(int status, std::string body) {
        // Status and body are captured by value, so the same answer serves each later POST until
        // the reply is replaced.
        SetReply([status, body = std::move(body)](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    /// Serves the bytes at that path to GET requests.
    void Serve(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(body);
    }
    /// Holds the GET answers of one path (or of every path) back this long.
    void DelayGets(int ms, std::string path = {}) {
        std::lock_guard lock(mutex_);
        getDelayMs_ = ms;
        delayedPath_ = std::move(path);
    }
    std::size_t Hits(const std::string& path) {
        std::size_t n = 0;
        for (auto& r : Received())
            n += r.path == path ? 1 : 0;
        return n;
    }
    std::vector<ReceivedRequest> Received() {
        // Returns a copy, so callers can iterate while the server thread goes on appending.
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (auto& r : Received())
            paths.push_back(r.path);
        return paths;
    }
    httplib::Server& Raw() { return server_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards received_, reply_, files_, getDelayMs_ and delayedPath_.
    std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
    Reply reply_;
    std::map<std::string, std::string> files_;
    int getDelayMs_ = 0;
    std::string delayedPath_;
};

/// A fresh data folder, web client, preferences, bridge and virtual clock for each test.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run at the same time apart; the
        // removal below clears what an earlier run left under the same name.
        dir = std::filesystem::temp_directory_path() /
              ("marrowby-services-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        clock = std::make_shared<core::ManualClock>(1'700'000'000'000);
        core::Clock::Install(clock);
        http = std::make_shared<platform::Http>();
        platform::Http::Install(http);
        prefs = std::make_shared<platform::Preferences>((dir / "prefs.json").string());
        platform::Preferences::Install(prefs);
        services::AndroidBridge::Reset();
    }
    void TearDown() override {
        services::AndroidBridge::Reset();
        platform::Http::Install(nullptr);
        platform::Preferences::Install(nullptr);
        core::Clock::Install(nullptr);
        std::filesystem::remove_all(dir);
    }

    /// Polls the web client (and the given step) until the condition holds or about four seconds pass.
    bool RunUntil(const std::function<bool()>& done, const std::function<void()>& step = {}) {
        for (int i = 0; i < 200; ++i) {
            if (step)
                step();
            if (done())
                return true;
            http->Wait(20);
        }
        // A last look, because the final Wait may be the one that met the condition.
        return done();
    }
    /// Polls for a while without a condition, to show that nothing more happens.
    void RunFor(int ms, const std::function<void()>& step = {}) {
        // Rounds up to whole 20 ms waits: 50 ms gives three, at t = 0, 20 and 40.
        for (int t = 0; t < ms; t += 20) {
            if (step)
                step();
            http->Wait(20);
        }
    }

    std::filesystem::path dir;
    std::shared_ptr<core::ManualClock> clock;
    std::shared_ptr<platform::Http> http;
    std::shared_ptr<platform::Preferences> prefs;
};

} // namespace services_test
