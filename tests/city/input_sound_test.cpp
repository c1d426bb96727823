/*
 * Checks how touches become slides and clicks, how sound effects and music share their sources,
 * and how the camera lens fits the screen. The swipe tests call the pointer handlers themselves
 * and move the fixture's clock by hand, so durations are exact; the sound tests start the city or
 * build a small scene and let RunFor play the fades. The last groups compute the lens from plain
 * numbers and then follow a real spot through changes of the free band. Stored volumes have to be
 * in the preferences before the city or scene that reads them is started.
 */
#include "city_fixture.h"

#include "city/camera_spots.h"
#include "city/charging_animation.h"
#include "city/sound_player.h"
#include "city/swipe_controller.h"
#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/rect_transform.h"
#include "platform/preferences.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace city_test {
namespace {

using city::SwipeController;

/// A swipe surface 1080 pixels wide on its own, with every event it raises counted.
class Swipes : public City {
protected:
    void SetUp() override {
        City::SetUp();
        // The slide distance of 250 pixels checked below goes with this screen size, so it is set
        // before the surface is created.
        engine::Input::SetScreenSize(1080, 1920);
        world->CreateScene("Test");
        swipe = &world->CreateObject("Surface").AddComponent<SwipeController>();
        Follow(swipe->OnSlideLeft, "left");
        Follow(swipe->OnSlideRight, "right");
        Follow(swipe->OnSlideUp, "up");
        Follow(swipe->OnSlideDown, "down");
        Follow(swipe->OnClickPointer, "click");
        Follow(swipe->OnDragHandler, "drag");
    }
    // The subscriptions are members and would outlive TearDown, so they are dropped first, while
    // the surface that owns the signals still exists.
    void TearDown() override {
        subscriptions.clear();
        City::TearDown();
    }
    // Each signal gets its own name, moved into the lambda, so that one list records the events of
    // all signals in the order they were raised.
    void Follow(core::Signal<>& signal, std::string name) {
        subscriptions.push_back(signal.Connect([this, name = std::move(name)] { raised.push_back(name); }));
    }
    /// A drag from `from` by `by` pixels, lasting `ms`, released `stillMs` after its last movement.
    void Drag(glm::vec2 from, glm::vec2 by, int64_t ms, int64_t stillMs) {
        engine::PointerEvent e;
        e.position = from;
        swipe->OnBeginDrag(e);
        // The two advances add up to ms, so stillMs must not be greater than ms. The single OnDrag
        // in between raises a single "drag".
        clock->Advance(ms - stillMs);
        e.position = from + by;
        swipe->OnDrag(e);
        clock->Advance(stillMs);
        swipe->OnEndDrag(e);
    }
    // The raised events without drags and clicks, so that a test can compare slides alone.
    std::vector<std::string> Slides() const {
        std::vector<std::string> slides;
        for (const auto& r : raised)
            if (r != "drag" && r != "click")
                slides.push_back(r);
        return slides;
    }
    void Click() { swipe->OnPointerClick({}); }

    SwipeController* swipe = nullptr;
    std::vector<std::string> raised;
    std::vector<core::Subscription> subscriptions;
};

TEST_F(Swipes, OnlyAShortFastLongEnoughDragIsASlide) {
    EXPECT_FLOAT_EQ(swipe->SlideDistance(), 250);
    struct Case {
        glm::vec2 by;
        int64_t ms, stillMs;
        std::string slide;
    };
    // The first four cases pass every limit, and the next three each break one: 260 ms is too
    // long, 120 ms of standing still before the release is too much, and 240 pixels fall short of
    // 250. The last one is 300 pixels long, since 150 squared plus 259.8 squared is 300 squared,
    // and 150 / 300 is the one half.
    const Case cases[] = {
        {{300, 0}, 200, 50, "right"},
        {{-300, 0}, 200, 50, "left"},
        {{0, 300}, 200, 50, "up"},
        {{0, -300}, 200, 50, "down"},
        {{300, 0}, 260, 50, ""},
        {{300, 0}, 200, 120, ""},
        {{240, 0}, 200, 50, ""},
        // A diagonal whose direction has |x| of exactly one half counts as horizontal.
        {{150, 150 * 1.7320508f}, 200, 50, "right"},
    };
    for (const Case& c : cases) {
        raised.clear();
        Drag({400, 400}, c.by, c.ms, c.stillMs);
        const std::vector<std::string> expected =
            c.slide.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.slide};
        EXPECT_EQ(Slides(), expected) << c.by.x << "," << c.by.y << " " << c.ms << " " << c.stillMs;
    }
}

