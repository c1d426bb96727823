/*
 * Drives the location map from opening the window to asking the city for a scene. The scene text
 * lays out a carousel of three cards under a window manager, TravelHost notes the scenes
 * requested, and a real assets loader fetches its bundle from a folder on disk through a file
 * address. A purchase takes the money and saves first, then waits in PendingTravel until RunFetch
 * has stepped the download to its end. Tests therefore check the balance and ownership right after
 * the tap, and the city's list after the fetch.
 */
#include "interface_fixture.h"

#include "city/city_host.h"
#include "core/safe_file.h"
#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "platform/http.h"
#include "services/bundles/assets_loader.h"
#include "services/bundles/bundle_archive.h"
#include "state/statistics.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "ui/windows/window_manager.h"
#include "ui/windows/window_map_location.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <thread>

namespace ui::testing {
namespace {

// Shared by the three cards, so their children bear the same names and tests must reach them
// through the card, as in "Trader/Picture". The dark picture and the lock text start inactive.
const char* kCard = R"(<RectTransform size="800 700"/><Image/>
          <UIButtonLocation imgIcon="Picture" darkIcon="Dark" unlockLabel="Locked" locationTitle="Title"/>
          <object name="Title"><RectTransform size="600 80"/><Label/></object>
          <object name="Picture"><RectTransform size="700 500"/><Image/></object>
          <object name="Dark" active="0"><RectTransform size="700 500"/><Image colour="0.2 0.2 0.3 1"/></object>
          <object name="Locked" active="0"><RectTransform size="600 80"/><Label/></object>)";

// The first piece is made a std::string because two plain character pointers can't be joined with
// +. Content is 900 high, the same distance as between neighbouring snap positions. WindowShop has
// no component of its own; it serves as another window to have open when a download ends.
std::string Scene() {
    return std::string(R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="Manager"><UIManager rootDialogs="../Dialogs"/></object>
    <object name="Dialogs"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <object name="WindowMapLocation" active="0"><RectTransform size="1000 2000"/>
        <WindowMapLocation btnPlay="Play" btnUnlock="Unlock" mapLoadMegaMall="Cards/Content/Neutral"
                           mapLoadFantasy="Cards/Content/Trader" mapLoadApocalypse="Cards/Content/Apocalypse"
                           txtCurrencyMoney="Money" txtError="Error"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Money" at="0 900"><RectTransform size="600 80"/><Label/></object>
        <object name="Error" at="0 800"><RectTransform size="600 80"/><Label/></object>
        <object name="Cards"><RectTransform size="1000 1400"/><Image/><Mask/>
          <ScrollView content="Content" movement="unrestricted"/>
          <UICarouselLocation contentRect="Content"/>
          <object name="Content"><RectTransform size="1000 900"/>
            <object name="Neutral">)") +
           kCard + R"(</object>
            <object name="Trader">)" +
           kCard + R"(</object>
            <object name="Apocalypse">)" +
           kCard + R"(</object>
          </object>
        </object>
        <object name="Play" at="-250 -900"><RectTransform size="300 150"/><Image/><Button/></object>
        <object name="Unlock" at="250 -900"><RectTransform size="300 150"/><Image/><Button/></object>
      </object>
      <object name="WindowShop" active="0"><RectTransform size="900 900"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
      </object>
    </object>
  </object>
</scene>)";
}

/// Remembers the location scenes the map asked the city for.
class TravelHost final : public city::CityHost {
public:
    // Loads nothing, but takes the scene as current, so a later question about the present
    // location gets the last one asked for.
    void LoadLocationScene(const std::string& scene) override {
        loads.push_back(scene);
        current = scene;
    }
    std::string CurrentLocationScene() const override { return current; }

    std::vector<std::string> loads;
    // The scene of the first card, "Neutral", which makes that card the current location until a
    // test travels.
    std::string current = "Level_MegaMall";
};

