/*
 * Starts the whole game from its splash screen and checks how it comes through consent, network
 * trouble, pauses and changes of location. Server plays the outside services on loopback, with its
 * handlers on other threads, so tests wait in RunUntil() for reports to arrive before comparing
 * them. Service addresses go into options before the Start() they are meant for; a first start
 * then needs Accept(), and InTheCity() tells when loading is over. A Close() followed by another
 * Start() in the same data folder is a later start of the same installation.
 */
#include "game_fixture.h"

#include "app/screen_query.h"
#include "city/business_mono.h"
#include "city/city_host.h"
#include "city/main_controller.h"
#include "core/clock.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "platform/window.h"
#include "services/ads/tads_bridge.h"
#include "services/android_bridge.h"
#include "services/boot/game_classes.h"
#include "services/bundles/assets_loader.h"
#include "services/bundles/bundle_archive.h"
#include "services/bundles/bundle_manager.h"
#include "services/loading/game_loading_controller.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/tutorial.h"
#include "tables/reminders.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace app {
namespace {

/// A request the loopback server took.
struct Received {
    std::string path;
    std::string body;
};

/// A real HTTP server on loopback for the game's outside services: records every request, answers POSTs
/// as it is told, serves files to GETs and can hold every answer back until released.
class Server {
public:
    Server() {
        server_.Post(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // Recorded before the wait, so a held request can already be counted. The wait gives
            // up the mutex, and its cap of 20 seconds lets the handler finish even without a
            // release. Status and body are read afterwards, so they are the ones in force by then.
            Take(req);
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return !holding_; });
            res.status = status_;
            res.set_content(reply_, "application/json");
        });
        server_.Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Take(req);
            std::lock_guard lock(mutex_);
            auto file = files_.find(req.path);
            // A path without a file answers 404, which serves as a missing download. Hold() does
            // not delay GETs.
            if (file == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(file->second, "application/octet-stream");
        });
        // One request per connection, so an idle kept-alive connection does not occupy a worker
        // and slow the shutdown.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, and binding before the thread starts means port_ is set
        // once and can be read without the lock.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Without this wait a short test could reach stop() before the server listens, and join()
        // might then wait for a server that was never told to end.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        // Held handlers must be let go first: the listening thread waits for its workers before it
        // returns, and join() waits for that thread.
        Release();
        server_.stop();
        thread_.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Reply(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        reply_ = std::move(body);
    }
    void Serve(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    void Hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        released_.notify_all();
    }
    std::vector<Received> Requests() {
        std::lock_guard lock(mutex_);
        // A copy, because handlers may add requests while the caller reads.
        return received_;
    }
    std::size_t Count(const std::string& path) {
        auto all = Requests();
        return std::count_if(all.begin(), all.end(), [&](const Received& r) { return r.path == path; });
    }
    /// The ids of the funnel's reports, in the order they arrived.
    std::vector<std::string> Funnel() {
        std::vector<std::string> ids;
        for (const Received& r : Requests()) {
            if (r.path != "//event-log/new")
                continue;
            // The key with its equals sign is 12 characters long. In
            // a=1&token_event=load_begin&b=2 it starts at 4 and the next & is at 26, so 26 - 4 -
            // 12 gives the 10 characters of load_begin. With no & after it, find() returns npos
            // and substr() runs to the end of the body.
            auto at = r.body.find("token_event=");
            if (at != std::string::npos)
                ids.push_back(r.body.substr(at + 12, r.body.find('&', at) - at - 12));
        }
        return ids;
    }

private:
    void Take(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        received_.push_back({req.path, req.body});
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards holding_, status_, reply_, files_ and received_, which the test and the handlers
    // share. It is not recursive, so handlers call Take() before locking it themselves.
    std::mutex mutex_;
    std::condition_variable released_;
    bool holding_ = false;
    int status_ = 200;
    std::string reply_ = R"({"success":true,"gdpr":true})";
    std::map<std::string, std::string> files_;
    std::vector<Received> received_;
};

