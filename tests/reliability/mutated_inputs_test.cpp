// Damaged saves, state files, preferences, server replies and bundles: none may crash or hang the game,
// and a save the game refuses is always kept aside.
#include "fuzz_options.h"
#include "mutator.h"

#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "core/safe_file.h"
#include "platform/preferences.h"
#include "services/ads/ads_manager.h"
#include "services/ads/rewarded_videos.h"
#include "services/analytics/analytics_client.h"
#include "services/analytics/requests.h"
#include "services/bundles/bundle_archive.h"
#include "state/adventure.h"
#include "state/game_data.h"
#include "state/statistics.h"
#include "tables/tables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using Kind = Mutator::Kind;

constexpr int64_t kNowMs = 1798765200000; // an hour after the saves were written
// A case that takes longer than this is a hang, whatever the machine or the sanitizers.
constexpr unsigned kCaseSeconds = 60;

// A plain array, since the signal handler reads it and must not touch anything that allocates.
// snprintf cuts longer text to fit and keeps the closing zero.
char g_current[160] = "";

// Runs inside a signal handler, so it writes with write and leaves with _Exit, which are allowed
// there; printf or exit could deadlock on a lock the hung code holds. The exit ends the whole
// process with code 3, so tests after the hung one do not run.
void OnHang(int) {
    const char prefix[] = "\nhung on ";
    [[maybe_unused]] auto a = ::write(2, prefix, sizeof prefix - 1);
    [[maybe_unused]] auto b = ::write(2, g_current, std::strlen(g_current));
    std::_Exit(3);
}

/// Arms the hang alarm for one case and names the case for its message.
void BeginCase(const char* input, int index) {
    std::snprintf(g_current, sizeof g_current, "%s case %d (seed %llu)\n", input, index,
                  static_cast<unsigned long long>(Fuzz().seed));
    // A new alarm call replaces the one still pending, so each case gets its full 60 seconds
    // without EndCases in between.
    std::signal(SIGALRM, OnHang);
    ::alarm(kCaseSeconds);
}

void EndCases() { ::alarm(0); }

// Throws because a gtest ASSERT cannot be used in a function that returns a value; gtest reports
// the exception as a failure of the running test.
std::string ReadOrFail(const std::string& path) {
    auto text = core::ReadFile(path);
    if (!text)
        throw std::runtime_error("missing " + path);
    return *text;
}

/// A scratch folder per test, removed at its end.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            (fs::temp_directory_path() / (std::string("marrowby_reliability_") + info->name())).string();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Damaged inputs are meant to be complained about; the flood of lines would only slow the run.
        core::Log::SetPrintLevel(core::LogLevel::Exception);
        started_ = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        // Needed here as well as at the end of a test: a failed ASSERT leaves the test body at
        // once with the alarm still set, and it would then go off during a later test.
        EndCases();
        core::Log::SetPrintLevel(core::LogLevel::Warning);
        fs::remove_all(folder_);
    }
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }
    std::string folder_;

private:
    std::chrono::steady_clock::time_point started_;
};

// Adds what a game needs to run: the content tables and a clock that stands at kNowMs until Play
// moves it. The clock is installed globally and also kept in clock_, so advancing clock_ moves the
// installed time. TearDown resets the global state before the base class removes the folder.
class MutatedSaves : public Scratch {
protected:
    void SetUp() override {
        Scratch::SetUp();
        tables::LoadAll(MARROWBY_CONTENT_DIR);
        clock_ = std::make_shared<core::ManualClock>(kNowMs);
        core::Clock::Install(clock_);
    }
    void TearDown() override {
        core::Clock::Install(nullptr);
        Statistics::Reset();
        Scratch::TearDown();
    }

    /// The boot's part of a start on `folder`: load or new game.
    static std::unique_ptr<Adventure> Load(const std::string& folder) {
        // Statistics, the version and the data folder are static and outlive an Adventure, so they
        // are set again before each load; otherwise a case would start with what the one before
        // left behind. The data folder must be set before LoadOrNewGame looks for the save.
        Statistics::Reset();
        GameData::version = 1;
        Adventure::SetDataFolder(folder);
        auto adventure = std::make_unique<Adventure>();
        adventure->LoadOrNewGame();
        return adventure;
    }

    /// The current location entered as the city enters it, and a few frames played there.
    void Play(Adventure& adventure) {
        adventure.SetCurrentLocation(adventure.GetCurrentLocation());
        adventure.OnLoadLocation();
        for (int frame = 0; frame < 3; ++frame) {
            // Integer division: 28 ms a frame, 84 ms for the three.
            clock_->Advance(1000 / 35);
            adventure.Update();
        }
    }