TEST_F(Swipes, TapsAreHeldDuringADragAndComeBackAtEveryDragEnd) {
    engine::PointerEvent e;
    swipe->OnBeginDrag(e);
    Click();
    EXPECT_TRUE(raised.empty());
    // Slides switched off in mid-drag, as a spell effect does: the drag's end still lets taps through.
    swipe->SetEnabledSwipes(false);
    // The move is long enough for a slide, and OnDrag may record a "drag", so the list is emptied
    // before the tap is tried.
    e.position = {600, 0};
    swipe->OnDrag(e);
    swipe->OnEndDrag(e);
    raised.clear();
    Click();
    EXPECT_EQ(raised, std::vector<std::string>{"click"});

    raised.clear();
    // 400 pixels in 100 ms would be a slide to the right if slides were on.
    Drag({0, 0}, {400, 0}, 100, 10);
    EXPECT_EQ(raised, std::vector<std::string>{"drag"}) << "no slide while slides are off";
    Click();
    EXPECT_EQ(raised.back(), "click");
}

TEST_F(Swipes, SwitchingSlidesIsAnnounced) {
    std::vector<bool> told;
    // The returned subscription is kept in a variable because the connection lasts only as long as
    // it does.
    auto toggled = swipe->OnToggleSwipe.Connect([&](bool on) { told.push_back(on); });
    swipe->SetEnabledSwipes(false);
    swipe->SetEnabledSwipes(true);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

/// The main scene's sound player with its four sources, and the music player on its own.
class Sounds : public City {
protected:
    // Dereferences the instance unchecked, so StartCity has to come first.
    city::SoundPlayController& Player() { return *city::SoundPlayController::Instance(); }
};

TEST_F(Sounds, EffectsTakeTheSourcesInTurnAndAnUnknownIdLeavesTheRing) {
    StartCity();
    std::vector<std::size_t> used;
    for (int i = 0; i < 5; ++i) {
        // The source is noted before each Play, since playing moves on to the next one. With four
        // sources the fifth effect is back at 0, which leaves 1 as the current source.
        used.push_back(Player().CurrentSource());
        Player().Play("buy");
    }
    EXPECT_EQ(used, (std::vector<std::size_t>{0, 1, 2, 3, 0}));
    // An id that is not found is logged and uses up no source, so the ring still stands at 1.
    Player().Play("nothing");
    EXPECT_EQ(CountLogged("Sound not found: nothing"), 1);
    EXPECT_EQ(Player().CurrentSource(), 1u);
}

TEST_F(Sounds, TheStoredEffectVolumeHoldsFromTheStart) {
    // Written before StartCity, because the player takes its volume from the preferences as it
    // starts and passes it on to its sources.
    platform::Preferences::Current().SetFloat(city::SoundPlayController::kVolumeKey, 0.0f);
    StartCity();
    EXPECT_FLOAT_EQ(Player().GetVolume(), 0.0f);
    for (const char* source : {"S0", "S1", "S2", "S3"})
        EXPECT_FLOAT_EQ(Get<city::AudioSource>(source).Volume(), 0.0f);
}

TEST_F(Sounds, BossMusicGivesWayBackToTheLocationTrack) {
    platform::Preferences::Current().SetFloat(city::MusicController::kVolumeKey, 0.8f);
    // All three locations share one track here, so the result does not depend on which location is
    // current.
    world->AddContentText("scenes/Music.xml", R"(<scene>
  <object name="Music">
    <MusicController sourceMegamall="Town" sourceFantasy="Town" sourceApocalypse="Town" bossSource="Boss"/>
    <object name="Town"><AudioSource loop="1"/></object>
    <object name="Boss"><AudioSource loop="1"/></object>
  </object>
</scene>)");
    StartCity();
    world->LoadScene("Music");
    Frame();
    auto& music = *city::MusicController::Instance();
    auto& town = Get<city::AudioSource>("Town");
    auto& boss = Get<city::AudioSource>("Boss");
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);

    // The checks fall at 1.2, 29.5, 31.8 and 35.3 seconds after this call: boss track faded in,
    // still at full volume, partly faded out while the location track waits, and stopped with the
    // location track back at 0.8.
    music.PlayBossMusicFor(30);
    RunFor(1.2);
    EXPECT_NEAR(town.Volume(), 0.0f, 1e-3);
    EXPECT_NEAR(boss.Volume(), 0.8f, 1e-3);
    RunFor(28.3);
    EXPECT_NEAR(boss.Volume(), 0.8f, 1e-3) << "the boss track plays its 30 s";
    RunFor(2.3);
    EXPECT_GT(boss.Volume(), 0.05f);
    EXPECT_LT(boss.Volume(), 0.75f);
    EXPECT_NEAR(town.Volume(), 0.0f, 1e-3) << "the location track waits 2 s";
    RunFor(3.5);
    EXPECT_NEAR(boss.Volume(), 0.0f, 1e-3);
    EXPECT_FALSE(boss.IsPlaying());
    EXPECT_NEAR(town.Volume(), 0.8f, 1e-3);

    music.PlayBossMusicFor(30);
    RunFor(1.2);
    // No frame runs between this call and the check, so the stop cannot be a fade.
    music.OnLoadScene("Level_MegaMall");
    EXPECT_FALSE(boss.IsPlaying()) << "a location load stops the boss track at once";
}

