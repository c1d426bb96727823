/*
 * Runs a developer panel whose buttons show logs and change the playthrough or the city. A click
 * on an ErrorsWindowButton passes its stored operation to ErrorsWindow::Perform, which calls the
 * matching method. Those methods reach the playthrough through Playthrough, and the boss and
 * customers mainly through City; both can give null, so the callers test the result before acting.
 * The switches and logs are static and so shared by every panel, and the save switch is also kept
 * in the preferences. DebugCanvasDisabler and DebugPanelOpener work as a pair: the first hides the
 * interface for a showcase, the second brings it back before it opens the panel again.
 */
#include "services/debug/errors_window.h"

#include "city/business_mono.h"
#include "city/main_controller.h"
#include "city/sound_player.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/render/camera.h"
#include "engine/render/level_of_detail.h"
#include "engine/scene/world.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "platform/app_settings.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "services/ads/ads_manager.h"
#include "services/android_bridge.h"
#include "services/boot/game_classes.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/mana.h"
#include "state/stats.h"
#include "state/upgrade.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"
#include "tables/tables.h"

#include <fmt/format.h>

#include <stdexcept>

namespace services {
namespace {

// A plain pointer that owns nothing: whoever installs a city must uninstall it before destroying
// it, or the cheats would call a dead object.
DebugCity* g_city = nullptr;

const engine::Colour kOn{0.55f, 1, 0.45f, 1};
const engine::Colour kOff{1, 0.42f, 0.36f, 1};

// Without a sound controller the request is dropped, so cheats still work in a scene that has no
// sound.
void PlaySound(const std::string& id) {
    if (auto* sounds = city::SoundPlayController::Instance())
        sounds->Play(id);
}

/// The number text of a counter as the panel lists it: whole values without a fraction.
std::string NumberText(double value) { return fmt::format("{}", value); }

} // namespace

DebugCity* DebugCity::Current() { return g_city; }
void DebugCity::Install(DebugCity* city) { g_city = city; }

// Pairs each operation with the text name under which ErrorsWindowButton describes its op field. A
// new operation needs an entry here as well as a case in Perform; without the entry it has no name
// to be chosen by.
std::vector<std::pair<std::string, ErrorsWindow::Operation>> ErrorsWindow::OperationNames() {
    using O = Operation;
    return {{"Open", O::Open},
            {"Close", O::Close},
            {"ShowFuncs", O::ShowFuncs},
            {"ShowEvents", O::ShowEvents},
            {"ShowSave", O::ShowSave},
            {"ShowErrors", O::ShowErrors},
            {"ShowStats", O::ShowStats},
            {"AddMoney", O::AddMoney},
            {"AddDiamonds", O::AddDiamonds},
            {"AddMana", O::AddMana},
            {"ShowAbdicate", O::ShowAbdicate},
            {"SetTrader", O::SetTrader},
            {"SetApocalypse", O::SetApocalypse},
            {"ApplyUpgrade", O::ApplyUpgrade},
            {"ApplyAffect", O::ApplyAffect},
            {"SaveProgress", O::SaveProgress},
            {"ShowAd", O::ShowAd},
            {"LoadAd", O::LoadAd},
            {"Manaboost", O::Manaboost},
            {"Incomeboost", O::Incomeboost},
            {"Clickboost", O::Clickboost},
            {"SpawnBossEasy", O::SpawnBossEasy},
            {"SpawnBossMedium", O::SpawnBossMedium},
            {"SpawnBossHard", O::SpawnBossHard},
            {"SpawnRandomBoss", O::SpawnRandomBoss},
            {"KillBoss", O::KillBoss},
            {"SpawnDiamondHuman", O::SpawnDiamondHuman},
            {"SpawnFiveCustomers", O::SpawnFiveCustomers},
            {"SpawnRandomCustomer", O::SpawnRandomCustomer},
            {"ActivateSellout", O::ActivateSellout},
            {"Showcase", O::Showcase},
            {"ToggleHappyCustomers", O::ToggleHappyCustomers},
            {"ToggleSaveEnabled", O::ToggleSaveEnabled},
            {"ToggleShowWindowAgain", O::ToggleShowWindowAgain},
            {"CauseCrash", O::CauseCrash},
            {"TestCall", O::TestCall}};
}

// The strings are the names the engine sees and can differ from the members: "buttonHappy" binds
// _buttonHappy. Renaming a member is harmless, but changing a string changes the name the field is
// described under.
void ErrorsWindow::Describe(engine::Fields& fields) {
    fields("btnClose", btnClose)("fieled", fieled)("textFieldHolder", textFieldHolder)("funcHolder",
                                                                                       funcHolder);
    fields("field", field)("buttonHappy", _buttonHappy)("saveEnabledButton", _saveEnabledButton);
    fields("testActivityClass", testActivityClass);
}

// The line break goes before the id, so the log begins with an empty line: "a" and then "b" give
// "\na\nb".
void ErrorsWindow::AddEvent(const std::string& eventID) { events += "\n" + eventID; }

// Resets memory only. The stored save_enabled preference is left as it is, so the next Wake reads
// it back over the true set here.
void ErrorsWindow::ResetStatics() {
    events.clear();
    errors.clear();
    happyCustomers = false;
    saveEnabled = true;
    needToShowWindow = true;
}

// The switch has no default, so a value outside the enum runs nothing. Exceptions are not caught
// here, which lets the one from CauseCrash pass through to the caller.
void ErrorsWindow::Perform(Operation operation) {
    using O = Operation;
    switch (operation) {
    case O::Open:
        return Open();
    case O::Close:
        return Close();
    case O::ShowFuncs:
        return ShowFuncs();
    case O::ShowEvents:
        return ShowEvents();
    case O::ShowSave:
        return ShowSave();
    case O::ShowErrors:
        return ShowErrors();
    case O::ShowStats:
        return ShowStats();
    case O::AddMoney:
        return AddMoney();
    case O::AddDiamonds:
        return AddDiamonds();
    case O::AddMana:
        return AddMana();
    case O::ShowAbdicate:
        return ShowAbdicate();
    case O::SetTrader:
        return SetTrader();
    case O::SetApocalypse:
        return SetApocalypse();
    case O::ApplyUpgrade:
        return ApplyUpgrade();
    case O::ApplyAffect:
        return ApplyAffect();
    case O::SaveProgress:
        return SaveProgress();
    case O::ShowAd:
        return ShowAd();
    case O::LoadAd:
        return LoadAd();
    case O::Manaboost:
        return Manaboost();
    case O::Incomeboost:
        return Incomeboost();
    case O::Clickboost:
        return Clickboost();
    case O::SpawnBossEasy:
        return SpawnBossEasy();
    case O::SpawnBossMedium:
        return SpawnBossMedium();
    case O::SpawnBossHard:
        return SpawnBossHard();
    case O::SpawnRandomBoss:
        return SpawnRandomBoss();
    case O::KillBoss:
        return KillBoss();
    case O::SpawnDiamondHuman:
        return SpawnDiamondHuman();
    case O::SpawnFiveCustomers:
        return SpawnFiveCustomers();
    case O::SpawnRandomCustomer:
        return SpawnRandomCustomer();
    case O::ActivateSellout:
        return ActivateSellout();
    case O::Showcase:
        return Showcase();
    case O::ToggleHappyCustomers:
        return ToggleHappyCustomers();
    case O::ToggleSaveEnabled:
        return ToggleSaveEnabled();
    case O::ToggleShowWindowAgain:
        return ToggleShowWindowAgain();
    case O::CauseCrash:
        return CauseCrash();
    case O::TestCall:
        return TestCall();
    }
}

void ErrorsWindow::Wake() {
    if (auto* button = btnClose.Get())
        Follow(button->OnClick, [this] { Close(); });
    // The panel starts hidden, whatever state the scene gave its first child.
    Close();
    // A preference that was never written reads as 1, so saving starts enabled. Just the value 1
    // counts as on; any other stored number reads as off.
    saveEnabled = platform::Preferences::Current().GetInt(saveEnabledID, 1) == 1;
}

// The text view starts on the error log, and the switch images are coloured from the statics,
// which another panel may have changed.
void ErrorsWindow::OnEnable() {
    ShowText(errors);
    ColourSwitches();
}

// Opening and closing act on the first child alone. The object that carries this component keeps
// its own state, so the component does not switch itself off with the panel. The child count is
// checked first because a panel without children has nothing to show.
void ErrorsWindow::Open() {
    if (GetObject().ChildCount() > 0)
        GetObject().Child(0).SetActive(true);
    // The switches are static and can change while the panel is closed, so their colours are
    // brought up to date on each opening.
    ColourSwitches();
}

void ErrorsWindow::Close() {
    if (GetObject().ChildCount() > 0)
        GetObject().Child(0).SetActive(false);
}

// A panel without children counts as closed, in line with Open and Close doing nothing for it.
bool ErrorsWindow::IsOpen() const { return GetObject().ChildCount() > 0 && GetObject().Child(0).IsActive(); }

// Text and statistics share one holder, so either flag shows it. ShowFuncs passes true, false,
// false and swaps the text away for the buttons; ShowStats passes false, false, true and gets the
// same layout as ShowEvents.
void ErrorsWindow::Activate(bool funcs, bool text, bool stats) {
    if (auto* holder = funcHolder.Get())
        holder->SetActive(funcs);
    if (auto* holder = textFieldHolder.Get())
        holder->SetActive(text || stats);
}

void ErrorsWindow::ShowText(const std::string& text) {
    if (auto* label = fieled.Get())
        label->SetText(text);
}

// Reads back from the label itself, so a missing label gives an empty string even after ShowText
// was called.
std::string ErrorsWindow::ShownText() const {
    auto* label = fieled.Get();
    return label ? label->Text() : std::string();
}

void ErrorsWindow::ShowEvents() {
    Activate(false, true, false);
    ShowText(events);
}

void ErrorsWindow::ShowSave() {
    Activate(false, true, false);
    Adventure* adventure = Playthrough();
    // Without a playthrough the view is emptied rather than left with the text of the previous
    // page.
    ShowText(adventure ? adventure->GetSaveAsText() : std::string());
}

void ErrorsWindow::ShowErrors() {
    Activate(false, true, false);
    ShowText(errors);
}

void ErrorsWindow::ShowStats() {
    Activate(false, false, true);
    // Cleared before the playthrough is looked up, so that the early return below does not leave
    // another page's text under the statistics view.
    ShowText("");
    Adventure* adventure = Playthrough();
    if (!adventure)
        return;
    std::string text;
    // Each stat takes one line, its id and then its value. A stat marked IsParam prints its text
    // value and the others print their number, so an id "x" with the value 5 gives "x 5".
    for (const auto& stat : adventure->GetStats().GetStatsData())
        text += stat.id + " " + (stat.IsParam ? stat.param_value : NumberText(stat.value)) + "\n";
    ShowText(text);
}

// Paints both switch images from the static flags, green for on and red for off. Code that changes
// either flag has to call this, or an open panel goes on showing the old state.
void ErrorsWindow::ColourSwitches() {
    if (auto* image = _buttonHappy.Get())
        image->SetColour(happyCustomers ? kOn : kOff);
    if (auto* image = _saveEnabledButton.Get())
        image->SetColour(saveEnabled ? kOn : kOff);
}

// Looked up afresh on each call rather than kept, since the panel can be used before the game
// classes exist. Null means there is no playthrough yet.
Adventure* ErrorsWindow::Playthrough() const {
    auto* classes = GameClasses::Instance();
    return classes ? &classes->GetAdventure() : nullptr;
}

// The operation name serves the warning alone. The result can still be null after the warning, so
// callers must test it.
DebugCity* ErrorsWindow::City(const char* operation) const {
    if (!g_city)
        core::Log::Warning("ErrorsWindow: no city figures for {}", operation);
    return g_city;
}

// An empty string stands for no selected shop, and also for a scene without a main controller.
// Callers treat the two alike.
std::string ErrorsWindow::SelectedBusinessId() const {
    auto* main = city::MainController::Instance();
    city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
    return shop ? shop->Id() : std::string();
}

void ErrorsWindow::AddMoney() {
    Adventure* adventure = Playthrough();
    if (!adventure)
        return;
    // The amount is held as text in the game's own number notation, so it has to go through
    // str2double before it can be added.
    const double amount = GameUtils::str2double(kMoneyCheat);
    for (const char* currency : {"usd", "coin", "cap"})
        adventure->AddCurrency(amount, currency);
    // One save after the loop covers all three currencies.
    adventure->Save();
}

void ErrorsWindow::AddDiamonds() {
    if (Adventure* adventure = Playthrough()) {
        adventure->AddCurrency(kDiamondsCheat, "diamond");
        adventure->Save();
    }
}

// Unlike the money and diamond cheats, this one does not ask for a save itself.
void ErrorsWindow::AddMana() {
    if (Adventure* adventure = Playthrough())
        adventure->GetMana().Add(kManaCheat, false);
}

// Sets the coin statistic to the angels' cost from the tables instead of adding to it, so pressing
// again gives the same figure.
void ErrorsWindow::ShowAbdicate() {
    if (Adventure* adventure = Playthrough())
        adventure->GetStats().Set(Common::gCoins, GameUtils::str2double(data::general::angels::cost));
}

// SetTrader and SetApocalypse write the same "alignment" parameter, so the later press replaces
// the earlier one.
void ErrorsWindow::SetTrader() {
    if (Adventure* adventure = Playthrough())
        adventure->SetParam("alignment", "trader");
}

void ErrorsWindow::SetApocalypse() {
    if (Adventure* adventure = Playthrough())
        adventure->SetParam("alignment", "apocalypse");
}

// Turns the typed id into an upgrade and adds it. The table row is looked up before
// Upgrade::Create is called, and both a missing row and a null upgrade end in the "lock" sound
// with the typed text kept for correction.
void ErrorsWindow::ApplyUpgrade() {
    Adventure* adventure = Playthrough();
    engine::TextField* input = field.Get();
    if (!adventure || !input)
        return;
    // An id with no row is the tester's typing slip, answered by the sound rather than an error in the log.
    std::shared_ptr<Upgrade> upgrade =
        data::upgrade::get(input->Text(), false) ? Upgrade::Create(*adventure, input->Text()) : nullptr;
    if (!upgrade) {
        PlaySound("lock");
        return;
    }
    adventure->AddUpgrade(upgrade);
    // The field is emptied only after success, ready for the next id.
    input->SetText("");
    PlaySound("achievment");
}

// The typed text stays in the field afterwards, unlike in ApplyUpgrade, so another press applies
// the same signature again.
void ErrorsWindow::ApplyAffect() {
    Adventure* adventure = Playthrough();
    engine::TextField* input = field.Get();
    // An empty field is a press before typing, not a signature.
    if (adventure && input && !input->Text().empty())
        adventure->ApplyAffect(input->Text(), "");
}

// Despite the name this writes no progress: it deletes the save, blocks further saving and quits
// the application. The order matters, since quitting has to come after saving is stopped.
void ErrorsWindow::SaveProgress() {
    Adventure* adventure = Playthrough();
    if (!adventure)
        return;
    adventure->RemoveSave();
    // The way out saves on the pause it passes through; that must not bring the deleted save back.
    adventure->StopSaving();
    platform::AppSettings::Quit();
}

void ErrorsWindow::ShowAd() {
    if (IAdsManager* ads = AdsManager::Instance())
        ads->ShowRewardedVideo();
}

// The three fixed boss cheats differ only in the id they send, and none of them looks at the
// current location as SpawnRandomBoss does.
void ErrorsWindow::SpawnBossEasy() {
    if (DebugCity* c = City("SpawnBossEasy"))
        c->SpawnBoss("neutral_easy");
}

void ErrorsWindow::SpawnBossMedium() {
    if (DebugCity* c = City("SpawnBossMedium"))
        c->SpawnBoss("neutral_medium");
}

void ErrorsWindow::SpawnBossHard() {
    if (DebugCity* c = City("SpawnBossHard"))
        c->SpawnBoss("neutral_hard");
}

// Picks among the table's bosses whose location equals the current one. For example, if three rows
// match, the index is drawn from 0 to 2 and that id is spawned.
void ErrorsWindow::SpawnRandomBoss() {
    Adventure* adventure = Playthrough();
    if (!adventure)
        return;
    std::vector<std::string> ids;
    const std::string location = adventure->GetCurrentLocation();
    for (const auto& row : data::boss::items)
        if (row.location == location)
            ids.push_back(row.id);
    // A location without bosses ends here, because there would be no element to index below.
    if (ids.empty())
        return;
    // The upper bound passed is the size itself, so the indexing depends on Range leaving that
    // bound out.
    const std::string& id = ids[core::Random::Range(0, static_cast<int>(ids.size()))];
    if (DebugCity* c = City("SpawnRandomBoss"))
        c->SpawnBoss(id);
}

void ErrorsWindow::KillBoss() {
    if (DebugCity* c = City("KillBoss"))
        c->KillBoss();
}

void ErrorsWindow::SpawnDiamondHuman() {
    const std::string shop = SelectedBusinessId();
    // The city is asked for before the shop is checked, so a missing city is logged even when no
    // shop is selected.
    DebugCity* c = City("SpawnDiamondHuman");
    if (c && !shop.empty())
        c->SpawnDiamondHumanForShop(shop);
}

void ErrorsWindow::SpawnFiveCustomers() {
    const std::string shop = SelectedBusinessId();
    DebugCity* c = City("SpawnFiveCustomers");
    if (!c || shop.empty())
        return;
    // Makes five separate requests for the same shop, which was read once before the loop.
    for (int i = 0; i < kFiveCustomers; ++i)
        c->SpawnRandomCustomerNearShop(shop);
}

void ErrorsWindow::SpawnRandomCustomer() {
    if (DebugCity* c = City("SpawnRandomCustomer"))
        c->SpawnRandomCustomer();
}

// Starts the sellout as a routine and closes the panel at once, without waiting for the sellout to
// end. Close hides just the first child, not the object that runs the routine.
void ErrorsWindow::ActivateSellout() {
    Run(Sellout(SelectedBusinessId()));
    Close();
}

// The id is taken by value because the routine outlives the call: a reference would point to the
// caller's temporary after the first wait.
engine::Routine ErrorsWindow::Sellout(std::string businessId) {
    // Uses g_city directly instead of City, so a missing city gives no warning and the shop's
    // sellout still goes ahead.
    if (g_city)
        g_city->AttractBossToShop(businessId);
    auto* main = city::MainController::Instance();
    if (!main || businessId.empty())
        co_return;
    // Held as a Ref so that the end of the wait can tell whether the shop still exists; a raw
    // pointer could not show that.
    engine::Ref<city::BusinessMono> shop = main->FindBusinessData(businessId)._mono;
    if (!shop)
        co_return;
    shop->SetSelloutActivate(true);
    // The sellout stays on for kSelloutSeconds, 30 seconds, and is then switched off if the shop
    // is still there.
    co_await engine::Seconds(kSelloutSeconds);
    // The location may have gone meanwhile, and its shop with it.
    if (city::BusinessMono* still = shop.Get())
        still->SetSelloutActivate(false);
}

// Hides the interface and hands the view to the showcase camera. The camera is looked for first,
// so that a scene without one is left unchanged apart from the warning.
void ErrorsWindow::Showcase() {
    // Inactive objects are included because the showcase and its camera may be switched off until
    // this moment; line of search is by the fixed object name.
    engine::Object* showcase = GetWorld().FindObject(kShowcaseObject, engine::Include::Inactive);
    auto* camera = showcase
                       ? showcase->GetComponentInChildren<engine::VirtualCamera>(engine::Include::Inactive)
                       : nullptr;
    if (!camera) {
        core::Log::Warning("ErrorsWindow: no showcase camera in the scene");
        return;
    }
    // Level-of-detail switching is turned off for groups in the whole world, inactive ones
    // included. Nothing in this class turns it on again, so it outlasts the showcase.
    for (engine::LodGroup* group : GetWorld().FindComponents<engine::LodGroup>(engine::Include::Inactive))
        group->SetEnabled(false);
    // The high priority is set before the camera's object is activated, so the camera already has
    // it when it comes on.
    camera->SetPriority(kShowcasePriority);
    camera->GetObject().SetActive(true);
    // ToggleCanvas flips the state rather than setting it, so this hides the interface only if it
    // is visible at this point.
    if (auto* disabler = DebugCanvasDisabler::Instance())
        disabler->ToggleCanvas();
    // With the panel closed here, DebugPanelOpener's first click brings back the interface without
    // the panel on top.
    Close();
}

// This switch lives in memory only, unlike the save switch, so it is off again after a restart.
void ErrorsWindow::ToggleHappyCustomers() {
    happyCustomers = !happyCustomers;
    ColourSwitches();
}

void ErrorsWindow::ToggleSaveEnabled() {
    auto& preferences = platform::Preferences::Current();
    // The stored value is read again before the flip, so the result follows the preference even if
    // the static differs from it. A stored 1 becomes false and is written back as 0.
    saveEnabled = preferences.GetInt(saveEnabledID, 1) == 1;
    saveEnabled = !saveEnabled;
    preferences.SetInt(saveEnabledID, saveEnabled ? 1 : 0);
    ColourSwitches();
}

// Neither Perform nor the click handler catches this, so the exception travels on into the
// engine's click dispatch.
void ErrorsWindow::CauseCrash() { throw std::runtime_error("Test exception"); }

// The two log lines bracket the call: when the second is missing, the call did not return and
// threw nothing derived from std::exception.
void ErrorsWindow::TestCall() {
    core::Log::Info("[TEST] CALL");
    try {
        AndroidBridge::CallStatic(testActivityClass, "startNew", {AndroidBridge::CurrentActivity()});
    } catch (const std::exception& e) {
        // Only a device that carries the test activity can start it; elsewhere the call says so and ends.
        core::Log::Warning("[TEST] {}", e.what());
    }
    core::Log::Info("[TEST] ~CALL");
}

// Handing over the name table lets the operation be given by name instead of by its number, so
// reordering the enum does not change what a named button does.
void ErrorsWindowButton::Describe(engine::Fields& fields) {
    fields("op", op, ErrorsWindow::OperationNames());
}

void ErrorsWindowButton::Start() {
    auto* button = GetComponent<engine::Button>();
    auto* panel = GetObject().GetComponentInParent<ErrorsWindow>();
    if (!button || !panel) {
        core::Log::Error("ErrorsWindowButton on \"{}\" needs a button and a panel above it",
                         GetObject().Path());
        return;
    }
    // The click handler keeps a Ref because the panel may be destroyed before the button; the
    // click then does nothing. The op field is read at the click, not when the handler is
    // connected.
    engine::Ref<ErrorsWindow> target(panel);
    Follow(button->OnClick, [this, target] {
        if (ErrorsWindow* window = target.Get())
            window->Perform(op);
    });
}

// An empty name means there is nothing to switch.
void DebugCanvasDisabler::SetShown(const std::string& name, bool shown) {
    if (name.empty())
        return;
    // Inactive objects must be included, or an object hidden by one toggle could not be found by
    // the next one that should show it.
    if (engine::Object* object = GetWorld().FindObject(name, engine::Include::Inactive))
        object->SetActive(shown);
}

// Flips the shared flag first and then applies the new value to all the parts, so they agree even
// if one was out of step before. A part that cannot be found is skipped.
void DebugCanvasDisabler::ToggleCanvas() {
    isVisible = !isVisible;
    SetShown(_canvasMain, isVisible);
    SetShown(_vignette, isVisible);
    if (engine::Object* debug = _canvasDebug.Get())
        debug->SetActive(isVisible);
}

// Sends the request and returns at once; the reply is handled later in the callback, with a
// timeout of 5 seconds.
void DebugStatistics::GetCountDays() {
    constexpr double kTimeoutSeconds = 5;
    core::Log::Debug("[ADS] {}\n{{}}", ServerUrl);
    // The reply can arrive after this component is gone. The shared alive_ dies with the
    // component, so an expired weak pointer tells the callback not to touch this. Any use of a
    // member in the callback must stay below that check.
    std::weak_ptr<bool> alive = alive_;
    platform::Http::Current().Get(
        ServerUrl, kTimeoutSeconds, [this, alive](const platform::HttpRequest& reply) {
            core::Log::Debug("[ADS] {}", reply.Body());
            if (alive.expired())
                return;
            // The request must be done and carry code 200 or 0. A finished request with code 404,
            // for instance, is logged and otherwise ignored.
            const bool ok = reply.GetStatus() == platform::HttpRequest::Status::Done &&
                            (reply.Code() == 200 || reply.Code() == 0);
            if (!ok)
                return;
            // The label is set before the body is checked for emptiness, so an empty reply clears
            // the old text but is not parsed.
            if (auto* label = OutPut.Get())
                label->SetText(reply.Body());
            if (reply.Body().empty())
                return;
            // A body that cannot be parsed is logged here and the exception goes no further, with
            // the raw text still on the label.
            try {
                AdsUtils::ConfigFromResponse(reply.Body());
            } catch (const std::exception& e) {
                WYLogger::vAds(std::string("config parse ex. msg:") + e.what());
            }
        });
}

void DebugStatistics::Start() {
    if (auto* button = GetComponent<engine::Button>())
        Follow(button->OnClick, [this] { GetCountDays(); });
}

// The click sets a fixed state rather than flipping it, so pressing twice has the same effect as
// once. Showing and hiding take two controls with opposite active values.
void DebugShowObject::Start() {
    if (auto* button = GetComponent<engine::Button>())
        Follow(button->OnClick, [this] {
            if (engine::Object* object = target.Get())
                object->SetActive(active);
        });
}

// While the interface is hidden, a click only restores it and returns. The panel opens or closes
// on a click made while the interface is visible, so after a showcase it takes two clicks to open
// it.
void DebugPanelOpener::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button)
        return;
    Follow(button->OnClick, [this] {
        if (!DebugCanvasDisabler::IsVisible()) {
            if (auto* disabler = DebugCanvasDisabler::Instance())
                disabler->ToggleCanvas();
            return;
        }
        if (ErrorsWindow* window = panel.Get())
            window->IsOpen() ? window->Close() : window->Open();
    });
}

} // namespace services