class LocationMapTest : public InterfaceTest {
protected:
    LocationMapTest() {
        // The playthrough fixture knows two locations; the map shows a third, dearer one.
        data::location apocalypse;
        apocalypse.id = "apocalypse";
        apocalypse.currency = "usd";
        // The figure is a number and a count of zeros: 1#6 is 1,000,000, as the refusal message in
        // the unaffordable test shows.
        apocalypse.cost = "usd:1#6";
        data::location::add(apocalypse);
        for (const char* id : {"neutral", "trader", "apocalypse"}) {
            local::location title;
            title.id = id;
            title.title = std::string("Title of ") + id;
            local::location::add(title);
        }
        // The installed host is a member of this test, so the destructor has to uninstall it
        // before the member dies.
        city::CityHost::Install(&city);
        // Whether the bundle is loaded is static state that outlives a loader. Without a reset
        // here and in the destructor, a test could find the bundle already in and travel without a
        // fetch.
        services::AssetsLoader::ResetLoaded();
        std::filesystem::create_directories(Served());
        LoadScene("Main", Scene());
    }
    // Runs before the base class takes down the playthrough, which the loader's unlock callback
    // still reaches through this object.
    ~LocationMapTest() override {
        loader.reset();
        services::AssetsLoader::ResetLoaded();
        city::CityHost::Install(nullptr);
    }