TEST_F(Sounds, FeedbackAnimationsRestartInsteadOfStacking) {
    world->CreateScene("Test");
    auto& anim = world->CreateObject("Anim").AddComponent<city::ChargingAnimation>();
    engine::Object& button = world->CreateObject("Button");
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200, 100});
    auto& t = button.GetTransform();

    anim.PlayTweenAnimation(city::ChargingAnimation::DotAnimations::XScale, t, 1);
    RunFor(0.4);
    EXPECT_GT(rect.SizeDelta().x, 205);
    // The stretch must be undone on stopping; otherwise the next one would take the stretched
    // width as its start and the button would grow with every restart.
    anim.StopTweenAnimation(t);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, 200) << "stopping ends the stretch at its start";
    anim.PlayTweenAnimation(city::ChargingAnimation::DotAnimations::XScale, t, 1);
    RunFor(1.2);
    EXPECT_NEAR(rect.SizeDelta().x, 200, 1e-3);

    anim.PlayTweenAnimation(city::ChargingAnimation::DotAnimations::PunchScale, t, 1);
    RunFor(0.1);
    anim.StopTweenAnimation(t);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    // A value that names no animation starts nothing. The count of zero also shows that the
    // stopped tweens are gone.
    anim.PlayTweenAnimation(static_cast<city::ChargingAnimation::DotAnimations>(7), t, 1);
    EXPECT_EQ(engine::Tweens::CountFor(t.GetObject()), 0);
}