/// An ad plug-in that takes every call and never reports back.
class SilentPlugin final : public services::AndroidClass, public services::AndroidObject {
public:
    services::AndroidValue CallStatic(const std::string& method, const services::AndroidArgs&) override {
        if (method == "getInstance")
            return services::AndroidObjectPtr(self.lock());
        return {};
    }
    services::AndroidValue Call(const std::string&, const services::AndroidArgs&) override { return {}; }
    // Weak, because a shared pointer to itself would keep the object alive for good. The test sets
    // it after make_shared.
    std::weak_ptr<SilentPlugin> self;
};

/// The whole game from its splash screen, with its consent and loading.
class BootTest : public GameTest {
protected:
    bool InTheCity() {
        // Three things must hold together: the city reports its scene loaded, the splash scene is
        // gone, and no loading controller is left. Early in a start there is no MainController
        // yet, hence the null test.
        auto* main = city::MainController::Instance();
        return main && main->SceneIsLoaded && !game->World().SceneByName("SplashScreen") &&
               !services::GameLoadingController::Instance();
    }
    /// Waits for the privacy window, lets it finish growing and accepts it.
    void Accept() {
        ASSERT_TRUE(RunUntil([&] { return Find("AcceptPrivacy") != nullptr; })) << Errors();
        RunFor(0.5);
        Tap("AcceptPrivacy");
    }
};

// The 14 reports, in order, of a start that asks the privacy question; load_show_pp and
// load_pp_confirmed are the two that a later start leaves out.
const std::vector<std::string> kFirstStartFunnel = {
    "load_begin",           "load_adventure_init", "load_init_for_consent", "load_inited_for_consent",
    "load_adv_id_init",     "load_pre_init",       "load_on_gdpr_state",    "load_show_pp",
    "load_pp_confirmed",    "load_initialize",     "load_initialized",      "load_location",
    "load_location_loaded", "load_finish"};