    // Matches by prefix, so names with something added after .damaged count too. The order is
    // whatever the directory gives; callers use only the number of files or search them all.
    static std::vector<std::string> KeptAside(const std::string& folder) {
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("adventure_208.txt.damaged"))
                kept.push_back(entry.path().string());
        return kept;
    }

    std::shared_ptr<core::ManualClock> clock_;
};

// Every damaged copy of a new, a mid and a late game: one the game refuses or reads only in part is kept
// aside byte for byte; the game then plays a few frames and saves, and the next start reads that save
// whole.
TEST_F(MutatedSaves, NeverCrashOrHangAndARefusedSaveIsKeptAside) {
    // The new game's save is made here by starting in an empty folder, so it follows the current
    // format by itself; the mid and late saves are stored files.
    std::vector<std::string> seeds;
    {
        const std::string fresh = folder_ + "/fresh";
        fs::create_directories(fresh);
        Load(fresh);
        seeds.push_back(ReadOrFail(fresh + "/adventure_208.txt"));
    }
    for (const char* name : {"mid.save", "late.save"})
        seeds.push_back(ReadOrFail(std::string(MARROWBY_TEST_DIR) + "/reliability/saves/" + name));

    // One mutator serves the whole loop, so what a case gets can depend on the draws before it: to
    // repeat a failure, run from case 0 with the same seed. The other tests add 1 to 4 to the seed
    // so that each starts from its own.
    Mutator mutator(Fuzz().seed);
    std::map<std::string, int> byKind;
    int refused = 0;
    for (int i = 0; i < Fuzz().cases; ++i) {
        BeginCase("save", i);
        Kind kind;
        const std::string damaged = mutator.MutateJson(seeds[static_cast<size_t>(i) % seeds.size()], kind);
        ++byKind[Mutator::Name(kind)];
        const std::string folder = folder_ + "/case";
        // Emptied for each case, since a file kept aside by an earlier one would be counted as
        // this one's.
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            std::ofstream out(folder + "/adventure_208.txt", std::ios::binary);
            out << damaged;
        }
        // gtest evaluates the streamed message only when a check fails, so the extra copy is
        // written only then. It goes outside folder_, which TearDown deletes.
        auto describe = [&] {
            const std::string keep =
                fs::temp_directory_path().string() + "/reliability_save_case_" + std::to_string(i) + ".txt";
            std::ofstream(keep, std::ios::binary) << damaged;
            std::string files;
            for (const auto& entry : fs::directory_iterator(folder))
                files.append(" ").append(entry.path().filename().string());
            return fmt::format("case {} ({}), kept in {}; the data folder holds{}", i, Mutator::Name(kind),
                               keep, files);
        };

        bool refusal = false;
        // The hook listens only while the damaged save loads and is removed before play. It holds
        // a reference to refusal, so it must not outlive this turn of the loop. It recognises a
        // refusal by the wording of the log lines: reword them in the game and refusal stays
        // false, after which the file kept aside trips the else branch below.
        const int hook =
            core::Log::AddHook([&refusal](core::LogLevel, std::string_view text, std::string_view) {
                refusal = refusal || text.find("Invalid adventure save") != std::string_view::npos ||
                          text.find("The save could not read") != std::string_view::npos;
            });
        auto adventure = Load(folder);
        core::Log::RemoveHook(hook);
        const auto kept = KeptAside(folder);
        if (refusal) {
            bool preserved = false;
            for (const auto& path : kept)
                preserved = preserved || core::ReadFile(path) == damaged;
            ASSERT_TRUE(preserved) << "a refused save was not kept aside: " << describe();
            ++refused;
        } else {
            ASSERT_TRUE(kept.empty()) << "a save read whole was put aside: " << describe();
        }
        Play(*adventure);

        ASSERT_TRUE(adventure->Save()) << describe();
        const std::string written = ReadOrFail(folder + "/adventure_208.txt");
        adventure.reset();
        Load(folder);
        // Compared with the earlier count, not with zero: the file kept from the damaged save is
        // still in the folder, and only a further one would mean the new save was refused.
        ASSERT_EQ(KeptAside(folder).size(), kept.size())
            << "the game's own save was refused: " << written << "\n"
            << describe();

        const core::Json root = core::ReadJson(written);
        for (const auto& [id, amount] : root.at("currencies").items()) {
            const double value = amount.at("value").get<double>();
            ASSERT_TRUE(std::isfinite(value)) << id << " is " << value << " after " << describe();
        }
    }
    EndCases();
    std::printf("mutated saves: %d cases, %d kept aside, %.1f s;", Fuzz().cases, refused, Seconds());
    for (const auto& [name, count] : byKind)
        std::printf(" %s %d,", name.c_str(), count);
    std::printf("\n");
}

