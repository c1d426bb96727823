/*
 * Drives the analytics client against a local HTTP server and checks what it sends, in which
 * order, and what it keeps in its state file between runs. The fixture's tests call Start, then
 * pump frames through Until, RunFor or by hand, and compare the request queue with what the server
 * received. A restart is played by building another client over the same folder, so the state file
 * carries data from one run to the next. The resend and session tests move a test clock, while the
 * stall and time-out tests measure real time.
 */
#include "core/json.h"
#include "core/safe_file.h"
#include "loopback.h"
#include "services/analytics/analytics_client.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace {

using services_test::LoopbackServer;
using TARNOL::Analytics;
using State = TARNOL::Data::GDRP_STATE;

// The smallest body here that counts as delivered. The status matters as well: sent with a 500,
// the same body must be refused.
const std::string kAccepted = R"({"success":true})";

/// The field names of a URL-encoded form, in order.
std::vector<std::string> FieldNames(const std::string& body) {
    // For "a=1&b=2", which has size 7, start goes 0, 4, 8 and the result is a, b. Because the loop
    // runs while start <= size, an empty body gives one empty name, and so does a trailing '&'; a
    // stray separator therefore shows up in the comparison.
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= body.size()) {
        auto end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        auto pair = body.substr(start, end - start);
        names.push_back(pair.substr(0, pair.find('=')));
        // When end was set to the body's size, this steps past it and ends the loop.
        start = end + 1;
    }
    return names;
}

// Returns the value still URL-encoded, so callers compare with text such as first%20failure. The
// first "name=" found anywhere in the body wins, so the name must not also be the tail of an
// earlier field's name. An absent field gives <missing>, which keeps it apart from one that is
// present but empty.
std::string FieldValue(const std::string& body, const std::string& name) {
    auto at = body.find(name + "=");
    if (at == std::string::npos)
        return "<missing>";
    at += name.size() + 1;
    // Without a further '&', find returns npos; npos - at is still a huge count, which substr cuts
    // to the end of the body.
    return body.substr(at, body.find('&', at) - at);
}

class AnalyticsClientTest : public services_test::ServicesTest {
protected:
    void TearDown() override {
        client.reset();
        // This event is static and outlives the client, so handlers left on it would carry over
        // into the next test.
        TARNOL::Request::OnWebResponseEvent().Clear();
        ServicesTest::TearDown();
    }

    /// Starts a client as the boot does: initialise, then the first step of the funnel. The advertising
    /// identifier arrives a frame later, as the platform's answer would.
    Analytics& Start(const std::string& url) {
        // make_unique runs before the assignment destroys the old object, so without this reset
        // two clients would exist at once over the same state file.
        client.reset();
        client = std::make_unique<Analytics>(url, dir.string());
        // Shared ownership keeps the counter alive after Start returns and common to every copy of
        // the lambda. The first call raises it to 1 and gives no answer yet; the second raises it
        // to 2 and answers.
        auto asked = std::make_shared<int>(0);
        client->SetAdvertisingIdSource([asked]() -> std::optional<TARNOL::AdvertisingIdAnswer> {
            if (++*asked < 2)
                return std::nullopt;
            return TARNOL::AdvertisingIdAnswer{"ad-id-1", true, ""};
        });
        Analytics::Initialize();
        Analytics::EVENT_EVENT("load_begin");
        return *client;
    }
    // Runs client->Update() as the step of each frame, since requests and callbacks make no
    // progress unless the client is updated.
    bool Until(const std::function<bool()>& done) {
        return RunUntil(done, [this] { client->Update(); });
    }
    // A state file that can't be read counts as an empty object, so a test then fails on its
    // comparison rather than on the reading.
    core::Json StateFile() {
        return core::ReadJson(core::ReadFile(dir.string() + "/tarnol_stats.txt").value_or("{}"));
    }
    // A request leaves this count once its reply was accepted; a refused or timed-out one stays in
    // it.
    std::size_t Queued() { return client->GetData().Requests().size(); }

    std::unique_ptr<Analytics> client;
};