TEST(CameraLens, TheShopKeepsItsWidthOnNarrowScreensAndItsHeightOnWideOnes) {
    using city::CameraSpot;
    const float authored = 74.0f;
    // Half the width seen at distance one: the tangent of half the vertical angle is half the
    // height, and the aspect turns it into width. At 74 degrees and 16:9 that would be 0.7536 x
    // 1.778 = 1.340.
    auto halfWidth = [](float fov, float aspect) { return std::tan(glm::radians(fov) / 2) * aspect; };
    const float authoredWidth = halfWidth(authored, CameraSpot::kAuthoredAspect);
    EXPECT_FLOAT_EQ(CameraSpot::FittedFieldOfView(authored, CameraSpot::kAuthoredAspect), authored);
    EXPECT_NEAR(halfWidth(CameraSpot::FittedFieldOfView(authored, 0.4f), 0.4f), authoredWidth, 1e-4)
        << "a narrower screen sees the same width";
    EXPECT_FLOAT_EQ(CameraSpot::FittedFieldOfView(authored, 1080.0f / 1920.0f), authored)
        << "a wider phone sees the same height and more of the street";
    // On a landscape window the angle is narrowed until the width is kWidestView times the
    // authored one.
    const float wide = CameraSpot::FittedFieldOfView(authored, 16.0f / 9.0f);
    EXPECT_LT(wide, authored) << "a landscape window does not show the sky and the road from end to end";
    EXPECT_NEAR(halfWidth(wide, 16.0f / 9.0f), authoredWidth * CameraSpot::kWidestView, 1e-4);
    // An aspect of zero cannot be divided by, so the authored angle comes back unchanged.
    EXPECT_FLOAT_EQ(CameraSpot::FittedFieldOfView(authored, 0.0f), authored);
}

} // namespace
} // namespace city_test

namespace city_test {
namespace {

using city::CameraSpot;

// A shop seen as on the street: the spot hangs 26 up and 31 out in front of it, looking down at it.
class SpotInBand : public City {
protected:
    void SetUp() override {
        City::SetUp();
        engine::Camera::SetScreenSize({540, 1110});
        world->AddContentText("scenes/Spot.xml", R"(<scene>
  <object name="Shop"><CameraSpot CameId="shop_a" virtualCamera="CameraSpot"/>
    <object name="CameraSpot" at="0 26.2 30.9" rotation="32 180 0"><VirtualCamera fieldOfView="74"/></object>
  </object>
</scene>)");
        world->LoadScene("Spot", engine::LoadMode::Single);
        Frame();
        shop = &Find("Shop");
        lens = Find("Shop/CameraSpot").GetComponent<engine::VirtualCamera>();
    }
    void TearDown() override {
        // The free band is static and would shift the spots of later tests if it were left set.
        CameraSpot::SetFreeBand(0, 0);
        City::TearDown();
    }
    /// Where the shop's middle lands across the screen, from 0 at the left edge to 1 at the right.
    float ShopAcrossScreen() const {
        engine::CameraView view;
        view.pose = lens->Pose();
        view.aspect = 540.0f / 1110.0f;
        return view.WorldToViewport(shop->GetTransform().Position(), {540, 1110}).x;
    }

    engine::Object* shop = nullptr;
    engine::VirtualCamera* lens = nullptr;
};

TEST_F(SpotInBand, TheShopStandsInTheMiddleOfWhatTheHudLeavesFree) {
    Frame();
    EXPECT_NEAR(ShopAcrossScreen(), 0.5f, 1e-3);
    EXPECT_NEAR(lens->FieldOfView(), 74.0f, 1e-3);

    // A left column over a fifth of the screen and a right one over a tenth: the band is 0.2 to 0.9.
    CameraSpot::SetFreeBand(0.2f, 0.1f);
    Frame();
    // The middle of the band is (0.2 + 0.9) / 2 = 0.55, and its width is 1 - 0.2 - 0.1 = 0.7, the
    // share that BandZoom sets against that of the shop's front.
    EXPECT_NEAR(ShopAcrossScreen(), 0.55f, 0.01f);
    EXPECT_FLOAT_EQ(CameraSpot::BandZoom(0.2f, 0.1f), 0.7f / CameraSpot::kFrontShare);
    EXPECT_GT(lens->FieldOfView(), 74.0f) << "the front is wider than the band, so the view widens";

    // Setting the band back must restore place and angle exactly, which fails if each change
    // builds on the one before.
    CameraSpot::SetFreeBand(0, 0);
    Frame();
    EXPECT_NEAR(ShopAcrossScreen(), 0.5f, 1e-3) << "the spot goes back to its authored place";
    EXPECT_NEAR(lens->FieldOfView(), 74.0f, 1e-3);
}

} // namespace
} // namespace city_test
