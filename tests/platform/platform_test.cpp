/*
 * Tests the platform layer against real files, an HTTP server on the loopback address and a clock
 * moved by hand. TempDir gives a test its own scratch folder, and HttpTest adds a server thread
 * whose handlers answer the requests made by platform::Http. Clock and Preferences are installed
 * globally, so tests that replace them install null again at their end; otherwise the next test in
 * the process would start with the old one. Reminder and retry delays are passed by advancing the
 * ManualClock, not by waiting.
 */
#include "core/clock.h"
#include "core/log.h"
#include "core/safe_file.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "platform/reminders.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <regex>
#include <thread>

namespace {

// The folder name holds the process id and the test name, so processes running at the same time do
// not share it. SetUp removes the folder first because a run that crashed may have left one under
// a reused id. The using aliases give the same fixture different suite names.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("marrowby-platform-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

using PreferencesTest = TempDir;

TEST_F(PreferencesTest, ValuesSurviveAReloadAndADamagedFileReadsAsEmpty) {
    {
        platform::Preferences prefs(File("prefs.json"));
        prefs.SetFloat("marrowby_music", 0.25f);
        prefs.SetInt("save_enabled", 1);
        prefs.SetString("ads_lite_config", "{\"a\":1}");
        ASSERT_TRUE(prefs.Flush());
    }
    platform::Preferences again(File("prefs.json"));
    EXPECT_FLOAT_EQ(again.GetFloat("marrowby_music", 0.5f), 0.25f);
    EXPECT_EQ(again.GetInt("save_enabled"), 1);
    EXPECT_EQ(again.GetString("ads_lite_config"), "{\"a\":1}");
    EXPECT_FLOAT_EQ(again.GetFloat("missing", 0.5f), 0.5f);

    // The object is never closed, so the text is not valid JSON; not even the key that looks
    // complete may be read from it.
    ASSERT_TRUE(core::WriteFileSafely(File("prefs.json"), "{\"marrowby_music\": 0.2"));
    platform::Preferences damaged(File("prefs.json"));
    EXPECT_FALSE(damaged.HasKey("marrowby_music"));
    EXPECT_FLOAT_EQ(damaged.GetFloat("marrowby_music", 0.5f), 0.5f);

    ASSERT_TRUE(core::WriteFileSafely(File("prefs.json"),
                                      R"({"big":1e300,"small":-1e300,"count":9223372036854775807})"));
    platform::Preferences outOfRange(File("prefs.json"));
    // 1e300 exceeds the largest float, about 3.4e38, and the count exceeds int. Both must end at
    // the limit of the type asked for, not at infinity or a wrapped number.
    EXPECT_EQ(outOfRange.GetFloat("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(outOfRange.GetFloat("small"), -std::numeric_limits<float>::max());
    EXPECT_EQ(outOfRange.GetInt("count"), std::numeric_limits<int>::max());
}

TEST_F(PreferencesTest, AFailedWriteIsTriedAgainASecondLaterNotEveryFrame) {
    auto clock = std::make_shared<core::ManualClock>(1'000'000);
    core::Clock::Install(clock);
    // The folder does not exist yet, which makes the first write fail.
    const std::string folder = File("later");
    platform::Preferences prefs(folder + "/prefs.json");
    prefs.SetFloat("marrowby_music", 0.25f);
    const int before = core::Log::ErrorCount();
    EXPECT_FALSE(prefs.Flush());
    // 30 frames of 28 ms make 840 ms, still inside the second after the failure, so these calls
    // return false without another attempt. The further 200 ms below bring the total to 1040 ms.
    for (int frame = 0; frame < 30; ++frame) {
        clock->Advance(28);
        EXPECT_FALSE(prefs.Flush());
    }
    EXPECT_EQ(core::Log::ErrorCount() - before, 1) << "one failed attempt in the first second";
    std::filesystem::create_directories(folder);
    clock->Advance(200);
    EXPECT_TRUE(prefs.Flush()) << "tried again once the second was over";
    EXPECT_FLOAT_EQ(platform::Preferences(folder + "/prefs.json").GetFloat("marrowby_music"), 0.25f);
    core::Clock::Install(nullptr);
}

using DataFolderTest = TempDir;

TEST_F(DataFolderTest, ASecondCopyOnTheSameFolderIsRefused) {
    std::string error;
    auto first = platform::DataFolder::Open(File("data"), error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->File("/tarnol_stats.txt"), File("data") + "/tarnol_stats.txt");
    auto second = platform::DataFolder::Open(File("data"), error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("Another copy"), std::string::npos);
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsOneClearError) {
    // A plain file in the place of the parent makes creating the folder fail whatever rights the
    // user running the test has.
    ASSERT_TRUE(core::WriteFileSafely(File("plain-file"), "x"));
    std::string error;
    EXPECT_FALSE(platform::DataFolder::Open(File("plain-file") + "/data", error));
    EXPECT_NE(error.find("data folder"), std::string::npos);
}

using DeviceTest = TempDir;

TEST_F(DeviceTest, IdentifiersAreRandomPerInstallationAndKeptByIt) {
    // Each file name stands for one installation: a new Preferences is read from that file and
    // becomes the global one.
    auto install = [&](const std::string& name) {
        auto prefs = std::make_shared<platform::Preferences>(File(name));
        platform::Preferences::Install(prefs);
        return prefs;
    };
    auto first = install("first.json");
    const std::string id = platform::Device::UniqueIdentifier();
    // The shape of a version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or
    // b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(platform::Device::UniqueIdentifier(), id);
    EXPECT_NE(platform::Device::AdvertisingIdentifier(), id);
    // Writes the identifier out before the switch, because the later install of first.json builds
    // a new object from the file.
    ASSERT_TRUE(first->Flush());

    install("second.json");
    EXPECT_NE(platform::Device::UniqueIdentifier(), id) << "another installation";
    install("first.json");
    EXPECT_EQ(platform::Device::UniqueIdentifier(), id) << "the same installation started again";
    platform::Preferences::Install(nullptr);
}

TEST(Reminders, ShowWhenDueInTheOrderTheyFallDue) {
    auto clock = std::make_shared<core::ManualClock>(1'700'000'000'000);
    core::Clock::Install(clock);
    platform::Reminders::SetDesktopEnabled(false);
    platform::Reminders::CancelAll();
    // The list of shown reminders is shared by the whole process, so later checks count from here.
    const auto shownBefore = platform::Reminders::Shown().size();
    platform::Reminders::Schedule(1, "offline", 120, "Your shops", "They made money while you were away");
    platform::Reminders::Schedule(2, "daily", 60, "Daily reward", "A gift is waiting");
    platform::Reminders::Schedule(3, "never", 1e300, "Far off", "Too far to count");

    // ShowDue returns the clock time of the next reminder in milliseconds: the delays are in
    // seconds, and the nearest is 60.
    EXPECT_EQ(platform::Reminders::ShowDue(), clock->NowMs() + 60'000);
    EXPECT_EQ(platform::Reminders::Shown().size(), shownBefore);
    clock->Advance(61'000);
    EXPECT_EQ(platform::Reminders::ShowDue(), clock->NowMs() + 59'000);
    ASSERT_EQ(platform::Reminders::Shown().size(), shownBefore + 1);
    EXPECT_EQ(platform::Reminders::Shown().back().id, 2);
    clock->Advance(3'600'000);
    // Reminder 3 is still pending, so the answer lies in the future; 0 is the answer once nothing
    // is left, as after CancelAll below.
    EXPECT_GT(platform::Reminders::ShowDue(), clock->NowMs()) << "a delay past counting never falls due";
    ASSERT_EQ(platform::Reminders::Shown().size(), shownBefore + 2);
    EXPECT_EQ(platform::Reminders::Shown().back().id, 1);
    platform::Reminders::CancelAll();
    EXPECT_EQ(platform::Reminders::ShowDue(), 0);
    core::Clock::Install(nullptr);
}

TEST(Device, OnlyWebAddressesAreOpened) {
    for (auto* ok : {"http://example.test/x", "HTTPS://example.test"})
        EXPECT_TRUE(platform::IsWebAddress(ok)) << ok;
    for (auto* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "", "ftp://x", "/usr/bin/sh"})
        EXPECT_FALSE(platform::IsWebAddress(bad)) << bad;
}

// Serves a few fixed paths on a free loopback port. The routes are added and the port is bound
// before the thread starts, so Url has the port and no request can meet a missing handler.
// TearDown stops the server, then joins: destroying a std::thread that is still joinable would
// terminate the program.
class HttpTest : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        server.Post("/api/install", [this](const httplib::Request& req, httplib::Response& res) {
            lastBody = req.body;
            res.set_content("{\"success\":true,\"gdpr\":false}", "application/json");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        // Half the body, a pause, then the rest: a client polling meanwhile sees the download half done.
        server.Get("/halves", [](const httplib::Request&, httplib::Response& res) {
            // The stated length of 2000 lets the client work out a fraction. httplib calls the
            // provider again until that much is written: at offset 0 it sends 1000 a's, at offset
            // 1000 the b's.
            res.set_content_provider(2000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         const std::string half(1000, offset == 0 ? 'a' : 'b');
                                         if (offset > 0)
                                             std::this_thread::sleep_for(std::chrono::milliseconds(400));
                                         sink.write(half.data(), half.size());
                                         return true;
                                     });
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop that comes before the server thread is listening does nothing, and the join in
        // TearDown would then wait for ever: a test that never calls the server ends that soon under load.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        server.stop();
        thread.join();
        TempDir::TearDown();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Gives up after 200 waits, so a request that never ends fails the checks that follow instead
    // of hanging the run.
    void RunUntilDone(platform::Http& http) {
        for (int i = 0; i < 200 && http.Running() > 0; ++i)
            http.Wait(20);
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Written on a server thread before the reply goes out; read it only once the request is done.
    std::string lastBody;
};

TEST_F(HttpTest, FormPostKeepsFieldOrderAndEncodesValues) {
    platform::Http http;
    std::string body;
    http.PostForm(Url("/api/install"), {{"z_first", "a b&c"}, {"a_second", "ü/="}}, 5,
                  [&](const platform::HttpRequest& r) { body = r.Body(); });
    RunUntilDone(http);
    // Fields stay in the order given, not sorted. A space becomes %20, and ü becomes its two UTF-8
    // bytes, %C3%BC.
    EXPECT_EQ(lastBody, "z_first=a%20b%26c&a_second=%C3%BC%2F%3D");
    EXPECT_EQ(body, "{\"success\":true,\"gdpr\":false}");
}

TEST_F(HttpTest, TimeOutsErrorsAndOtherSchemesFailWithoutBlocking) {
    platform::Http http;
    auto slow = http.Get(Url("/slow"), 0.3);
    auto missing = http.Get(Url("/missing"), 5);
    auto shell = http.Get("gopher://127.0.0.1/", 5);
    auto start = std::chrono::steady_clock::now();
    http.Poll();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    RunUntilDone(http);
    EXPECT_EQ(slow->GetStatus(), platform::HttpRequest::Status::Failed);
    EXPECT_EQ(missing->GetStatus(), platform::HttpRequest::Status::Failed);
    // An HTTP error status counts as Failed, yet its code stays readable.
    EXPECT_EQ(missing->Code(), 404);
    EXPECT_EQ(shell->GetStatus(), platform::HttpRequest::Status::Failed);
}

TEST_F(HttpTest, ADownloadReportsItsProgressOnTheWay) {
    platform::Http http;
    std::vector<float> seen;
    auto r = http.Get(Url("/halves"), 10);
    for (int i = 0; i < 200 && !r->IsDone(); ++i) {
        http.Wait(20);
        seen.push_back(r->Progress());
    }
    ASSERT_EQ(r->GetStatus(), platform::HttpRequest::Status::Done) << r->Error();
    EXPECT_EQ(r->Body(), std::string(1000, 'a') + std::string(1000, 'b'));
    EXPECT_TRUE(std::ranges::is_sorted(seen)) << "progress never goes back";
    // Exact comparison works because 1000 / 2000 is exactly 0.5 in binary too, and the 400 ms
    // pause leaves time for several polls at that point.
    EXPECT_TRUE(std::ranges::any_of(seen, [](float p) { return p == 0.5f; })) << "half way was seen";
    EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
}

TEST_F(HttpTest, FileAddressesAreRead) {
    ASSERT_TRUE(core::WriteFileSafely(File("bundle.bin"), "bundle bytes"));
    platform::Http http;
    auto r = http.Get("file://" + File("bundle.bin"));
    RunUntilDone(http);
    EXPECT_EQ(r->GetStatus(), platform::HttpRequest::Status::Done);
    EXPECT_EQ(r->Body(), "bundle bytes");
    EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
}

} // namespace
