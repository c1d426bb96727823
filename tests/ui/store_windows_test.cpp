/*
 * Opens the game's paying windows on a small scene, taps their buttons and checks what the
 * player's state holds afterwards. One scene text holds the windows, inactive at the start, and
 * the fixture loads it before each test. A test sets up its balances or offer first, opens a
 * window through UIManager, lets frames pass and then taps, because what a window shows and allows
 * depends on the state it finds. Money, boosters and mana are read back from Play(), while texts
 * and visibility are read from the scene. The fake host stands in for the platform: it holds back
 * a video's reward, lists the opened addresses and records sounds.
 */
#include "interface_fixture.h"

#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "state/booster.h"
#include "state/daily_offer.h"
#include "state/delta_time.h"
#include "state/mana.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "ui/hud/hud_counters.h"
#include "ui/windows/window_manager.h"
#include "ui/windows/window_no_mana.h"
#include "ui/windows/window_offer.h"
#include "ui/windows/window_shop.h"

#include <gtest/gtest.h>

namespace ui::testing {
namespace {

// Paths in the attributes start at the object that carries the component, so "Buy" in each shop
// row is that row's own button; the mana bar lies outside its window and is named from the root.
// The two shop popups keep their component on an active outer object and hide an inner one,
// Content or Card, and that inner object is what the tests look at. Renaming an object here breaks
// both the attributes and the paths given to Find and Tap.
const char* kScene = R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="Manager"><UIManager rootDialogs="../Dialogs"/></object>
    <object name="HUD"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <object name="Mana" at="0 1000"><RectTransform size="400 80"/><ManaMono manaText="Value"/>
        <object name="Value"><RectTransform size="400 80"/><Label/></object>
      </object>
    </object>
    <object name="Dialogs"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <object name="WindowShop" active="0"><RectTransform size="1000 2000"/><ShopWindow btnClose="Close"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Close" at="450 950"><RectTransform size="100 100"/><Image/><Button/></object>
        <object name="Gold" at="0 700"><RectTransform size="900 200"/>
          <ShopItemMono productID="s_gold" diamondButton="Buy" amount="Amount" diamondsCost="Cost"/>
          <object name="Buy" at="350 0"><RectTransform size="180 150"/><Image/><Button/></object>
          <object name="Amount" at="-300 0"><RectTransform size="200 100"/><Label/></object>
          <object name="Cost" at="0 0"><RectTransform size="200 100"/><Label/></object>
        </object>
        <object name="Boost" at="0 450"><RectTransform size="900 200"/>
          <ShopItemMono productID="s_boost" diamondButton="Buy" desc="Desc" boosterDuration="Badge/Time" timerHolder="Timer"
                        timerLabel="Timer/Value" discountHolder="Discount" discountLabel="Discount/Value"/>
          <object name="Buy" at="350 0"><RectTransform size="180 150"/><Image/><Button/></object>
          <object name="Desc" at="0 0"><RectTransform size="300 100"/><Label/></object>
          <object name="Badge" at="-300 -50"><RectTransform size="100 50"/>
            <object name="Time"><RectTransform size="100 50"/><Label/></object></object>
          <object name="Timer" at="200 60" active="0"><RectTransform size="200 40"/>
            <object name="Value"><RectTransform size="200 40"/><Label/></object></object>
          <object name="Discount" at="-300 60" active="0"><RectTransform size="200 40"/>
            <object name="Value"><RectTransform size="200 40"/><Label/></object></object>
        </object>
        <object name="Odd" at="0 200"><RectTransform size="900 200"/><ShopItemMono productID="s_odd" diamondButton="Buy"/>
          <object name="Buy" at="350 0"><RectTransform size="180 150"/><Image/><Button/></object>
        </object>
        <object name="Reward"><RectTransform size="1000 2000"/>
          <UIPopupShopReward btnClaim="Content/Claim" txtReward="Content/Amount" content="Content"/>
          <object name="Content" active="0" at="0 -500"><RectTransform size="600 500"/><Image/>
            <object name="Amount"><RectTransform size="300 100"/><Label/></object>
            <object name="Claim" at="0 -150"><RectTransform size="200 150"/><Image/><Button/></object>
          </object>
        </object>
        <object name="NoMoney"><RectTransform size="1000 2000"/><UIPopupNoMoney btnOk="Card/Ok" txtTitle="Card/Title"/>
          <object name="Card" active="0" at="0 -500"><RectTransform size="600 500"/><Image/>
            <object name="Title" at="0 150"><RectTransform size="300 100"/><Label/></object>
            <object name="Ok" at="0 -150"><RectTransform size="200 150"/><Image/><Button/></object>
          </object>
        </object>
      </object>
      <object name="WindowOffer" active="0"><RectTransform size="1000 1400"/>
        <WindowOffer btnClose="Close" offerPanels="First,Second"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Close" at="450 650"><RectTransform size="100 100"/><Image/><Button/></object>
        <object name="First" at="0 300"><RectTransform size="900 400"/><OfferMono txtDescription="Desc" btnBuy="Buy" icon="Icon" priceLabel="Price"/>
          <object name="Desc"><RectTransform size="500 100"/><Label/></object>
          <object name="Icon" at="-350 0"><RectTransform size="100 100"/><Image/></object>
          <object name="Price" at="0 -100"><RectTransform size="100 50"/><Label/></object>
          <object name="Buy" at="350 0"><RectTransform size="180 150"/><Image/><Button/></object>
        </object>
        <object name="Second" at="0 -300"><RectTransform size="900 400"/><OfferMono txtDescription="Desc" btnBuy="Buy" icon="Icon" priceLabel="Price"/>
          <object name="Desc"><RectTransform size="500 100"/><Label/></object>
          <object name="Icon" at="-350 0"><RectTransform size="100 100"/><Image/></object>
          <object name="Price" at="0 -100"><RectTransform size="100 50"/><Label/></object>
          <object name="Buy" at="350 0"><RectTransform size="180 150"/><Image/><Button/></object>
        </object>
      </object>
      <object name="WindowStarterPack" active="0"><RectTransform size="1000 1400"/><WindowStarterPack btnClaim="Claim"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Day1" at="0 300"><RectTransform size="200 200"/><UIStarterPackElement/></object>
        <object name="Claim" at="0 -300"><RectTransform size="300 150"/><Image/><Button/></object>
      </object>
      <object name="WindowSettings" active="0"><RectTransform size="900 900"/><WindowSettings btnRateUs="RateUs"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="RateUs"><RectTransform size="300 150"/><Image/><Button/></object>
      </object>
      <object name="WindowRateUs" active="0"><RectTransform size="900 900"/><WindowRateUs rateButton="Rate" lateButton="Later"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Rate" at="-200 0"><RectTransform size="300 150"/><Image/><Button/></object>
        <object name="Later" at="200 0"><RectTransform size="300 150"/><Image/><Button/></object>
      </object>
      <object name="WindowNoMana" active="0"><RectTransform size="1000 1400"/>
        <WindowNoMana btnClose="Close" btnAds="Video" btnFull="Full" txtFullCost="Full/Cost" parts="Step1,Step2,Step3"
                      manaMono="/Canvas/HUD/Mana"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Close" at="450 650"><RectTransform size="100 100"/><Image/><Button/></object>
        <object name="Step1" at="-300 300"><RectTransform size="200 200"/>
          <object name="Value"><RectTransform size="200 100"/><Label/></object>
          <object name="triangle" active="0"><RectTransform size="50 50"/></object></object>
        <object name="Step2" at="0 300"><RectTransform size="200 200"/>
          <object name="Value"><RectTransform size="200 100"/><Label/></object>
          <object name="triangle" active="0"><RectTransform size="50 50"/></object></object>
        <object name="Step3" at="300 300"><RectTransform size="200 200"/>
          <object name="Value"><RectTransform size="200 100"/><Label/></object>
          <object name="triangle" active="0"><RectTransform size="50 50"/></object></object>
        <object name="Video" at="0 0"><RectTransform size="500 150"/><Image/><Button/>
          <object name="Caption"><RectTransform size="500 150"/><Label/></object></object>
        <object name="Full" at="0 -300"><RectTransform size="500 150"/><Image/><Button/>
          <object name="Cost"><RectTransform size="100 100"/><Label/></object></object>
      </object>
    </object>
  </object>
</scene>)";

// Short names for what the tests read and do over and over. Names repeat in the scene, so a test
// adds the parent where it matters, as in "Gold/Buy" against "Boost/Buy".
class StoreWindowsTest : public InterfaceTest {
protected:
    StoreWindowsTest() { LoadScene("Main", kScene); }
    UIManager& Manager() { return *UIManager::Instance(); }
    std::string Text(const std::string& name) { return Find(name).GetComponent<engine::Label>()->Text(); }
    double Diamonds() { return Play().GetCurrency("diamond"); }
    // Takes away whatever the player holds before adding, so the balance is exact whatever the
    // game starts with and the tests can compare it with plain numbers.
    void SetDiamonds(double value) {
        Play().RemoveCurrency(Diamonds(), "diamond");
        Play().AddCurrency(value, "diamond");
    }
    // Shows the window and then runs 15 frames of 0.025, 0.375 in all, so that it has settled
    // before a test taps in it. A test that needs the very first state of a window calls
    // ShowWindow itself.
    void Open(const std::string& window) {
        Manager().ShowWindow(window);
        Frames(15, 0.025);
    }
    ShopWindow& Shop() { return *Find("WindowShop").GetComponent<ShopWindow>(); }
    bool Active(const std::string& name) { return Find(name).ActiveInHierarchy(); }
};

// The gold row costs 10 and gives 5 gold, so a balance of 10 pays for it exactly once. The
// purchase is booked at the tap; the claim merely closes the popup and frees the shop for the next
// item.
TEST_F(StoreWindowsTest, AnItemIsPaidOnceAndTheShopWaitsForItsClaim) {
    SetDiamonds(10);
    Open(UIManager::WINDOW_SHOP);
    EXPECT_EQ(Text("Gold/Amount"), "5");
    Tap("Gold/Buy");
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(Play().GetCurrency("gold"), 5);
    EXPECT_TRUE(Active("Reward/Content"));
    EXPECT_TRUE(Shop().IsRewardProcessing());
    // The claim button does not answer at once, which is why the test lets 20 frames pass before
    // it taps it.
    EXPECT_FALSE(Find("Reward/Content/Claim").GetComponent<engine::Button>()->IsInteractable());

    // While the reward waits for its claim every other item is ignored, even one that could be paid.
    Play().AddCurrency(3, "diamond");
    // The booster costs 3, just what was added, so an unchanged balance shows that the tap was
    // ignored and not that the money was short.
    Tap("Boost/Buy");
    EXPECT_EQ(Diamonds(), 3);
    Frames(20, 0.025);
    Tap("Reward/Content/Claim");
    EXPECT_FALSE(Shop().IsRewardProcessing());
    EXPECT_FALSE(Active("Reward/Content"));

    // The shop is free again, but 3 diamonds do not cover the price of 10: the other popup comes
    // up, nothing is taken, and no reward is left waiting that would block the shop.
    Tap("Gold/Buy");
    EXPECT_EQ(Diamonds(), 3);
    EXPECT_TRUE(Active("NoMoney/Card"));
    EXPECT_EQ(Text("NoMoney/Card/Title"), "No Money");
    EXPECT_FALSE(Shop().IsRewardProcessing());
}

// A tap on the odd row must neither charge nor leave the shop waiting for a claim that no popup
// offers. The gold bought afterwards, 20 down to 10, proves that the shop still sells.
TEST_F(StoreWindowsTest, ARowOfUnknownTypeTakesNothingAndTheShopStaysUsable) {
    SetDiamonds(20);
    Open(UIManager::WINDOW_SHOP);
    Tap("Odd/Buy");
    EXPECT_EQ(Diamonds(), 20);
    EXPECT_FALSE(Active("Reward/Content"));
    EXPECT_FALSE(Shop().IsRewardProcessing());
    Tap("Gold/Buy");
    EXPECT_EQ(Diamonds(), 10);
    EXPECT_TRUE(Active("Reward/Content"));
}

// The same 1800 s appear in two forms: in full in the description and as 30 minutes on the badge,
// 1800 / 60. The timer stays hidden until the player owns the booster.
TEST_F(StoreWindowsTest, ABoosterItemShowsItsTermsAndCountsDownOnceBought) {
    SetDiamonds(3);
    Open(UIManager::WINDOW_SHOP);
    EXPECT_EQ(Text("Boost/Desc"), "x2 for 1800 s");
    EXPECT_EQ(Text("Badge/Time"), "30m");
    EXPECT_TRUE(Active("Discount"));
    EXPECT_EQ(Text("Discount/Value"), "+50%FREE");
    EXPECT_FALSE(Active("Timer"));
    Tap("Boost/Buy");
    // The booster is in the player's state before the reward is claimed, so its time is already
    // running while the popup is still up.
    ASSERT_NE(Play().GetBooster("s_boost"), nullptr);
    Frames(20, 0.025);
    Tap("Reward/Content/Claim");
    Frame();
    EXPECT_TRUE(Active("Timer"));
    // Some of the 30 minutes have passed by now, so the label has dropped to 29 minutes. The
    // seconds depend on the frames run so far and are left out of the comparison.
    EXPECT_EQ(Text("Timer/Value").substr(0, 3), "29:");
}

// A panel without an offer is hidden, and the same panel has to come back when a later set of
// offers fills it. One offer and then two, in the same window object, cover both directions.
TEST_F(StoreWindowsTest, ExactlyTheCurrentOffersShowAndAHiddenPanelReturns) {
    SetDiamonds(100);
    DailyOffer& offer = Play().GetOffer();
    const int count = data::general::instant_offer::count;
    // The count belongs to the settings shared by the whole process, so it is put back at the end.
    // The checks in between are EXPECTs, which do not leave the test early and so cannot skip
    // that.
    data::general::instant_offer::count = 1;
    offer.ChangeState(DailyOffer::State::Available, 60);
    Open(UIManager::WINDOW_OFFER);
    EXPECT_TRUE(Active("First"));
    EXPECT_FALSE(Active("Second"));
    Tap("WindowOffer/Close");
    Frames(15, 0.025);

    data::general::instant_offer::count = 2;
    // The offers are made available anew after the count has changed, so that the second opening
    // finds two of them.
    offer.ChangeState(DailyOffer::State::Available, 60);
    Open(UIManager::WINDOW_OFFER);
    EXPECT_TRUE(Active("First"));
    EXPECT_TRUE(Active("Second"));
    data::general::instant_offer::count = count;
}

// One purchase uses up the whole set: the state moves on to the delay, and a tap on the other
// panel takes nothing although 95 diamonds are left.
TEST_F(StoreWindowsTest, AnOfferIsBoughtOncePerOpeningAndDelaysTheNextOffer) {
    SetDiamonds(100);
    DailyOffer& offer = Play().GetOffer();
    offer.ChangeState(DailyOffer::State::Available, 60);
    Open(UIManager::WINDOW_OFFER);
    // The booster may come first or second among the current offers, and the panels follow that
    // order, so the test looks up which panel holds it instead of relying on a fixed place.
    const std::string boost = offer.GetCurrentOffers()[0]->id == "o_boost" ? "First" : "Second";
    // The minutes are whole ones: 90 s holds one full minute, and the exact number of seconds
    // follows in brackets.
    EXPECT_EQ(Text(boost + "/Desc"), "#000000x2 for 1 min (90 s)");
    Tap(boost + "/Buy");
    EXPECT_EQ(Diamonds(), 95);
    EXPECT_EQ(offer.GetState(), DailyOffer::State::OnDelay);
    // After a purchase the wait is twice the usual delay.
    EXPECT_DOUBLE_EQ(offer.GetDuration(), 2.0 * data::general::instant_offer::delay);
    Tap(boost == "First" ? "Second/Buy" : "First/Buy");
    EXPECT_EQ(Diamonds(), 95);
}

// The reward belongs to the player and not to the window: the callback must pay and move the
// ladder on even when the window that asked for the video is closed.
TEST_F(StoreWindowsTest, TheVideoLadderOffersItsStepAndKeepsAVideoThatPaysAfterTheWindowClosed) {
    Mana& mana = Play().GetMana();
    // One step is already taken, so the second is on offer: its triangle is lit, the caption shows
    // its 10 mana, and once paid the record goes from 1 to 2.
    mana.LastBonusForAds = 1;
    host.videoReady = true;
    const float before = mana.GetValue();
    Open(UIManager::WINDOW_NOMANA);
    EXPECT_EQ(Text("Video/Caption"), "+10 mana");
    EXPECT_FALSE(Active("Step1/triangle"));
    EXPECT_TRUE(Active("Step2/triangle"));
    // The window borrows the HUD's mana bar while it is open and must give it back on closing,
    // however it is closed.
    EXPECT_TRUE(Find("Mana").GetComponent<ManaMono>()->IsBorrowed());

    Tap("Video");
    // The host keeps the callback instead of running it, so the test can choose the moment at
    // which the video pays.
    ASSERT_TRUE(host.pendingReward);
    // Another window pushes this one out while the video plays: the bar goes home all the same.
    Manager().CloseWindow(UIManager::WINDOW_NOMANA);
    Frames(15, 0.025);
    EXPECT_FALSE(Find("Mana").GetComponent<ManaMono>()->IsBorrowed());
    host.pendingReward();
    EXPECT_FLOAT_EQ(mana.GetValue(), before + 10);
    EXPECT_EQ(mana.LastBonusForAds, 2);
}

// With all three steps taken the video button shows a countdown and cannot be pressed. The refill
// is a separate button and goes on working during that rest.
TEST_F(StoreWindowsTest, AUsedUpLadderRestsAndTheRefillChargesOnlyForWhatIsMissing) {
    Mana& mana = Play().GetMana();
    mana.LastBonusForAds = 3;
    // The last video was watched 100 s ago and the caption shows 08:20, which is 500 s: the rest
    // lasts 600 s in all. It is read before a frame runs, while the countdown still stands at its
    // first value.
    mana.LastWatchedAdsTime = DeltaTime::TimeStampMS() - 100000;
    SetDiamonds(10);
    Manager().ShowWindow(UIManager::WINDOW_NOMANA);
    EXPECT_EQ(Text("Video/Caption"), "08:20");
    Frames(15, 0.025);
    EXPECT_FALSE(Find("Video").GetComponent<engine::Button>()->IsInteractable());

    // A full pool costs nothing to fill.
    mana.Add(mana.GetMax() - mana.GetValue(), false);
    Tap("Full");
    EXPECT_EQ(Diamonds(), 10);
    Frames(15, 0.025);

    // The pool is full at this point, so the amount added is negative and brings it down to
    // exactly 37.6. With a maximum of 100, 62.4 points would be missing, 62 would be added and the
    // pool would end at 99.6.
    mana.Add(37.6f - mana.GetValue(), false);
    Open(UIManager::WINDOW_NOMANA);
    Tap("Full");
    EXPECT_EQ(Diamonds(), 6);
    // Whole points are added, so the fraction short of the maximum stays short.
    EXPECT_NEAR(mana.GetValue(), mana.GetMax() - 0.4f, 1e-4);
}

// The host has no store page at first, so the settings window hides its button. The page is looked
// at on opening, so the window is closed and opened again after the address is set.
TEST_F(StoreWindowsTest, TheRateUsButtonShowsOnlyWithAStorePageAndLaterOpensNothing) {
    Open(UIManager::WINDOW_SETTINGS);
    EXPECT_FALSE(Find("RateUs").IsActive());
    Manager().CloseWindow(UIManager::WINDOW_SETTINGS);
    Frames(15, 0.025);

    host.store = "https://store.example/marrowby";
    Open(UIManager::WINDOW_SETTINGS);
    ASSERT_TRUE(Find("RateUs").IsActive());
    Tap("RateUs");
    Frames(15, 0.025);
    // The button does not go to the store itself but leads to the window that asks first. There
    // "Later" closes without opening an address, and "Rate" opens the host's page.
    EXPECT_EQ(UIManager::GetCurrentWindow(), UIManager::WINDOW_RATE_US);
    Tap("Later");
    EXPECT_TRUE(host.opened.empty());
    EXPECT_FALSE(UIManager::IsAnyWindowOpened());
    Frames(15, 0.025);
    Open(UIManager::WINDOW_RATE_US);
    Tap("Rate");
    // This must be an ASSERT, since the next line reads the first element and would run past the
    // end of an empty list.
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], host.store);
}

// The claim is just a way to close this window, so the diamonds must be the same as before.
TEST_F(StoreWindowsTest, TheStarterPackGrantsNothingAndItsClaimClosesIt) {
    const double diamonds = Diamonds();
    Open(UIManager::WINDOW_STARTER_PACK);
    // Without this check a window that never opened would also pass the test for being closed
    // after the tap.
    ASSERT_TRUE(UIManager::IsAnyWindowOpened());
    Tap("WindowStarterPack/Claim");
    EXPECT_FALSE(UIManager::IsAnyWindowOpened());
    // The count covers the whole test, so opening and claiming together play this sound once.
    EXPECT_EQ(Count(host.sounds, "window_action"), 1);
    EXPECT_EQ(Diamonds(), diamonds);
}

} // namespace
} // namespace ui::testing
