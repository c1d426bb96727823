/*
 * Tests the loading of a content bundle: fetch the manifest, compare the listed hash, take the
 * bundle from the disk cache or download it, and open it. The fixture serves a small real archive
 * from a local server and stands in for the overlay and the unlock check. NewRun builds a loader
 * as a fresh process would, and Load runs it to an outcome. The loaded bundle is static while the
 * cache is a folder, so tests can clear either one alone.
 */
#include "core/log.h"
#include "core/safe_file.h"
#include "loopback.h"
#include "services/bundles/assets_loader.h"
#include "services/bundles/bundle_archive.h"
#include "services/bundles/bundle_manager.h"

#include <nlohmann/json.hpp>

namespace {

using services::AssetsLoader;
using services::ContentBundle;

const std::string kRoot = "/release/v2/Android/";

/// Records what the overlay was asked to show.
class FakePreloader final : public services::AssetsPreloaderView {
public:
    void Show(bool withDarkness) override {
        visible = true;
        dark = withDarkness;
    }
    void ShowMessage(const std::string& text) override { message = text; }
    void SetProgress(float value) override { progress.push_back(value); }
    // Leaves dark, message and progress as they were, so a test can still read them after the
    // overlay has gone.
    void Hide() override { visible = false; }

    bool visible = false;
    bool dark = false;
    std::string message;
    std::vector<float> progress;
};

/// The outcome of one LoadAndDownload.
struct Outcome {
    // Stays false if neither event arrived, which tells a load that never ended from one that
    // failed.
    bool done = false;
    bool ok = false;
    std::string error;
};

class BundlesTest : public services_test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        AssetsLoader::ResetLoaded();
        bundle = ContentBundle::Write({{"bundle.json", R"({"id":"addlocations"})"},
                                       {"scenes/Level_Fantasy.scene", "<scene name=\"Level_Fantasy\"/>"}});
        ServeBundle(bundle, services::BundleHash(bundle));
        logHook = core::Log::AddHook(
            [this](core::LogLevel, std::string_view text, std::string_view) { log.emplace_back(text); });
    }
    void TearDown() override {
        // The hook writes into this fixture's log, so it must go before the fixture does.
        core::Log::RemoveHook(logHook);
        // The loader's settings point back into the fixture, and preloader, declared after loader,
        // would be destroyed first. Resetting here ends the loader while both still exist.
        loader.reset();
        AssetsLoader::ResetLoaded();
        ServicesTest::TearDown();
    }

    // The listed hash and id are separate from the bytes, so a test can serve a manifest that
    // disagrees with its bundle. Each call replaces both files.
    void ServeBundle(const std::string& bytes, const std::string& listedHash,
                     const std::string& listedId = "addlocations") {
        server.Serve(kRoot + "addlocations", bytes);
        server.Serve(kRoot + "Android",
                     ContentBundle::Write({{services::BundleManifest::kEntry,
                                            services::BundleManifest::Text({{listedId, listedHash}})}}));
    }
    /// A new run: the process forgets the loaded bundle, the cache on disk stays.
    AssetsLoader& NewRun(std::string server = {}, double timeout = 0) {
        loader.reset();
        AssetsLoader::ResetLoaded();
        AssetsLoader::Settings settings;
        // The parameter hides the member of the same name, hence this->server.
        settings.server = server.empty() ? this->server.Url("") : std::move(server);
        settings.cacheFolder = (dir / "bundles").string();
        settings.timeoutSeconds = timeout;
        // Reads the flag when called, so a test may change it after NewRun. No location but
        // "trader" can be unlocked.
        settings.isLocationUnlocked = [this](const std::string& id) {
            return id == "trader" && traderUnlocked;
        };
        settings.findPreloader = [this]() -> services::AssetsPreloaderView* {
            return withPreloader ? &preloader : nullptr;
        };
        loader = std::make_unique<AssetsLoader>(settings);
        return *loader;
    }
    Outcome Load() {
        // The handlers share ownership of the outcome, so one that fires after Load has returned
        // still writes to valid memory.
        auto outcome = std::make_shared<Outcome>();
        // Connected before LoadAndDownload, because the event can fire inside that call.
        auto ok = loader->OnAllAssetsLoadedEvent().Connect([outcome] { *outcome = {true, true, ""}; });
        auto failed = loader->OnAssetLoadFailedEvent().Connect([outcome](const std::string& error) {
            *outcome = {true, false, error};
        });
        loader->LoadAndDownload(true);
        RunUntil([&] { return outcome->done; }, [&] { loader->Update(); });
        return *outcome;
    }
    bool Logged(const std::string& text) {
        return std::any_of(log.begin(), log.end(),
                           [&](auto& line) { return line.find(text) != std::string::npos; });
    }

    services_test::LoopbackServer server;
    std::string bundle;
    std::unique_ptr<AssetsLoader> loader;
    FakePreloader preloader;
    bool withPreloader = true;
    bool traderUnlocked = true;
    std::vector<std::string> log;
    int logHook = 0;
};