using MutatedFiles = Scratch;

// The analytics client's state file: whatever it holds, it reads as a state whose own text reads back alike.
TEST_F(MutatedFiles, AnalyticsStateReadsAsSomeStateItCanWriteAgain) {
    const std::string root = "http://127.0.0.1:9/api/";
    // Fills the state with ids, a GDPR state, a time and queued requests, one type of them twice,
    // so damage can strike any of these.
    TARNOL::Data seed;
    seed.AddUniq(TARNOL::RequestInstall::ID);
    seed.AddUniq(TARNOL::RequestConfirm::ID);
    seed.SetGdprState(TARNOL::Data::GDRP_STATE::Confirmed);
    seed.SetPauseTimestamp(kNowMs);
    for (const auto& id : {TARNOL::RequestSession::ID, TARNOL::RequestError::ID, TARNOL::RequestSession::ID})
        seed.AddRequest(TARNOL::RequestFactory::Create(id, root));
    const std::string text = seed.Save();

    Mutator mutator(Fuzz().seed + 1);
    for (int i = 0; i < Fuzz().cases; ++i) {
        BeginCase("analytics state", i);
        Kind kind;
        const std::string damaged = mutator.MutateJson(text, kind);
        TARNOL::Data data;
        data.Load(damaged, root);
        for (const auto& request : data.Requests())
            ASSERT_NE(request, nullptr) << "case " << i << ": " << damaged;
        // The first Save need not match the damaged text, since Load may drop or replace what it
        // cannot read. What has to hold is that a second pass through Load and Save changes
        // nothing.
        const std::string again = data.Save();
        TARNOL::Data reread;
        reread.Load(again, root);
        ASSERT_EQ(reread.Save(), again) << "case " << i << " (" << Mutator::Name(kind) << "): " << damaged;
    }
}

// The preferences file: a damaged one reads as some values, takes new ones and keeps them.
TEST_F(MutatedFiles, PreferencesReadAndKeepWhatIsSetAfter) {
    const std::string path = folder_ + "/prefs.json";
    {
        platform::Preferences prefs(path);
        prefs.SetFloat("marrowby_music", 0.25f);
        prefs.SetFloat("marrowby_sound", 0.75f);
        prefs.SetInt("marrowby_last_business", 4);
        // This value and the next are JSON inside a JSON string, so damage can also hit the
        // escaped quotes.
        prefs.SetString("ads_lite_config", R"({"startInterval":30})");
        prefs.SetString("rewardEventData", R"({"date":1,"ReqDay":2})");
        ASSERT_TRUE(prefs.Flush());
    }
    const std::string text = ReadOrFail(path);

    Mutator mutator(Fuzz().seed + 2);
    for (int i = 0; i < Fuzz().cases; ++i) {
        BeginCase("preferences", i);
        Kind kind;
        const std::string damaged = mutator.MutateJson(text, kind);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        {
            platform::Preferences prefs(path);
            const float music = prefs.GetFloat("marrowby_music", 0.5f);
            ASSERT_TRUE(std::isfinite(music)) << "case " << i << ": " << damaged;
            // The results are dropped: these calls only have to return, even when the stored value
            // is now of another type.
            prefs.GetInt("marrowby_last_business");
            prefs.GetString("ads_lite_config");
            prefs.SetFloat("marrowby_sound", 0.5f);
            ASSERT_TRUE(prefs.Flush());
        }
        platform::Preferences reread(path);
        // The undamaged text had 0.75 for this key, so 0.5 shows that the new value reached the
        // file; 0.5 is exact in binary, so ASSERT_EQ is enough.
        ASSERT_EQ(reread.GetFloat("marrowby_sound"), 0.5f) << "case " << i << ": " << damaged;
    }
}