TEST_F(AnalyticsClientTest, FunnelArrivesInOrderWithItsFieldsAndDoubleSlashPaths) {
    LoopbackServer server;
    server.ReplyWith(200, kAccepted);
    Start(server.Url());
    for (const char* id : {"load_adventure_init", "load_init_for_consent", "load_pre_init"})
        Analytics::EVENT_EVENT(id);
    // Five requests are the four funnel steps and the install report. The queue must be empty too,
    // because the server records a request before the client has handled its reply.
    ASSERT_TRUE(Until([&] { return server.Received().size() == 5 && Queued() == 0; }));

    auto received = server.Received();
    ASSERT_EQ(received[4].path, "/install");
    std::vector<std::string> funnel;
    for (std::size_t i = 0; i < 4; ++i) {
        // The double slash comes from a request identifier that itself starts with one,
        // "/event-log/new"; "confirm" has none and arrives as "/confirm".
        EXPECT_EQ(received[i].path, "//event-log/new");
        EXPECT_EQ(FieldNames(received[i].body),
                  (std::vector<std::string>{"token_event", "os_name", "api_version", "app_version"}));
        funnel.push_back(FieldValue(received[i].body, "token_event"));
    }
    EXPECT_EQ(funnel, (std::vector<std::string>{"load_begin", "load_adventure_init", "load_init_for_consent",
                                                "load_pre_init"}));
    // The vectors are compared element by element, so the order of the fields is part of what is
    // checked here.
    EXPECT_EQ(FieldNames(received[4].body),
              (std::vector<std::string>{"advertising_id", "is_limit_ad_tracking_enabled", "alt_id", "locale",
                                        "app_version", "guid", "package_name", "os_name", "api_version"}));
    // The source answered "ad-id-1" with tracking limited. That identifier must not appear in the
    // report, while the limit itself is passed on as 1.
    EXPECT_EQ(FieldValue(received[4].body, "advertising_id"), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(FieldValue(received[4].body, "is_limit_ad_tracking_enabled"), "1");
    EXPECT_EQ(FieldValue(received[4].body, "os_name"), "android");
}

TEST_F(AnalyticsClientTest, InstallAndConfirmAreSentOncePerInstallation) {
    LoopbackServer server;
    // A reply with gdpr true makes the client ask for consent; the session test uses false, which
    // leads to Ignored instead.
    server.ReplyWith(200, R"({"success":true,"gdpr":true})");
    std::vector<State> answers;
    Start(server.Url());
    Analytics::SetOnGetGDPRStatusCallback([&](State s) { answers.push_back(s); });
    ASSERT_TRUE(Until([&] { return !answers.empty(); }));
    EXPECT_EQ(answers.front(), State::NeedToAsk);
    Analytics::EVENT_CONFIRM();
    ASSERT_TRUE(Until([&] { return Queued() == 0; }));
    auto first = server.Paths();
    EXPECT_EQ(std::count(first.begin(), first.end(), "/install"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "/confirm"), 1);
    for (auto& r : server.Received()) {
        if (r.path == "/confirm") {
            EXPECT_EQ(FieldValue(r.body, "gdpr"), "true");
        }
    }

    // Both runs reuse the folder of the first. Each Start queues a new funnel step, so the queue
    // does work again, yet the server's totals for install and confirm must stay at one.
    for (int run = 0; run < 2; ++run) {
        Start(server.Url());
        Analytics::SetOnGetGDPRStatusCallback([&](State s) { answers.push_back(s); });
        Analytics::EVENT_CONFIRM();
        ASSERT_TRUE(Until([&] { return Queued() == 0; }));
        EXPECT_FALSE(Analytics::IsFirstStart());
    }
    auto all = server.Paths();
    EXPECT_EQ(std::count(all.begin(), all.end(), "/install"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "/confirm"), 1);
    EXPECT_EQ(answers.back(), State::Confirmed);
    // This list is what holds back a second install or confirm in later runs.
    EXPECT_EQ(StateFile()["uniq"], core::Json::parse(R"(["install","confirm"])"));
}

TEST_F(AnalyticsClientTest, UnreachableServerAnswersTheConsentQuestionWithoutStallingAFrame) {
    std::string url;
    {
        // The server is destroyed at the end of this scope, which leaves an address where nothing
        // listens.
        LoopbackServer gone;
        url = gone.Url();
    }
    std::vector<State> answers;
    Start(url);
    Analytics::SetOnGetGDPRStatusCallback([&](State s) { answers.push_back(s); });
    auto slowest = std::chrono::steady_clock::duration::zero();
    // The condition does the frame's work itself, so that exactly one Update and one Poll lie
    // between the two clock readings. The slowest pass is kept, since a single blocked frame would
    // be the failure looked for.
    ASSERT_TRUE(Until([&] {
        auto begin = std::chrono::steady_clock::now();
        client->Update();
        http->Poll();
        slowest = std::max(slowest, std::chrono::steady_clock::now() - begin);
        return !answers.empty();
    }));
    // "load_begin" stands ahead of "install"; its failure alone already tells that no answer will come.
    EXPECT_EQ(answers.front(), State::NeedToAsk);
    EXPECT_LT(slowest, std::chrono::milliseconds(500)); // far below any connect or reply time-out
    // A failed request is not dropped: it stays at the head and the ones behind it wait.
    EXPECT_EQ(client->GetData().GetCurrentRequest()->GetID(), "/event-log/new");
}

TEST_F(AnalyticsClientTest, ErrorAndGarbageRepliesKeepTheRequestForAResendThirtySecondsLater) {
    struct Case {
        int status;
        std::string body;
    };
    // A 200 alone is not enough. The body must be an object with a true success and no error
    // member, not even a null one, and an accepted body under status 500 is refused as well.
    for (const Case& c :
         {Case{200, "OK"}, Case{200, "[]"}, Case{200, "{}"}, Case{200, R"({"success":false})"},
          Case{200, R"({"success":true,"error":null})"}, Case{500, kAccepted}, Case{200, ""}}) {
        SCOPED_TRACE(c.body + " " + std::to_string(c.status));
        // Makes each round a new installation. With the list of the round before still on disk,
        // /install would be left out and the final comparison would fail.
        std::filesystem::remove(dir / "tarnol_stats.txt");
        LoopbackServer server;
        server.ReplyWith(c.status, c.body);
        Start(server.Url());
        // Waiting for Running() to reach 0 makes sure that the reply has come back, not just that
        // the request went out.
        ASSERT_TRUE(Until([&] { return server.Received().size() == 1 && http->Running() == 0; }));
        RunFor(100, [&] { client->Update(); });
        EXPECT_EQ(server.Received().size(), 1u);
        // The refused "load_begin" and the install report behind it.
        EXPECT_EQ(Queued(), 2u);

        // The good reply is set before the clock moves, so the resend is the first request to get
        // it.
        server.ReplyWith(200, kAccepted);
        // 29,000 ms is just short of the delay and must cause no traffic; the 1,000 ms added below
        // make 30,000 and release the resend.
        clock->Advance(29'000);
        RunFor(60, [&] { client->Update(); });
        EXPECT_EQ(server.Received().size(), 1u);
        clock->Advance(1'000);
        ASSERT_TRUE(Until([&] { return Queued() == 0; }));
        // The first event appears twice, once refused and once resent, and the install report
        // follows only after it was accepted.
        EXPECT_EQ(server.Paths(),
                  (std::vector<std::string>{"//event-log/new", "//event-log/new", "/install"}));
    }
}

TEST_F(AnalyticsClientTest, SlowServerTimesOutAfterFiveSecondsWhileFramesGoOn) {
    LoopbackServer server;
    server.SetReply([](const httplib::Request&, httplib::Response& res) {
        // Longer than the client's five seconds, so the good reply comes too late to count.
        std::this_thread::sleep_for(std::chrono::milliseconds(5600));
        res.set_content(kAccepted, "application/json");
    });
    std::vector<State> answers;
    Start(server.Url());
    Analytics::SetOnGetGDPRStatusCallback([&](State s) { answers.push_back(s); });
    int frames = 0;
    auto begin = std::chrono::steady_clock::now();
    // The eight seconds only bound the loop if no answer ever comes; the assertion on answers then
    // fails.
    while (answers.empty() && std::chrono::steady_clock::now() - begin < std::chrono::seconds(8)) {
        client->Update();
        http->Wait(20);
        ++frames;
    }
    auto took = std::chrono::steady_clock::now() - begin;
    ASSERT_EQ(answers, std::vector<State>{State::NeedToAsk});
    // Leaves 100 ms of tolerance below five seconds. An earlier answer would mean that something
    // other than the time-out caused it.
    EXPECT_GT(took, std::chrono::milliseconds(4900));
    // An Update that blocked on the reply would allow only a few passes in that time.
    EXPECT_GT(frames, 50);
    EXPECT_EQ(Queued(), 2u);
}

TEST_F(AnalyticsClientTest, QueueSurvivesARestartButTheFunnelDoesNot) {
    std::string url;
    {
        LoopbackServer gone;
        url = gone.Url();
    }
    Start(url);
    client->Update();
    Analytics::SetGDPR(true);
    Analytics::EVENT_CONFIRM();
    core::Log::Error("first failure");
    core::Log::Error("second failure");
    // The funnel step, install, confirm and a single error report: the second failure in the same
    // run is not queued.
    ASSERT_EQ(Queued(), 4u);
    client.reset();

    LoopbackServer server;
    server.ReplyWith(200, kAccepted);
    const int errors = core::Log::ErrorCount();
    // Start is not used here, because it would queue a fresh "load_begin" and hide whether the old
    // one was dropped.
    client = std::make_unique<Analytics>(server.Url(), dir.string());
    Analytics::Initialize();
    // Leaving the old run's funnel out is the design, not a damaged file.
    EXPECT_EQ(core::Log::ErrorCount(), errors);
    ASSERT_TRUE(Until([&] { return Queued() == 0 && server.Received().size() == 3; }));
    auto received = server.Received();
    EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/install", "/confirm", "//app-error/new"}));
    // The stored report is that of the first failure, with its text intact after the restart.
    EXPECT_EQ(FieldValue(received[2].body, "error_text"), "first%20failure");
    EXPECT_EQ(FieldNames(received[2].body)[0], "error_text");
    EXPECT_EQ(FieldValue(received[1].body, "gdpr"), "true");
}

TEST_F(AnalyticsClientTest, EmptyOrDamagedStateFileStillQueuesTheInstallReport) {
    // The last text is valid JSON with a wrong type or unknown value in every member, so each has
    // to fall back on its own.
    for (const char* text :
         {"", "{not json", "{}", R"({"uniq":7,"gdpr":"Maybe","requests":"x","pausedAt":"y"})"}) {
        SCOPED_TRACE(text);
        core::WriteFileSafely(dir.string() + "/tarnol_stats.txt", text);
        LoopbackServer server;
        server.ReplyWith(200, R"({"success":true,"gdpr":false})");
        std::vector<State> answers;
        Start(server.Url());
        // Expected even for an empty file, so a damaged state does not turn a used installation
        // into a new one.
        EXPECT_FALSE(Analytics::IsFirstStart());
        Analytics::SetOnGetGDPRStatusCallback([&](State s) { answers.push_back(s); });
        ASSERT_TRUE(Until([&] { return !answers.empty() && Queued() == 0; }));
        EXPECT_EQ(answers.front(), State::Ignored);
        auto paths = server.Paths();
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "/install"), 1);
        EXPECT_EQ(StateFile()["gdpr"], "Ignored");
    }
}

TEST_F(AnalyticsClientTest, ConfirmedStartBeforeTheServerTookConfirmIsNoErrorAndQueuesNoSecond) {
    std::string url;
    {
        LoopbackServer gone;
        url = gone.Url();
    }
    Start(url);
    Analytics::SetGDPR(true);
    Analytics::EVENT_CONFIRM();
    for (int run = 0; run < 3; ++run) {
        Start(url);
        client->Update();
        const int errors = core::Log::ErrorCount();
        std::vector<State> answers;
        Analytics::SetOnGetGDPRStatusCallback([&](State s) { answers.push_back(s); });
        // No frame runs between setting the callback and this check: a stored decision is answered
        // inside the call.
        ASSERT_EQ(answers, std::vector<State>{State::Confirmed});
        // The confirm of the first run is still queued, so this call must neither add another nor
        // log an error.
        Analytics::EVENT_CONFIRM();
        EXPECT_EQ(core::Log::ErrorCount(), errors);
        auto& requests = client->GetData().Requests();
        EXPECT_EQ(
            std::count_if(requests.begin(), requests.end(), [](auto& r) { return r->GetID() == "confirm"; }),
            1);
    }
    // The error report of the run is still free for a real error.
    core::Log::Error("real trouble");
    // A run reports one error only, so an error logged by the repeated confirm would have used it
    // up and this report would be absent.
    EXPECT_EQ(client->GetData().Requests().back()->GetID(), "/app-error/new");
}

TEST_F(AnalyticsClientTest, WithoutAnAddressNothingIsSentOrQueuedAndConsentIsAskedOnce) {
    std::vector<State> answers;
    Start("");
    Analytics::SetOnGetGDPRStatusCallback([&](State s) { answers.push_back(s); });
    client->Update();
    ASSERT_EQ(answers, std::vector<State>{State::NeedToAsk});
    Analytics::EVENT_CONFIRM();
    Analytics::CHECK_SESSION();
    core::Log::Error("an error");
    EXPECT_EQ(Queued(), 0u);
    // Nothing may wait on disk either, or a later run would find it there.
    EXPECT_EQ(StateFile()["requests"], core::Json::array());
    EXPECT_EQ(http->Running(), 0u);

    Start("");
    client->Update();
    const int errors = core::Log::ErrorCount();
    Analytics::SetOnGetGDPRStatusCallback([&](State s) { answers.push_back(s); });
    // The decision was stored although no confirm was ever queued, so the second run does not ask
    // again.
    EXPECT_EQ(answers.back(), State::Confirmed);
    Analytics::EVENT_CONFIRM();
    EXPECT_EQ(core::Log::ErrorCount(), errors);
}

TEST_F(AnalyticsClientTest, SessionIsReportedAfterFifteenHoursAwayOncePerPause) {
    LoopbackServer server;
    server.ReplyWith(200, R"({"success":true,"gdpr":false})");
    Start(server.Url());
    ASSERT_TRUE(Until([&] { return Queued() == 0 && Analytics::GetCurrentGDPRState() == State::Ignored; }));
    Analytics::CHECK_SESSION();
    ASSERT_TRUE(Until([&] { return Queued() == 0; }));
    auto sessions = [&] {
        auto paths = server.Paths();
        return std::count(paths.begin(), paths.end(), "/session");
    };
    EXPECT_EQ(sessions(), 1); // never paused: the first check reports

    client->OnAppPause(true);
    // One unit short of the delay adds no session; exactly the delay, below, does.
    clock->Advance(Analytics::NEW_SESSION_DELAY - 1);
    client->OnAppPause(false);
    EXPECT_EQ(Queued(), 0u);
    client->OnAppPause(true);
    clock->Advance(Analytics::NEW_SESSION_DELAY);
    client->OnAppPause(false);
    // The second resume has no pause of its own and must not report again, which keeps the total
    // at two.
    client->OnAppPause(false);
    ASSERT_TRUE(Until([&] { return Queued() == 0; }));
    EXPECT_EQ(sessions(), 2);
}

TEST(AnalyticsReply, AcceptsOnlyAnObjectWithSuccessAndNoError) {
    struct Case {
        std::string body;
        std::string error;
        bool ok;
    };
    // Success may also be the string "True" or the number 1. A transport error outweighs a good
    // body, as the last case shows.
    for (const Case& c :
         {Case{R"({"success":true})", "", true}, Case{R"({"success":"True"})", "", true},
          Case{R"({"success":1})", "", true}, Case{R"({"success":true,"error":null})", "", false},
          Case{R"({"success":false})", "", false}, Case{"{}", "", false}, Case{"[]", "", false},
          Case{"OK", "", false}, Case{"", "", false}, Case{R"({"success":true})", "HTTP 500", false}}) {
        SCOPED_TRACE(c.body + " / " + c.error);
        EXPECT_EQ(TARNOL::Response::Make(c.body, c.error, nullptr).ok, c.ok);
    }
}

} // namespace