TEST_F(BundlesTest, BundleIsDownloadedOnceThenTakenFromTheCache) {
    NewRun();
    Outcome first = Load();
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(AssetsLoader::LoadedBundle()->Read("scenes/Level_Fantasy.scene"),
              "<scene name=\"Level_Fantasy\"/>");
    EXPECT_FALSE(preloader.visible);
    EXPECT_TRUE(preloader.dark);
    EXPECT_FALSE(loader->IsDownloading());
    EXPECT_TRUE(Logged("IsCached: False"));
    EXPECT_FALSE(preloader.progress.empty());

    // Later in the same run, from any scene: at once, without a request.
    const auto requests = server.Received().size();
    // This is the same loader and the same run, so the bundle in memory answers it and the
    // server's count must not move.
    EXPECT_TRUE(Load().ok);
    EXPECT_EQ(server.Received().size(), requests);

    log.clear();
    NewRun();
    ASSERT_TRUE(Load().ok);
    // The manifest is asked for again in the new run, as it holds the hash that decides whether
    // the cached copy still fits; the bundle itself is not.
    EXPECT_EQ(server.Hits(kRoot + "Android"), 2u);
    EXPECT_EQ(server.Hits(kRoot + "addlocations"), 1u);
    EXPECT_TRUE(Logged("IsCached: True"));
    EXPECT_TRUE(AssetsLoader::LoadedBundle()->Read("bundle.json"));
}

TEST_F(BundlesTest, OnlyNeutralUnlockedNeedsNoDownload) {
    traderUnlocked = false;
    NewRun();
    bool loaded = false;
    auto sub = loader->OnAllAssetsLoadedEvent().Connect([&] { loaded = true; });
    // No RunUntil here: without an unlocked location the event must come before the call returns.
    loader->LoadAndDownload(false);
    EXPECT_TRUE(loaded); // inside the call
    EXPECT_TRUE(server.Received().empty());
    EXPECT_FALSE(preloader.visible);
}