// Replies of the ad-configuration endpoint and the analytics server, the cached configuration and the
// stored rewarded-video counters.
TEST_F(MutatedFiles, ServerRepliesAndTheirCachedCopiesAreReadOrRefused) {
    const std::string reply =
        R"({"ad_module_active":1,"interstitial_delay_onstart":2500,)"
        R"("app_resume_interstitial_block_time":5000,)"
        R"("fullscreen_showing_config":[{"id":"tabMenu","chance":50},)"
        R"({"id":"appResume","chance":20}],)"
        R"("banner_showing_config":{"id":["all_tabs","game_result"],"show":"top"},)"
        R"("rewarded_config":{"dailyBonusHints":2,"timingBonusHints":5000,)"
        R"("timingBonusShowTime":30,"timingBonusInterval":10000},"debug_logs_enabled":false})";
    const std::string cached = AdsUtils::ConfigFromResponse(reply).ToJson();
    RewardEventData counters;
    counters.date = 17;
    counters.ReqDay = 3;
    counters.ImpDay = 2;
    const std::string stored = counters.ToJson();
    const std::string answer = R"({"success":true,"gdpr":false,"data":{"id":12}})";

    Mutator mutator(Fuzz().seed + 3);
    for (int i = 0; i < Fuzz().cases; ++i) {
        BeginCase("server reply", i);
        Kind kind;
        const std::string damagedReply = mutator.MutateJson(reply, kind);
        // A failed ASSERT returns from the test and by default does not throw, so the catch below
        // does not hide it.
        try {
            const AdsConfig config = AdsUtils::ConfigFromResponse(damagedReply);
            const auto again = AdsConfig::FromJson(config.ToJson());
            ASSERT_TRUE(again.has_value()) << "case " << i << ": " << damagedReply;
            ASSERT_EQ(again->ToJson(), config.ToJson()) << "case " << i << ": " << damagedReply;
        } catch (const std::exception&) {
            // Refusing a reply that is no object is what the manager expects of it.
        }
        // An empty result is a refusal and is accepted; a config that was read must also be
        // writable.
        if (auto config = AdsConfig::FromJson(mutator.MutateJson(cached, kind)))
            config->ToJson();
        if (auto data = RewardEventData::FromJson(mutator.MutateJson(stored, kind)))
            data->ToJson();
        const std::string damagedAnswer = mutator.MutateJson(answer, kind);
        const auto response = TARNOL::Response::Make(damagedAnswer, "", nullptr);
        // Nothing is asked of a reply that is not ok; one that is must carry a parsed object,
        // whatever damage it took.
        if (response.ok) {
            ASSERT_TRUE(response.parsed && response.parsed->is_object()) << damagedAnswer;
        }
    }
}

// Bundles: a damaged archive or manifest is refused or read, never more.
TEST_F(MutatedFiles, BundlesAndTheirManifestsAreOpenedOrRefused) {
    const std::string scene = R"(<scene name="Level_Fantasy"><object name="Shop"/></scene>)";
    const std::string bundle = services::ContentBundle::Write({{"bundle.json", R"({"id":"addlocations"})"},
                                                               {"scenes/Level_Fantasy.xml", scene},
                                                               {"scenes/Level_Apo.xml", scene + scene}});
    const std::string listing =
        services::BundleManifest::Text({{"addlocations", services::BundleHash(bundle)}});
    // The manifest is itself a bundle with one entry, the listing, which holds the hash of the
    // undamaged bundle.
    const std::string manifest =
        services::ContentBundle::Write({{services::BundleManifest::kEntry, listing}});

    Mutator mutator(Fuzz().seed + 4);
    int opened = 0;
    for (int i = 0; i < Fuzz().cases; ++i) {
        BeginCase("bundle", i);
        // Even cases damage the bundle and odd ones the manifest, as raw bytes: with 300 cases,
        // 150 each.
        const std::string damaged = mutator.MutateBytes(i % 2 == 0 ? bundle : manifest);
        std::string error;
        if (auto archive = services::ContentBundle::Open("addlocations", damaged, &error)) {
            ++opened;
            // An archive may open although it was damaged, so each name it lists is read too; the
            // extra name after the loop tries a lookup that was never packed.
            for (const auto& name : archive->Names())
                archive->Read(name);
            archive->Read("missing");
            services::BundleManifest::FromBundle(*archive);
        } else {
            ASSERT_FALSE(error.empty()) << "case " << i << ": a refusal without a reason";
        }
        Kind kind;
        // Damage to the archive's bytes may be refused before the listing is ever parsed. Here the
        // listing is damaged first and then packed into an intact archive, which must open, so the
        // damage reaches FromBundle.
        const std::string damagedListing = mutator.MutateJson(listing, kind);
        auto archive = services::ContentBundle::Open(
            "Android", services::ContentBundle::Write({{services::BundleManifest::kEntry, damagedListing}}));
        ASSERT_NE(archive, nullptr);
        if (auto read = services::BundleManifest::FromBundle(*archive)) {
            for (const auto& id : read->GetAllAssetBundles())
                read->GetAssetBundleHash(id);
            // Asked for even when the damage has removed or renamed the entry.
            read->GetAssetBundleHash("addlocations");
        }
    }
    std::printf("mutated bundles: %d cases, %d opened in spite of the damage\n", Fuzz().cases, opened);
}

} // namespace
} // namespace reliability