TEST_F(BootTest, FirstStartAsksForConsentOverHttpAndLaterStartsDoNot) {
    Server server;
    options.analyticsUrl = server.Url();
    Start();
    Accept();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    // Reports may still be on their way when the city is up, so their number is awaited before
    // their order is compared.
    ASSERT_TRUE(RunUntil([&] { return server.Funnel().size() == kFirstStartFunnel.size(); }));
    EXPECT_EQ(server.Funnel(), kFirstStartFunnel);
    EXPECT_EQ(city::MainController::Instance()->GetCurrentBusines()->Id(), "bakery");
    game->Close();

    Start();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    EXPECT_FALSE(privacyShown);
    const std::vector<std::string> later = {
        "load_begin",       "load_adventure_init", "load_init_for_consent", "load_inited_for_consent",
        "load_adv_id_init", "load_pre_init",       "load_on_gdpr_state",    "load_initialize",
        "load_initialized", "load_location",       "load_location_loaded",  "load_finish"};
    // The server has kept the first run's 14 reports, so the total awaited is 14 + 12 = 26, and
    // the first 14 are then cut off to leave the second run's.
    ASSERT_TRUE(RunUntil([&] { return server.Funnel().size() == kFirstStartFunnel.size() + later.size(); }));
    std::vector<std::string> second = server.Funnel();
    second.erase(second.begin(), second.begin() + static_cast<long>(kFirstStartFunnel.size()));
    EXPECT_EQ(second, later);
    EXPECT_EQ(server.Count("/install"), 1u);
    EXPECT_EQ(server.Count("/confirm"), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BootTest, WithoutAServerTheFirstStartStillAsksOnceAndPlays) {
    Start();
    Accept();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    game->Close();
    Start();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    EXPECT_FALSE(privacyShown);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BootTest, ServerDownSlowOrAnsweringNonsenseNeverHoldsTheStart) {
    struct Case {
        const char* what;
        std::function<void(Server&)> set;
        bool down;
    };
    // A case says how the server is prepared and whether the game is pointed elsewhere. The
    // garbage case answers 200, so the status alone does not give it away and the body has to be
    // judged.
    const std::vector<Case> cases = {
        {"down", [](Server&) {}, true},
        {"slow", [](Server& s) { s.Hold(); }, false},
        {"failing", [](Server& s) { s.Reply(500, "oops"); }, false},
        {"garbage", [](Server& s) { s.Reply(200, "<html>not here</html>"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own makes each case a first start. In a shared folder the second case
        // would remember the consent, and Accept() would wait for a window that does not come.
        options.dataDir = folder + "/" + c.what;
        Server server;
        c.set(server);
        options.analyticsUrl = c.down ? "http://127.0.0.1:1" : server.Url();
        Start();
        // No valid answer to the install report means the player is asked.
        Accept();
        ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
        game->Close();
        // The game goes before its server, and in the slow case before Release() is called, so
        // closing must not depend on an answer.
        game.reset();
        server.Release();
    }
}

TEST_F(BootTest, ReportsQueuedWhileTheServerIsDownAreSentAtTheNextStart) {
    options.analyticsUrl = "http://127.0.0.1:1";
    Start();
    Accept();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    game->Close();

    // The install and the consent wait for the server; the funnel only ever tells of its own run.
    Server server;
    options.analyticsUrl = server.Url();
    errors.clear();
    Start();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    // 12 is the length of the funnel for a start that does not ask the privacy question.
    ASSERT_TRUE(RunUntil([&] { return server.Count("/confirm") == 1 && server.Funnel().size() >= 12; }));
    auto requests = server.Requests();
    EXPECT_EQ(requests[0].path, "/install");
    EXPECT_EQ(requests[1].path, "/confirm");
    EXPECT_EQ(server.Funnel().front(), "load_begin");
    EXPECT_EQ(server.Count("/install"), 1u);
    EXPECT_FALSE(privacyShown);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BootTest, SilentAdPluginAndIdentifierHoldTheStartOnlyUntilTheirTimers) {
    Start();
    auto silent = std::make_shared<SilentPlugin>();
    silent->self = silent;
    services::AndroidBridge::RegisterClass(TAdsAndroid::helperClassName, silent);
    services::AndroidBridge::RegisterClass(TAdsAndroid::tAdsClassName, silent);
    ASSERT_TRUE(services::GameClasses::Instance());
    services::GameClasses::Instance()->SetAdvertisingIdSource([] { return std::nullopt; });

    // The timer starts when the start-up asks the plug-in, which waits for the splash scene to load.
    ASSERT_TRUE(RunUntil([&] {
        return std::find(lines.begin(), lines.end(), "GAME_CLASSES:: InitForConsent") != lines.end();
    }));
    // The two waits bracket the timer: still quiet 6.5 seconds after the request was logged, and
    // given up by 7.5.
    RunFor(6.5);
    EXPECT_FALSE(privacyShown);
    EXPECT_FALSE(Logged("SKIPPING ADS CONSENT CALLBACK"));
    RunFor(1);
    EXPECT_TRUE(Logged("GAME_CLASSES:: InitForConsentTimer, SKIPPING ADS CONSENT CALLBACK"));
    // The identifier gets a wait of its own; then the start goes on, once, to the privacy question.
    EXPECT_FALSE(privacyShown);
    Accept();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    EXPECT_EQ(std::count_if(
                  errors.begin(), errors.end(),
                  [](const std::string& e) { return e.find("SKIPPING ADS CONSENT") != std::string::npos; }),
              1);
}

TEST_F(BootTest, LocationThatCannotBeLoadedGivesWayToTheShoppingStreet) {
    // A download server whose further locations are damaged.
    Server server;
    // The archive is whole and its XML well formed; the damage is a prefab name that does not
    // exist, so the failure comes when a scene is loaded, not when the bundle is downloaded.
    const std::string bundle = services::ContentBundle::Write(
        {{"bundle.json", R"({"id":"addlocations"})"},
         {"scenes/Level_Fantasy.xml", "<scene><object prefab=\"no_such_prefab\"/></scene>"},
         {"scenes/Level_Apo.xml", "<scene><object prefab=\"no_such_prefab\"/></scene>"}});
    server.Serve("/release/v2/Android/addlocations", bundle);
    // The manifest gives the hash of the very bytes served above, so bundle and manifest agree.
    server.Serve("/release/v2/Android/Android",
                 services::ContentBundle::Write(
                     {{services::BundleManifest::kEntry,
                       services::BundleManifest::Text({{"addlocations", services::BundleHash(bundle)}})}}));
    options.downloadUrl = server.Url();
    Start();
    Accept();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    Adventure* adventure = &services::GameClasses::Instance()->GetAdventure();

    // A later change to a scene that is not there: logged, and the street comes back.
    city::CityHost& host = city::CityHost::Current();
    host.LoadLocationScene("Level_Nowhere");
    // The log entry is part of the condition because the street was already the current scene:
    // without it the wait could end before the change had begun.
    ASSERT_TRUE(RunUntil([&] {
        return Logged("Level_Nowhere") && host.CurrentLocationScene() == "Level_MegaMall" && InTheCity();
    }));
    EXPECT_EQ(adventure->GetCurrentLocation(), "neutral");

    // A start in a location whose downloaded scene is damaged: the loading screen falls back the same way.
    adventure->UnlockLocation("trader");
    adventure->SetCurrentLocation("trader");
    // Saved before the close, so that the next start begins in the damaged location. The adventure
    // pointer belongs to this run, which is why the last check fetches the adventure anew.
    adventure->Save();
    game->Close();
    errors.clear();
    Start();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    EXPECT_TRUE(Logged("Level_Fantasy"));
    EXPECT_EQ(city::CityHost::Current().CurrentLocationScene(), "Level_MegaMall");
    EXPECT_EQ(services::GameClasses::Instance()->GetAdventure().GetCurrentLocation(), "neutral");
}

} // namespace
} // namespace app

namespace app {
namespace {

/// Keeps what the game asks of the platform's reminders.
class RecordedReminders final : public ReminderScheduler {
public:
    void Schedule(const Reminder& r) override {
        scheduled.push_back(r.id + " " + std::to_string(r.delaySeconds));
    }
    void CancelAll() override {
        ++cancels;
        scheduled.clear();
    }
    std::vector<std::string> scheduled;
    int cancels = 0;
};

TEST_F(BootTest, APauseSavesAndSchedulesOneSetOfRemindersThatAResumeCancels) {
    Start();
    Accept();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    auto reminders = std::make_shared<RecordedReminders>();
    ReminderScheduler::Install(reminders);
    Adventure& adventure = services::GameClasses::Instance()->GetAdventure();
    // The save file is removed so that finding it after the pause proves the pause wrote it.
    std::filesystem::remove(Adventure::FileName());

    game->SetPaused(true);
    const std::vector<std::string> fresh = reminders->scheduled;
    ASSERT_EQ(fresh.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(fresh.begin(), fresh.begin() + 4),
              (std::vector<std::string>{"tutor 120", "tutor 2400", "boss_defeat 300", "trap_diamond 700"}));
    // rfind(text, 0) == 0 tests for a beginning, so the three returns are checked by id and their
    // delays left open. At i = 4 the entry must begin with back3.
    for (std::size_t i = 4; i < 7; ++i)
        EXPECT_EQ(fresh[i].rfind(std::vector<std::string>{"back3", "back5", "back7"}[i - 4], 0), 0u)
            << fresh[i];
    // The pause kept the playthrough.
    EXPECT_TRUE(std::filesystem::exists(Adventure::FileName()));

    game->SetPaused(false);
    game->SetPaused(true);
    // This pause follows another without a resume between them; had it added to the first, the
    // list would hold 14 entries, not 7.
    game->SetPaused(true);
    EXPECT_EQ(reminders->scheduled, fresh);
    EXPECT_GE(reminders->cancels, 1);
    game->SetPaused(false);
    EXPECT_TRUE(reminders->scheduled.empty());

    // Past the tutorial with both later shops open and no boss about: only the returns and the diamond.
    adventure.GetTutorial().SetTaskCompleted("tutor_investor");
    adventure.GetBusiness("stationary")->AddLevel(1);
    adventure.GetBusiness("electro")->AddLevel(1);
    game->SetPaused(true);
    // Of the seven reminders the two for the tutorial are gone, which leaves five with a boss and
    // four without. The playthrough may have either, so the test asks it.
    ASSERT_EQ(reminders->scheduled.size(), adventure.GetCurrentBoss() ? 5u : 4u);
    EXPECT_EQ(reminders->scheduled.front(),
              adventure.GetCurrentBoss() ? "boss_defeat 300" : "trap_diamond 700");
    game->SetPaused(false);
    // The scheduler is installed through a static call and would outlast this test, so the
    // recorder is taken out again.
    ReminderScheduler::Install(nullptr);
}

TEST_F(BootTest, FailedDownloadOfTheFurtherLocationsIsTriedAgainByATap) {
    Start();
    Accept();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    services::GameClasses::Instance()->GetAdventure().UnlockLocation("trader");
    game->Close();

    Server server;
    // The server has no files yet, so the request for the manifest gets 404.
    options.downloadUrl = server.Url();
    Start();
    ASSERT_TRUE(RunUntil([&] { return Find("RetryHint") != nullptr; })) << Errors();
    // The screen says what went wrong: the download's own words.
    ASSERT_TRUE(Find("Preloader/Message"));
    const auto texts = TextsOf(*Find("Preloader/Message"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("manifest"), std::string::npos) << texts[0];
    EXPECT_FALSE(InTheCity());

    const std::string bundle = services::ContentBundle::Write(
        {{"bundle.json", R"({"id":"addlocations"})"}, {"scenes/Level_Fantasy.xml", "<scene/>"}});
    server.Serve("/release/v2/Android/addlocations", bundle);
    server.Serve("/release/v2/Android/Android",
                 services::ContentBundle::Write(
                     {{services::BundleManifest::kEntry,
                       services::BundleManifest::Text({{"addlocations", services::BundleHash(bundle)}})}}));
    Tap("PlayArea");
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    EXPECT_TRUE(services::AssetsLoader::IsLoaded());
    // The manifest is asked for twice, the first time in vain; that try ended there, so the bundle
    // is fetched once.
    EXPECT_EQ(server.Count("/release/v2/Android/Android"), 2u);
    EXPECT_EQ(server.Count("/release/v2/Android/addlocations"), 1u);
}

TEST_F(BootTest, LocationChangeFadesToBlackUnloadsLoadsAndFadesBack) {
    Start();
    Accept();
    ASSERT_TRUE(RunUntil([&] { return InTheCity(); })) << Errors();
    Adventure& adventure = services::GameClasses::Instance()->GetAdventure();
    adventure.UnlockLocation("trader");
    // The market comes in the bundle of the further locations, fetched first as the map does.
    ASSERT_TRUE(services::AssetsLoader::Current());
    services::AssetsLoader::Current()->LoadAndDownload(true);
    ASSERT_TRUE(RunUntil([] { return services::AssetsLoader::IsLoaded(); })) << Errors();
    RunFor(0.1);
    auto faderUp = [&] { return Find("LocationPreloader/Fader") != nullptr; };
    ASSERT_FALSE(faderUp());

    city::CityHost::Current().LoadLocationScene("Level_Fantasy");
    std::vector<std::string> seen;
    auto note = [&](const std::string& what) {
        if (seen.empty() || seen.back() != what)
            seen.push_back(what);
    };
    // The condition also records: when evaluated it notes the fader, the city and the scenes
    // present, as in black+city+street. note() drops repeats, so many frames alike make one entry.
    ASSERT_TRUE(RunUntil([&] {
        auto* main = city::MainController::Instance();
        const bool loaded = main && main->SceneIsLoaded;
        note(std::string(faderUp() ? "black" : "clear") + (loaded ? "+city" : "") +
             (game->World().SceneByName("Level_MegaMall") ? "+street" : "") +
             (game->World().SceneByName("Level_Fantasy") ? "+market" : ""));
        return loaded && !faderUp() && adventure.GetCurrentLocation() == "trader";
    })) << Errors();
    // Black from the first frame until the market has started; never both towns at once; the street's
    // components hear of its going before it goes, and the market's start happens behind the black.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "clear+city+market");
    // Every entry but the last must begin with black, so a glimpse of either town before the end
    // fails here.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].rfind("black", 0), 0u) << seen[i];
        EXPECT_FALSE(seen[i].find("street") != std::string::npos &&
                     seen[i].find("market") != std::string::npos);
    }
    EXPECT_EQ(seen.front(), "black+city+street");
    // A plain black entry is the moment with no loaded city and neither scene. Other black states
    // may lie in between, so the list is not compared whole.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "black"), seen.end());
    EXPECT_EQ(seen[seen.size() - 2], "black+city+market");
    EXPECT_EQ(city::CityHost::Current().CurrentLocationScene(), "Level_Fantasy");
    EXPECT_FALSE(Logged("LOCATION LOADER")) << Errors();
}

} // namespace
} // namespace app