TEST_F(BundlesTest, DamagedUnlistedOrStalledBundlesAreFailedFetchesThatCanBeRetried) {
    struct Case {
        std::string name;
        std::function<void()> breakIt;
        std::string message;
    };
    std::string damaged = bundle;
    // Flips one bit in the middle, so the size stays the same and only the hash can reveal the
    // damage.
    damaged[damaged.size() / 2] ^= 0x20;
    // "junk" is listed with its own correct hash, so it passes that check and fails only when
    // opened. "older" is the reverse: good bytes under a hash that isn't theirs.
    const std::vector<Case> cases = {
        {"damaged download", [&] { ServeBundle(damaged, services::BundleHash(bundle)); }, "damaged"},
        {"unlisted", [&] { ServeBundle(bundle, services::BundleHash(bundle), "otherlocations"); },
         "not listed"},
        {"listed with another hash", [&] { ServeBundle(bundle, services::BundleHash("older")); }, "damaged"},
        {"not an archive", [&] { ServeBundle("junk", services::BundleHash("junk")); },
         "not a readable archive"},
        {"stalled", [&] { server.DelayGets(3000, kRoot + "addlocations"); }, "Timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The retry of the case before left a good copy in the cache, which would be used instead
        // of the broken download.
        std::filesystem::remove_all(dir / "bundles");
        c.breakIt();
        // One second is well below the 3000 ms delay of the stalled case, so the time-out comes
        // first.
        NewRun({}, 1.0);
        Outcome failed = Load();
        ASSERT_TRUE(failed.done);
        EXPECT_FALSE(failed.ok);
        EXPECT_NE(failed.error.find(c.message), std::string::npos) << failed.error;
        EXPECT_FALSE(AssetsLoader::IsLoaded());
        EXPECT_FALSE(loader->IsDownloading());
        EXPECT_TRUE(preloader.visible); // the caller shows the error in it
        // The folder may exist, but a failed fetch must leave no file in it that a later run could
        // pick up.
        EXPECT_FALSE(std::filesystem::exists(dir / "bundles") && !std::filesystem::is_empty(dir / "bundles"));

        // Lifts the delay and serves good files again. The same loader is then used without
        // NewRun, so a failure must not leave it stuck.
        server.DelayGets(0);
        ServeBundle(bundle, services::BundleHash(bundle));
        const auto manifests = server.Hits(kRoot + "Android");
        Outcome retried = Load();
        EXPECT_TRUE(retried.ok) << retried.error;
        EXPECT_EQ(server.Hits(kRoot + "Android"), manifests + 1);
    }
}

TEST_F(BundlesTest, DamagedCachedCopyIsFetchedAgain) {
    NewRun();
    ASSERT_TRUE(Load().ok);
    // The hash is part of the file name, so a changed bundle gets a name of its own.
    auto cached = dir / "bundles" / ("addlocations-" + services::BundleHash(bundle));
    ASSERT_TRUE(std::filesystem::exists(cached));
    // Cuts three bytes but keeps the name, so only a check of the content can notice it.
    core::WriteFileSafely(cached.string(), bundle.substr(0, bundle.size() - 3));

    NewRun();
    ASSERT_TRUE(Load().ok);
    EXPECT_EQ(server.Hits(kRoot + "addlocations"), 2u);
    // The second download must also replace the damaged file, or every later run would fetch
    // again.
    EXPECT_EQ(core::ReadFile(cached.string()), bundle);
}

TEST_F(BundlesTest, UnreachableServerAndMissingOverlayFailWithoutACrash) {
    std::string gone;
    {
        services_test::LoopbackServer down;
        gone = down.Url("");
    }
    // findPreloader now returns null; the loader must log that and still report the failure
    // through its event.
    withPreloader = false;
    NewRun(gone);
    Outcome failed = Load();
    ASSERT_TRUE(failed.done);
    EXPECT_FALSE(failed.ok);
    // The manifest is the first thing requested, so it is what the error names.
    EXPECT_NE(failed.error.find("manifest"), std::string::npos) << failed.error;
    EXPECT_TRUE(Logged("Assets Loader: can't find Preloader!"));
}

TEST_F(BundlesTest, TheBuildsBundleFolderIsTheDefaultAddress) {
    // Uses the address the loader has by default, so this reads the bundle that comes with the
    // build and needs that folder to be present.
    NewRun(AssetsLoader::DefaultServer());
    Outcome outcome = Load();
    ASSERT_TRUE(outcome.ok) << outcome.error;
    auto info = AssetsLoader::LoadedBundle()->Read("bundle.json");
    ASSERT_TRUE(info);
    EXPECT_EQ(nlohmann::json::parse(*info)["id"], "addlocations");
}

} // namespace