    // The loader is given the address of "server" alone, so the rest of this path is the layout
    // under which it looks for its files.
    std::filesystem::path Served() const {
        return std::filesystem::path(folder) / "server" / "release/v2/Android";
    }
    // Writes the bundle and, beside it, a manifest that is itself a bundle and lists the first
    // one's hash. The hash must come from the very bytes written, so a change to the content has
    // to go through the same variable.
    void PutBundleOnServer() {
        const std::string bytes = services::ContentBundle::Write({{"scenes/Level_Fantasy.xml", "<scene/>"}});
        core::WriteFileSafely((Served() / "addlocations").string(), bytes);
        core::WriteFileSafely(
            (Served() / "Android").string(),
            services::ContentBundle::Write(
                {{services::BundleManifest::kEntry,
                  services::BundleManifest::Text({{"addlocations", services::BundleHash(bytes)}})}}));
    }
    // Called after PutBundleOnServer in most tests, but the failure test starts the loader on an
    // empty folder and adds the bundle later. The callback asks the playthrough afresh, so a
    // location bought after this point counts as unlocked.
    void StartLoader() {
        services::AssetsLoader::Settings settings;
        settings.server = "file://" + (std::filesystem::path(folder) / "server").string();
        settings.cacheFolder = folder + "/bundles";
        settings.isLocationUnlocked = [this](const std::string& id) { return Play().IsLocationUnlocked(id); };
        settings.findPreloader = [] { return nullptr; };
        loader = std::make_unique<services::AssetsLoader>(settings);
    }
    /// Frames, with the web client and the loader stepped, until the fetch is over.
    void RunFetch() {
        // Ends as soon as the window has no travel pending. The cap of 500 rounds stops a fetch
        // that never finishes, so the caller's expectations fail instead of the test hanging. The
        // pause gives a transfer real time to proceed between polls.
        for (int i = 0; i < 500 && Window().PendingTravel(); ++i) {
            platform::Http::Current().Poll();
            loader->Update();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Leaves time for the window to close after the travel and for its buttons to settle.
        Frames(20);
    }

    WindowMapLocation& Window() { return *Find("WindowMapLocation").GetComponent<WindowMapLocation>(); }
    UICarouselLocation& Carousel() { return *Find("Cards").GetComponent<UICarouselLocation>(); }
    engine::RectTransform& Content() { return *Find("Cards/Content").GetComponent<engine::RectTransform>(); }
    bool Shown(const std::string& name) { return Find(name).ActiveInHierarchy(); }
    // Twenty frames let the opening finish, so that a tap or a scroll meets the window at rest.
    void Open() {
        UIManager::Instance()->ShowWindow(UIManager::WINDOW_MAP_LOCATION);
        Frames(20);
    }
    /// Scrolls the carousel to a card and lets it settle there.
    void Centre(int card) {
        // Uses the carousel's own snap position, so card 1 puts the content at y = 900. A card
        // number out of range throws from at() rather than reading past the end.
        Content().SetAnchoredPosition({0, Carousel().SnapPositions().at(static_cast<std::size_t>(card)).y});
        Frames(30);
    }
    // Reads the card's picture, whose alpha is written both by the carousel's distance fade and by
    // the card's own Setup.
    float Alpha(const std::string& card) {
        return Find(card + "/Picture").GetComponent<engine::Image>()->GetColour().a;
    }

    TravelHost city;
    std::unique_ptr<services::AssetsLoader> loader;
};

TEST_F(LocationMapTest, CarouselSelectsTheNearestCardScalesByDistanceAndGlidesToIt) {
    Open();
    const auto& snaps = Carousel().SnapPositions();
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_FLOAT_EQ(snaps[0].y, 0);
    EXPECT_FLOAT_EQ(snaps[1].y, 900);
    EXPECT_FLOAT_EQ(snaps[2].y, 1800);

    // At 850 the content is 50 from card 1 and 850 from card 0. Card 1 fades to 1 - 50/900 =
    // 0.944, while card 0 would get 0.056 and is held at the floor of 0.5.
    Content().SetAnchoredPosition({0, 850});
    // A frame of no length picks the card and its fade, before the glide has moved anything.
    world->Frame();
    EXPECT_EQ(Carousel().SelectedIndex(), 1);
    EXPECT_NEAR(Alpha("Trader"), 1 - 50.0f / 900.0f, 1e-4);
    EXPECT_FLOAT_EQ(Alpha("Neutral"), 0.5f);

    // Now the glide runs: the content covers the last 50 units to 900, the centred card grows to
    // full scale, and the card 900 away rests at the lower limit of 0.5.
    Frames(40);
    EXPECT_NEAR(Content().AnchoredPosition().y, 900, 0.5);
    EXPECT_NEAR(Find("Trader").GetTransform().LocalScale().x, 1, 1e-3);
    EXPECT_NEAR(Find("Apocalypse").GetTransform().LocalScale().x, 0.5, 1e-3);
}

TEST_F(LocationMapTest, ButtonsAndCardLookFollowTheCentredLocation) {
    struct Case {
        const char* what;
        int card;
        bool traderUnlocked;
        double usd;
        bool play, unlock, dark;
        float alpha;
    };
    // The 1000 and 999 cases sit on either side of the trader's price, so a balance equal to the
    // price is enough. The unlocked case has to stay last, as the cases share one playthrough and
    // an unlock isn't undone. The alpha of the dark case is a filler that isn't compared.
    const Case cases[] = {
        {"the current location", 0, false, 5000, false, false, false, 1},
        {"a locked location the balance covers", 1, false, 1000, false, true, false, 0.25f},
        {"a locked location one short", 1, false, 999, false, false, true, 0},
        {"an unlocked location", 1, true, 0, true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closing first makes Open show the window anew, so its cards and buttons are worked out
        // from the balance set below.
        UIManager::Instance()->CloseWindows();
        Frames(20);
        // Emptying the balance first makes the sum added next the exact balance, whatever the case
        // before left over.
        Play().RemoveCurrency(Play().GetCurrency("usd"), "usd");
        Play().AddCurrency(c.usd, "usd");
        if (c.traderUnlocked)
            Play().UnlockLocation("trader");
        Open();
        Centre(c.card);
        EXPECT_EQ(Shown("Play"), c.play);
        EXPECT_EQ(Shown("Unlock"), c.unlock);
        const std::string card = c.card == 0 ? "Neutral" : "Trader";
        EXPECT_EQ(Shown(card + "/Dark"), c.dark);
        EXPECT_EQ(Shown(card + "/Locked"), c.dark);
        EXPECT_EQ(Shown(card + "/Picture"), !c.dark);
        UIButtonLocation& button = *Find(card).GetComponent<UIButtonLocation>();
        // The carousel has written its distance fade over the picture's alpha in the frames just
        // run. Setting the card up again puts back the alpha of its lock state, such as 0.25 for a
        // locked card that can be paid for, and no frame runs before it is read.
        button.Setup(*button.Data());
        if (!c.dark) {
            EXPECT_FLOAT_EQ(Alpha(card), c.alpha);
        }
        EXPECT_EQ(Find(card + "/Title").GetComponent<engine::Label>()->Text(),
                  c.card == 0 ? "Title of neutral" : "Title of trader");
    }
}

TEST_F(LocationMapTest, PlayOnTheCurrentLocationOnlyCloses) {
    StartLoader();
    Open();
    // No card was scrolled to, so the choice is still the first card, which is where the city
    // already is.
    Window().OnClickStart();
    Frames(20);
    EXPECT_FALSE(UIManager::IsAnyWindowOpened());
    EXPECT_TRUE(city.loads.empty());
    EXPECT_EQ(Count(host.sounds, "window_action"), 1);
}

TEST_F(LocationMapTest, UnlockPaysReportsOnceSavesFetchesTheBundleAndTravels) {
    PutBundleOnServer();
    StartLoader();
    // Brings the balance to exactly 1500 whatever it was, so the price of 1000 leaves the 500
    // checked below.
    Play().AddCurrency(1500 - Play().GetCurrency("usd"), "usd");
    Open();
    Centre(1);
    ASSERT_TRUE(Shown("Unlock"));
    Tap("Unlock");
    EXPECT_DOUBLE_EQ(Play().GetCurrency("usd"), 500);
    EXPECT_TRUE(Play().IsLocationUnlocked("trader"));
    EXPECT_EQ(Count(Statistics::GetSentEvents(), "location_unlock_trader"), 1);
    // Saved before the fetch: a playthrough read back from the folder owns the location already.
    {
        Adventure reread;
        reread.LoadOrNewGame();
        EXPECT_TRUE(reread.IsLocationUnlocked("trader"));
    }
    // The button stays blocked while the download is on, which keeps a second press from starting
    // another travel; it is checked to be free again after the fetch.
    EXPECT_FALSE(Find("Play").GetComponent<engine::Button>()->IsInteractable());

    RunFetch();
    EXPECT_TRUE(services::AssetsLoader::IsLoaded());
    // The trader's card leads to the scene "Level_Fantasy", which is the one packed into the
    // bundle.
    EXPECT_EQ(city.loads, std::vector<std::string>{"Level_Fantasy"});
    EXPECT_FALSE(UIManager::IsAnyWindowOpened());
    EXPECT_TRUE(Find("Play").GetComponent<engine::Button>()->IsInteractable());

    // Later in the run the bundle is in: the next purchase travels at once, inside the press.
    Play().SetCurrentLocation("trader");
    Play().AddCurrency(1e6, "usd");
    Open();
    Centre(2);
    ASSERT_TRUE(Shown("Unlock"));
    Tap("Unlock");
    // There is no RunFetch between the tap and this line, so the request must have been made
    // within the tap. "Level_Apo" isn't in the bundle, which doesn't matter to a host that only
    // records names.
    EXPECT_EQ(city.loads, (std::vector<std::string>{"Level_Fantasy", "Level_Apo"}));
    EXPECT_FALSE(Window().PendingTravel());
}

TEST_F(LocationMapTest, TravelGoesToTheChosenLocationWhateverCardIsCentredWhenTheBundleArrives) {
    PutBundleOnServer();
    StartLoader();
    Play().AddCurrency(1000, "usd");
    Open();
    Centre(1);
    Tap("Unlock");
    ASSERT_TRUE(Window().PendingTravel());
    // The player swipes on to the locked card while the bundle comes.
    Content().SetAnchoredPosition({0, 1800});
    world->Frame();
    // Confirms that the swipe really changed the selection while the travel was pending; otherwise
    // the result below would prove nothing about the remembered choice.
    ASSERT_EQ(Carousel().SelectedIndex(), 2);
    RunFetch();
    EXPECT_EQ(city.loads, std::vector<std::string>{"Level_Fantasy"});
    // The swipe alone must not buy the card it lands on.
    EXPECT_FALSE(Play().IsLocationUnlocked("apocalypse"));
}

TEST_F(LocationMapTest, AMapClosedDuringTheDownloadStillTravelsAndLeavesTheNextWindowOpen) {
    PutBundleOnServer();
    StartLoader();
    Play().AddCurrency(1000, "usd");
    Open();
    Centre(1);
    Tap("Unlock");
    ASSERT_TRUE(Window().PendingTravel());
    UIManager::Instance()->CloseWindows();
    Frames(20);
    UIManager::Instance()->ShowWindow(UIManager::WINDOW_SHOP);
    Frames(20);
    // The map's object is inactive by now, yet its component still answers PendingTravel, which
    // RunFetch uses to see when the download is over.
    RunFetch();
    EXPECT_EQ(city.loads, std::vector<std::string>{"Level_Fantasy"});
    // Finishing the travel must close the map alone. A blanket close at that point would take the
    // shop, opened in the meantime, away from the player.
    EXPECT_EQ(UIManager::GetCurrentWindow(), UIManager::WINDOW_SHOP);
    EXPECT_TRUE(Find("WindowShop").IsActive());
}

TEST_F(LocationMapTest, FailedDownloadKeepsTheLocationPaidAndCanBeRetried) {
    StartLoader(); // the server folder is empty
    std::vector<std::string> warnings;
    // The lambda holds a reference to the local list, so the hook is removed before the first
    // ASSERT below, which could leave the test early.
    const int hook = core::Log::AddHook([&](core::LogLevel level, std::string_view text, std::string_view) {
        if (level == core::LogLevel::Warning)
            warnings.emplace_back(text);
    });
    Play().AddCurrency(1000, "usd");
    Open();
    Centre(1);
    Tap("Unlock");
    RunFetch();
    core::Log::RemoveHook(hook);
    EXPECT_TRUE(city.loads.empty());
    EXPECT_TRUE(UIManager::IsAnyWindowOpened());
    EXPECT_TRUE(Play().IsLocationUnlocked("trader"));
    EXPECT_DOUBLE_EQ(Play().GetCurrency("usd"), 0);
    // Position 0 means that the warning begins with this text; what follows it is left open.
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.find("AssetLoader can't download asets: ") == 0;
    }));
    ASSERT_TRUE(Shown("Play"));
    EXPECT_TRUE(Find("Play").GetComponent<engine::Button>()->IsInteractable());

    // With the bundle in place, the same window and loader try again. The location is already
    // owned, so Play is the button now, the balance stays at 0 and the purchase isn't reported a
    // second time.
    PutBundleOnServer();
    Tap("Play");
    RunFetch();
    EXPECT_EQ(city.loads, std::vector<std::string>{"Level_Fantasy"});
    EXPECT_DOUBLE_EQ(Play().GetCurrency("usd"), 0);
    EXPECT_EQ(Count(Statistics::GetSentEvents(), "location_unlock_trader"), 1);
}

TEST_F(LocationMapTest, AnUnaffordableLocationIsRefusedWithNothingChanged) {
    StartLoader();
    Open();
    Centre(2);
    const double usd = Play().GetCurrency("usd");
    // Drops what was logged while opening, so the single error counted below belongs to the click.
    errors.clear();
    // Called on the window itself, because a locked card that can't be paid for shows neither
    // button to tap.
    Window().OnClickStart();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "Can't remove currency: value 1000000, id usd");
    EXPECT_FALSE(Play().IsLocationUnlocked("apocalypse"));
    EXPECT_DOUBLE_EQ(Play().GetCurrency("usd"), usd);
    EXPECT_FALSE(Window().PendingTravel());
}

TEST_F(LocationMapTest, BalancesBeyondSinglePrecisionStayFinite) {
    // Past the largest single-precision value, which a narrowing would have shown as infinite.
    Play().AddCurrency(1e40, "usd");
    Open();
    const std::string shown = Find("Money").GetComponent<engine::Label>()->Text();
    // Both sides go through the same formatter, so the test doesn't depend on how large numbers
    // are written. The second comparison rules out the text an infinite balance would give.
    EXPECT_EQ(shown, GameUtils::GetFormattedNumber(Play().GetCurrency("usd")));
    EXPECT_NE(shown, GameUtils::GetFormattedNumber(std::numeric_limits<double>::infinity()));
}

} // namespace
} // namespace ui::testing
