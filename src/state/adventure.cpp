/*
 * Holds one playthrough and is the way the rest of the game reads and changes it. The lasting data
 * sits in the GameData record, which is loaded from and saved to one text file; tracked upgrades,
 * quests and trophies, taken upgrade groups and profit figures are kept beside it and rebuilt.
 * LoadOrNewGame fills the record and PostInit derives the rest from it. OnLoadLocation must then
 * bind the clocks before Update can run, which advances timers, works out profit and raises
 * events. Purchases, activations and finished tutorial tasks save at once.
 */
#include "state/adventure.h"

#include "core/log.h"
#include "core/number_format.h"
#include "core/numeric.h"
#include "core/safe_file.h"
#include "state/assistant.h"
#include "state/bonus.h"
#include "state/booster.h"
#include "state/business.h"
#include "state/click.h"
#include "state/cost.h"
#include "state/daily_bonus.h"
#include "state/daily_offer.h"
#include "state/daily_quest.h"
#include "state/delta_time.h"
#include "state/game_data.h"
#include "state/mana.h"
#include "state/manager.h"
#include "state/quest.h"
#include "state/royal_exchange.h"
#include "state/spell.h"
#include "state/state_host.h"
#include "state/stats.h"
#include "state/tutorial.h"
#include "state/upgrade.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

std::string& DataFolder() {
    static std::string folder = ".";
    return folder;
}

// Built from the folder at first use and not again, so a later change of folder has to set this
// name too, as SetDataFolder does.
std::string& SaveFileName() {
    static std::string name = DataFolder() + "/adventure_208.txt";
    return name;
}

// Splits at the first ":"; without one the head is the whole text and the rest is empty.
std::pair<std::string, std::string> SplitFirst(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        return {text, std::string()};
    // Only the first colon splits: "param:music:off" gives "param" and "music:off".
    return {text.substr(0, colon), text.substr(colon + 1)};
}

} // namespace

Adventure::Adventure() : game(std::make_unique<GameData>(this)) {}

// Defined here because destroying a unique_ptr needs its complete type, which this file includes.
Adventure::~Adventure() = default;

void Adventure::SetDataFolder(const std::string& folder) {
    DataFolder() = folder;
    SaveFileName() = folder + "/adventure_208.txt";
}

const std::string& Adventure::FileName() { return SaveFileName(); }

// Puts the starting upgrades straight into the record, with no event, save or affects. PostInit
// has to follow, since it applies the affects of whatever the record owns.
void Adventure::NewGame() {
    game->Init();
    for (const char* id :
         {"adv.upJeweleryManagerSkill", "adv.upClothingManagerSkill", "adv.upStationaryManagerSkill"})
        game->AddUpgrade(Upgrade::Create(*this, id));
}

// Rebuilds what is derived from the record, after a load, a new game or an abdication. Upgrades
// come first, so their groups and affects are in place before trophies are checked and spells and
// boosters are switched on again.
void Adventure::PostInit() {
    PostInitUpgrades();
    for (const auto& row : data::quest::items)
        if (!IsQuestExists(row.id))
            TrackQuest(Quest::Create(*this, row.id));
    PostInitTrophies();
    for (const auto& spell : game->GetSpells().Values())
        if (spell->IsActive())
            spell->Reactivate();
    for (const auto& booster : game->GetBoosters().Values())
        booster->Activate();
    startCount = core::SaturatingCast<int32_t>(GetStats().Get("gStartCount"));
}

void Adventure::PostInitUpgrades() {
    // Every bought upgrade takes its group before any other row is considered, so that no row is offered
    // whose group a bought row further down the table already holds.
    for (const auto& row : data::upgrade::items)
        if (Upgrade* bought = game->GetUpgrade(row.id))
            ApplyUpgrade(*bought);
    // What is left to offer are rows not owned, whose group is free and for which HasConditions
    // holds. With a bought upgrade in group g, every other row of g is skipped.
    for (const auto& row : data::upgrade::items) {
        if (game->IsUpgradeExists(row.id))
            continue;
        std::shared_ptr<Upgrade> upgrade = Upgrade::Create(*this, row.id);
        if (!upgrade || (upgrade->HaveGroup() && IsUpgradeGroupExists(upgrade->GetGroup())) ||
            !upgrade->HasConditions())
            continue;
        TrackUpgrade(std::move(upgrade));
    }
}

// Starts one trophy for each run of rows that share a thread: the first one not yet earned. With
// a1 earned and a2 and a3 open, a2 is tracked and a3 waits until AddTrophy moves the thread on.
// This relies on the rows of a thread standing together in the table.
void Adventure::PostInitTrophies() {
    std::string thread;
    for (const auto& row : data::trophy::items) {
        if (IsTrophyExists(row.id) || IsTrophyTracked(row.id) || row.thread == thread)
            continue;
        std::shared_ptr<Trophy> trophy = Trophy::Create(*this, row.id);
        if (!trophy || IsTrophyExists(row.id))
            continue;
        thread = row.thread;
        TrackTrophy(trophy);
        trophy->Check();
    }
}

// Ends with a usable playthrough in each case: the save is loaded, or a new game is started
// because there is no save or because reading it threw. PostInit runs last for all of them,
// outside the try block, so an error in it is not taken for a damaged save.
void Adventure::LoadOrNewGame() {
    if (IsSaveExists()) {
        try {
            Load();
            KeepPartlyReadSave();
        } catch (const std::exception& e) {
            core::Log::Exception(e, "Adventure::Load");
            core::Log::Error("GAME_CLASSES:: Invalid adventure save");
            // The damaged file is kept for whoever can mend it; the new game must not write over it.
            const auto kept = core::MoveAside(FileName(), ".damaged");
            if (kept)
                core::Log::Warning("The unreadable save was kept as {}", *kept);
            else
                core::Log::Error("The unreadable save {} could not be kept aside", FileName());
            // Load may have thrown with its half-read record already in place, so the new game
            // needs an empty one.
            game = std::make_unique<GameData>(this);
            // The clocks pointed into the record just destroyed. Unbound clocks stay unbound,
            // since null is how Update knows that no location is loaded yet.
            if (_deltaTimeLocation)
                BindTimekeeping();
            NewGame();
            if (kept)
                Save();
        }
    } else {
        NewGame();
        Save();
    }
    PostInit();
}

// The playthrough goes on with what could be read, and its next save would drop the rest for good: the
// file as it was is kept beside the new one.
void Adventure::KeepPartlyReadSave() {
    const auto& passed = game->PassedOver();
    if (passed.empty())
        return;
    std::string parts;
    for (const auto& part : passed)
        parts += (parts.empty() ? "" : ", ") + part;
    const auto kept = core::MoveAside(FileName(), ".damaged");
    if (!kept)
        return;
    // The original was moved away, so there is no save at the usual place until the next line
    // writes one.
    core::Log::Warning("The save could not read {}; the file as it was is kept as {}", parts, *kept);
    Save();
}

bool Adventure::IsSaveExists() const { return core::FileExists(FileName()); }

// Replaces the whole record with what the file holds. A missing file is only logged and leaves the
// current record as it is; an unreadable one throws, as does a failure while reading, and
// LoadOrNewGame handles both.
void Adventure::Load() {
    const auto text = core::ReadFile(FileName());
    // A file that is there and cannot be read is a damaged save, not a missing one: playing on the empty
    // record would write over it.
    if (!text && IsSaveExists())
        throw std::runtime_error("the save cannot be read: " + FileName());
    if (!text) {
        core::Log::Error("File not found: {}", FileName());
        return;
    }
    auto fresh = std::make_unique<GameData>(this);
    // The new record is in place before it reads, so calls that come back through this class
    // meanwhile reach it. The old one lives on in fresh until the function returns, after the
    // clocks have been bound anew.
    std::swap(game, fresh);
    // The old record dies with this call; a location's time accounting bound to it moves to the new one,
    // also when reading stops half-way.
    const bool bound = _deltaTimeLocation != nullptr;
    try {
        game->Load(*text);
    } catch (...) {
        if (bound)
            BindTimekeeping();
        throw;
    }
    if (bound)
        BindTimekeeping();
}

// Both pointers point into the record. They must be set again whenever the record or its location
// data is replaced or the current location changes, or Update would work on clocks that are gone
// or belong elsewhere.
void Adventure::BindTimekeeping() {
    _deltaTimeLocation = &game->GetDeltaTime();
    _deltaTimeGlobal = &game->GetGlobalDeltaTime();
}

// Turns the record into text before touching the file, so an error while doing so leaves the
// previous save as it was. Returns false when saving is stopped, the text cannot be made or the
// write fails; callers in this file go on regardless.
bool Adventure::Save() {
    if (savingStopped_)
        return false;
    std::string text;
    try {
        text = game->Save();
    } catch (const std::exception& e) {
        core::Log::Exception(e, "Adventure::Save");
        return false;
    }
    if (!core::WriteFileSafely(FileName(), text)) {
        core::Log::Error("Adventure: the playthrough was not saved");
        return false;
    }
    return true;
}

void Adventure::RemoveSave() {
    if (IsSaveExists())
        std::remove(FileName().c_str());
}

// Reads the file and not the record in memory, so changes since the last Save are not in the text.
// Without a readable file the caller gets a message in place of a save.
std::string Adventure::GetSaveAsText() const {
    auto text = core::ReadFile(FileName());
    if (!text) {
        core::Log::Error("File not found: {}", FileName());
        return "Save not found";
    }
    return *text;
}

double Adventure::GetCurrency(const std::string& id) const { return game->GetCurrency(id); }

// Income also goes to the stats, while RemoveCurrency leaves them alone, so spending does not
// lower what was collected. A negative value is logged and still added.
void Adventure::AddCurrency(double value, const std::string& id) {
    if (value < 0)
        core::Log::Error("AddCurrency value below zero!");
    game->AddCurrency(value, id);
    GetStats().Collect("currency", id, value);
}

// Does not check the balance first: callers ask CanRemoveCurrency or CanRemoveCost beforehand, and
// a balance below zero is only logged.
void Adventure::RemoveCurrency(double value, const std::string& id) {
    game->RemoveCurrency(value, id);
    if (game->GetCurrency(id) < 0)
        core::Log::Error("Currency below zero!");
}

bool Adventure::CanRemoveCurrency(double value, const std::string& id) const {
    return value <= GetCurrency(id);
}

void Adventure::RemoveCost(const Cost& cost) {
    for (const auto& pair : cost.GetCurrencies())
        RemoveCurrency(pair.value, pair.id);
}

// The exact amount is enough: a price of 100 can be paid from 100. A cost without currencies can
// always be paid.
bool Adventure::CanRemoveCost(const Cost& cost) const {
    for (const auto& pair : cost.GetCurrencies())
        if (pair.value > GetCurrency(pair.id))
            return false;
    return true;
}

// Any other id, an unknown one included, falls back to "usd".
std::string Adventure::GetLocationCurrency(const std::string& location) {
    if (location == "apocalypse")
        return "cap";
    if (location == "trader")
        return "coin";
    return "usd";
}

std::string Adventure::GetCurrentLocationCurrency() const {
    return GetLocationCurrency(GetCurrentLocation());
}

double Adventure::GetCurrencyByAlign(const std::string& alignId) const {
    return GetCurrency(GetLocationCurrency(alignId));
}

// These references belong to the current record. Load puts another in its place, so they should be
// fetched again and not kept.
Stats& Adventure::GetStats() const { return game->GetStats(); }
Tutorial& Adventure::GetTutorial() const { return game->GetTutorial(); }
GameEvent& Adventure::GetGameEvent() const { return game->GetGameEvent(); }
RoyalExchange& Adventure::GetRoyalExchange() const { return game->GetRoyalExchange(); }
Assistant& Adventure::GetAssistant() const { return game->GetAssistant(); }
Mana& Adventure::GetMana() const { return game->GetMana(); }
Bonus& Adventure::GetBonus() const { return game->GetBonus(); }
Click& Adventure::GetClick() const { return game->GetClick(); }
DailyOffer& Adventure::GetOffer() const { return game->GetOffer(); }
DailyBonus& Adventure::GetDailyBonus() const { return game->GetDailyBonus(); }
DailyQuestManager& Adventure::GetDailyQuests() const { return game->GetDailyQuests(); }
DeltaTime& Adventure::GetDeltaTime() const { return game->GetDeltaTime(); }
const KeyedList<Booster>& Adventure::GetBoosters() const { return game->GetBoosters(); }
const KeyedList<Trophy>& Adventure::GetTrophies() const { return game->GetTrophies(); }
const std::vector<std::string>& Adventure::GetSkills() const { return game->GetSkills(); }

// Takes the address of a reference, so callers in this class use the result without a null check.
Business* Adventure::GetBusiness(const std::string& id) { return &game->GetBusiness(id); }

std::shared_ptr<Business> Adventure::GetBusinessShared(const std::string& id) {
    return game->GetBusinessShared(id);
}

std::vector<std::shared_ptr<Business>> Adventure::GetBusinesses() const {
    return game->GetBusinesses().Values();
}

std::vector<std::shared_ptr<Business>> Adventure::GetBusinessesAtCurrentLocation() const {
    return game->GetBusinessesAtCurrentLocation();
}

std::vector<std::shared_ptr<Business>> Adventure::GetOpenedBusinessesAtCurrentLocation() const {
    auto businesses = game->GetBusinessesAtCurrentLocation();
    // Filters a local copy of the list; the record keeps its unopened businesses.
    std::erase_if(businesses, [](const auto& business) { return business->GetLevel() <= 0; });
    return businesses;
}

// Picks the lowest index still at level 0 in the current location: with 1 opened and 2 and 3 not,
// it gives 2. The search starts from 99, so only indexes below that can be found; null means
// nothing is left to open.
std::shared_ptr<Business> Adventure::GetkNextUnlocBusiness() const {
    int best = 99;
    std::shared_ptr<Business> found;
    for (const auto& business : game->GetBusinesses().Values())
        if (business->GetIndex() < best && business->GetLevel() == 0 &&
            business->GetAlignmentType() == GetCurrentLocation()) {
            best = business->GetIndex();
            found = business;
        }
    return found;
}

// Picks the highest index among the opened businesses of the current location. The comparison
// starts from 0, so an index must be above 0 to be found, and null means there is none.
std::shared_ptr<Business> Adventure::GetMaxBusiness() const {
    int best = 0;
    std::shared_ptr<Business> found;
    for (const auto& business : GetOpenedBusinessesAtCurrentLocation())
        if (business->GetIndex() > best) {
            best = business->GetIndex();
            found = business;
        }
    return found;
}

bool Adventure::IsBusinessUnlocked(const std::string& name, const std::string& currentFloor) {
    // Only the location counts here; a business at level 0 passes too.
    return GetBusiness(name)->GetAlignmentType() == currentFloor;
}

int Adventure::GetBusinessProfitInPecent(const std::string& busID) {
    Business* business = GetBusiness(busID);
    if (!business || _profitPerSec == 0.0)
        return 0;
    // One second of this business against one second of the whole location: 50 of 200 gives 25.
    // The total comes from the last Update, and while it is 0 the check above avoids dividing by
    // it.
    return core::SaturatingCast<int32_t>(business->Calculate(1000) / _profitPerSec * 100.0);
}

Manager* Adventure::GetManager(const std::string& id) { return &game->GetManager(id); }

std::shared_ptr<Manager> Adventure::GetManagerShared(const std::string& id) {
    return game->GetManagerShared(id);
}

bool Adventure::SkillAlreadyUsed(const std::string& skillId) const { return game->SkillAlreadyUsed(skillId); }

void Adventure::AddSkill(const std::string& skillId) { game->AddSkill(skillId); }

// Joins the skill's texts with its figures. Both rows are looked up and checked before use, and a
// skill that lacks either throws instead of giving a half-filled result.
Adventure::SkillInfoResult Adventure::GetSkillInfo(const std::string& skill) const {
    SkillInfoResult info;
    info.Skill = skill;
    const local::skills* texts = local::skills::get(skill, true);
    const data::skill* row = data::skill::get(skill, true);
    if (!texts || !row)
        throw std::invalid_argument("no skill " + skill);
    info.Title = texts->title;
    info.Description = texts->full_desc;
    if (skill == "profitup") {
        const std::string value = core::FormatGeneral(row->value);
        // Replaces each "{value}", which is 7 characters long. The search goes on behind the
        // inserted text, so that text is never searched itself.
        for (auto at = info.Description.find("{value}"); at != std::string::npos;
             at = info.Description.find("{value}", at + value.size()))
            info.Description.replace(at, 7, value);
    }
    info.Cost = std::to_string(data::general::manager::skill_cost);
    info.Duration = fmt::format("{0} sec.", row->duration);
    return info;
}

bool Adventure::IsUpgradeExists(const std::string& id) const { return game->IsUpgradeExists(id); }

Upgrade* Adventure::GetUpgrade(const std::string& id) const { return game->GetUpgrade(id); }

// Makes an upgrade owned and brings the tracked ones into line. Nothing is charged here;
// BuyUpgrade does that before it calls. The pointer is held by value, so the upgrade survives its
// removal from the tracked list.
void Adventure::AddUpgrade(std::shared_ptr<Upgrade> upg) {
    if (!upg)
        return;
    if (upg->HaveGroup() && IsUpgradeGroupExists(upg->GetGroup())) {
        core::Log::Error("AddUpgrade: upgrade group already exists: {}  {}", upg->GetID(), upg->GetGroup());
        return;
    }
    // If the record refuses the upgrade, it stops here, before affects are applied or an event is
    // raised.
    if (!game->AddUpgrade(upg))
        return;
    _trackedUpgrades.Remove(upg->GetID());
    ApplyUpgrade(*upg);
    OnUpgradedAddedEvent(*upg);
    if (upg->HaveGroup()) {
        // Ids are gathered first and removed afterwards, because removing entries while walking
        // the list could invalidate the walk.
        std::vector<std::string> gone;
        for (const auto& [id, tracked] : _trackedUpgrades)
            if (tracked->HaveGroup() && IsUpgradeGroupExists(tracked->GetGroup()))
                gone.push_back(id);
        for (const auto& id : gone)
            if (auto tracked = _trackedUpgrades.Remove(id))
                OnUpgradeDisappearedEvent(*tracked);
    }
    Save();
}

// Each reason to refuse is tested before the cost is taken, since AddUpgrade returns nothing and
// would leave the player charged for an upgrade it turned down.
bool Adventure::BuyUpgrade(std::shared_ptr<Upgrade> upg) {
    if (!upg || IsUpgradeExists(upg->GetID()))
        return false;
    if (upg->HaveGroup() && IsUpgradeGroupExists(upg->GetGroup())) {
        core::Log::Error("AddUpgrade: upgrade group already exists: {}  {}", upg->GetID(), upg->GetGroup());
        return false;
    }
    if (!CanRemoveCost(upg->GetCost()))
        return false;
    RemoveCost(upg->GetCost());
    Collect("upgrade", upg->GetID(), 1);
    AddUpgrade(upg);
    return IsUpgradeExists(upg->GetID());
}

// Nothing here guards against a second run, which would add the affects again. It is called once
// for each owned upgrade: by AddUpgrade when it is gained, or by PostInitUpgrades when it was
// already in the record.
void Adventure::ApplyUpgrade(Upgrade& upg) {
    if (upg.HaveGroup())
        AddUpgradeGroup(upg.GetGroup());
    for (const auto& signature : upg.GetAffects())
        ChangeAffect(signature, "", false, true);
}

void Adventure::TrackUpgrade(std::shared_ptr<Upgrade> upg) {
    if (!upg)
        return;
    if (upg->HaveGroup() && IsUpgradeGroupExists(upg->GetGroup())) {
        core::Log::Error("TrackUpgrade: group already exists: {}", upg->GetGroup());
        return;
    }
    if (IsUpgradeExists(upg->GetID())) {
        core::Log::Error("Adventure::TrackUpgrade: upgrade already exists: {}", upg->GetID());
        return;
    }
    // The id is copied first: within one call the pointer could be moved from before GetID is
    // reached.
    const std::string id = upg->GetID();
    _trackedUpgrades.Set(id, std::move(upg));
}

std::shared_ptr<Upgrade> Adventure::GetTrackedUpgrade(const std::string& id) const {
    if (const auto* upgrade = _trackedUpgrades.FindShared(id))
        return *upgrade;
    core::Log::Error("Adventure::GetTrackedUpgrade:: upgrade does no exist: {}", id);
    return nullptr;
}

bool Adventure::IsUpgradeGroupExists(const std::string& id) const {
    return std::find(_upgradeGroups.begin(), _upgradeGroups.end(), id) != _upgradeGroups.end();
}

// The list of taken groups is not part of the record. PostInitUpgrades fills it from the owned
// upgrades and AddUpgrade extends it.
void Adventure::AddUpgradeGroup(const std::string& id) {
    if (IsUpgradeGroupExists(id)) {
        core::Log::Error("Upgrade Group already exists! ID: {}", id);
        return;
    }
    _upgradeGroups.push_back(id);
}

bool Adventure::IsQuestExists(const std::string& id) const { return game->IsQuestExists(id); }

Quest& Adventure::GetQuest(const std::string& id) const { return game->GetQuest(id); }

// The record decides first; only a quest it accepts leaves the tracked list and raises the event.
// Unlike AddUpgrade, this does not save.
bool Adventure::AddQuest(std::shared_ptr<Quest> quest) {
    if (!quest) {
        core::Log::Error("Trying to add null quest");
        return false;
    }
    if (!game->AddQuest(quest))
        return false;
    _trackedQuests.Remove(quest->GetID());
    OnQuestAddedEvent(*quest);
    return true;
}

void Adventure::TrackQuest(std::shared_ptr<Quest> quest) {
    if (!quest)
        return;
    if (IsQuestExists(quest->GetID())) {
        core::Log::Error("Adventure::TrackQuest: quest already exists: {}", quest->GetID());
        return;
    }
    const std::string id = quest->GetID();
    _trackedQuests.Set(id, std::move(quest));
}

// A quest that is not tracked gives null without a log entry, unlike the lookups for upgrades and
// trophies.
std::shared_ptr<Quest> Adventure::GetTrackedQuest(const std::string& id) const {
    const auto* quest = _trackedQuests.FindShared(id);
    return quest ? *quest : nullptr;
}

bool Adventure::IsTrophyExists(const std::string& id) const { return game->IsTrophyExists(id); }

Trophy& Adventure::GetTrophy(const std::string& id) const { return game->GetTrophy(id); }

// Records an earned trophy and starts the next one of its thread. The event for this trophy is
// raised before the next is tracked, so listeners hear of them in order.
void Adventure::AddTrophy(std::shared_ptr<Trophy> trophy) {
    if (!trophy || !game->AddTrophy(trophy))
        return;
    // The tracked entry may be what keeps the trophy alive; hold it until the thread has moved on.
    auto keep = _trackedTrophies.Remove(trophy->GetID());
    const data::trophy* row = trophy->GetTrophtData();
    OnTrophyAddedEvent(*trophy);
    if (!row)
        return;
    // The next table row continues the thread only if it names the same one. With rows a1, a2 and
    // b1, earning a1 starts a2, and earning a2 starts nothing.
    const data::trophy* next = row->_next;
    if (!next || IsTrophyExists(next->id) || next->thread != trophy->GetThread())
        return;
    std::shared_ptr<Trophy> following = Trophy::Create(*this, next->id);
    if (!following)
        return;
    TrackTrophy(following);
    following->Check();
}

void Adventure::TrackTrophy(std::shared_ptr<Trophy> trophy) {
    if (!trophy)
        return;
    if (IsTrophyExists(trophy->GetID())) {
        core::Log::Error("Adventure::TrackTrophy: trophy already exists: {}", trophy->GetID());
        return;
    }
    const std::string id = trophy->GetID();
    _trackedTrophies.Set(id, std::move(trophy));
}

std::shared_ptr<Trophy> Adventure::GetTrackedTrophy(const std::string& id) const {
    if (const auto* trophy = _trackedTrophies.FindShared(id))
        return *trophy;
    core::Log::Error("Adventure::GetTrackedTrophy:: throphy does no exist: {}", id);
    return nullptr;
}

Spell* Adventure::GetSpell(const std::string& id) { return game->GetSpell(id); }

// A spell that cannot be cast is ignored without a log entry. The event is raised before mana is
// taken and the spell switched on, so listeners still see the state before the cast and learn from
// the flag whether it was already running.
void Adventure::Activate(Spell& spell) {
    if (!spell.CanCast())
        return;
    Collect("spell", spell.GetID(), 1);
    const bool wasActive = spell.IsActive();
    OnSpellActivatedEvent(spell, wasActive);
    GetMana().Dec(static_cast<float>(spell.GetCost()));
    spell.Activate();
    Save();
}

Booster* Adventure::GetBooster(const std::string& id) const { return game->GetBooster(id); }

bool Adventure::IsBoosterExists(const std::string& id) const { return game->IsBoosterExists(id); }

// Only stores the booster; activating it, raising the event and saving are left to the Activate
// overload below.
void Adventure::AddBooster(std::shared_ptr<Booster> booster) { game->AddBooster(std::move(booster)); }

// Prolongs a booster the record already has, in which case type and affectValue are not used, or
// creates and activates a new one. Both ways raise the event and save.
Booster& Adventure::Activate(const std::string& id, const std::string& type, int64_t duration,
                             float affectValue) {
    Booster* booster = game->GetBooster(id);
    if (booster) {
        booster->AddDuration(duration);
    } else {
        auto created = std::make_shared<Booster>(this);
        created->Init(id, type, duration, affectValue);
        // The raw pointer is used after created goes out of scope, so it relies on the record
        // holding the booster from the next line on.
        booster = created.get();
        game->AddBooster(created);
        booster->Activate();
    }
    OnBoosterActivatedEvent(*booster);
    Save();
    return *booster;
}

void Adventure::DoClick(const std::string& location, bool nosound) { GetClick().DoClick(location, nosound); }

double Adventure::GetCurrentLocationClickReward() const {
    return GetClick().GetLocationReward(GetCurrentLocation());
}

double Adventure::GetClickDollarReward() const { return GetClick().GetDollarReward(); }

bool Adventure::CanDoubleBonus() const { return GetBonus().CanDoubleBonus(); }

void Adventure::RestartDoubleBonusTimer() { GetBonus().RestartDoubleBonusTimer(); }

void Adventure::Collect(const std::string& type, const std::string& value, double num) {
    GetStats().Collect(type, value, num);
}

void Adventure::SetParam(const std::string& id, const std::string& value) {
    // The event is raised only when the stats report true for the new value.
    if (GetStats().SetParam(id, value))
        OnParamUpdatedEvent(id, value);
}

std::string Adventure::GetParam(const std::string& id) const { return GetStats().GetParam(id); }

// One frame of the playthrough. The clocks go first, because the offer and the profit are worked
// out from the time they measure. It does not save.
void Adventure::Update() {
    if (!_deltaTimeLocation || !_deltaTimeGlobal) {
        core::Log::Error("Adventure::Update before a location was loaded");
        return;
    }
    _deltaTimeLocation->Update();
    _deltaTimeGlobal->Update();

    for (const auto& booster : game->GetBoosters().Values()) {
        // The state before and after the update is compared, so the event comes once, in the frame
        // in which the booster runs out. Spells below work the same way.
        const bool wasActive = booster->IsActive();
        booster->Update();
        if (wasActive && !booster->IsActive())
            OnBoosterDeactivatedEvent(*booster);
    }
    for (const auto& spell : game->GetSpells().Values()) {
        const bool wasActive = spell->IsActive();
        spell->Update();
        if (wasActive && !spell->IsActive())
            OnSpellDeactivatedEvent(*spell);
    }

    const int64_t now = DeltaTime::TimeStampMS();
    Bonus& bonus = GetBonus();
    bonus.Update();
    // The timer restarts only when all four conditions hold. A bonus that is due while no video is
    // ready therefore stays due and is offered in the first frame that allows it.
    if (now >= bonus.GetActivationTimeStamp() && GetTutorial().IsTaskCompleted("tutor_8.03") &&
        StateHost::Current().HasRewardedVideo() && !StateHost::Current().IsSomeSkillActivated()) {
        bonus.RestartTimer();
        OnBonusReadyEvent();
    }

    // The offer counts play time only: an offline frame brings back the time the game was away.
    GetOffer().Update(_deltaTimeGlobal->IsOffline() ? 0.0 : _deltaTimeGlobal->GetSec());
    CalculateProfitForCurrentLocation();
    // Profit of an offline frame is not paid here: it waits in OfflineProfit and
    // OfflineBonusProfit until TakeOfflineProfit collects it.
    if (!GetDeltaTime().IsOffline())
        AddCurrency(Profit, GetCurrentLocationCurrency());
    // Pending offline profit belongs to the pending offline time; once that is taken the figures go too.
    if (!GetDeltaTime().HasOfflineTime()) {
        OfflineProfit = 0.0;
        OfflineBonusProfit = 0.0;
    }

    DailyBonus& daily = GetDailyBonus();
    const bool couldGetReward = daily.CanGetReward();
    daily.Update();
    if (!couldGetReward && daily.CanGetReward())
        OnDailyBonusReadyEvent();

    // No earlier state is compared here, so the event repeats each frame for as long as both
    // conditions hold.
    if (GetDailyQuests().CanActivate() && GetTutorial().IsTaskCompleted("tutor_10"))
        OnDailyQuestReadyEvent();
}

// Works out the current location's profit for this frame and its rate per second. An online frame
// fills Profit alone; an offline one also fills the two pending figures. Update must have advanced
// the clock first.
void Adventure::CalculateProfitForCurrentLocation() {
    DeltaTime& dt = *_deltaTimeLocation;
    Profit = 0.0;
    openedBusinessesCount = 0;
    const auto businesses = game->GetBusinessesAtCurrentLocation();
    // The bonus seconds are part of the offline seconds and are taken out, so they are not paid
    // twice: 3600 offline with 600 bonus gives 3,000,000 ms plain and 600,000 ms bonus.
    const int64_t plain = (dt.GetOfflineSec() - dt.GetOfflineBonusSec()) * 1000;
    const int64_t bonusMs = dt.GetOfflineBonusSec() * 1000;
    const bool offline = dt.IsOffline();
    if (offline) {
        // Reset only in an offline frame, so that the pending figures survive the online frames
        // that follow until they are taken.
        OfflineBonusProfit = 0.0;
        OfflineProfit = 0.0;
    }
    double sum = 0.0;
    for (const auto& business : businesses) {
        if (business->GetLevel() >= 1)
            ++openedBusinessesCount;
        if (offline) {
            Profit += business->Calculate(plain);
            OfflineBonusProfit += business->Calculate(bonusMs);
        } else {
            Profit += business->Calculate(dt.GetDeltaMS());
        }
        // Asked for a fixed 1000 ms, so the rate does not depend on how long the frame was.
        sum += business->Calculate(1000);
    }
    if (offline) {
        // Bonus time pays triple: businesses that give 6000 for the plain part and 1200 for the
        // bonus part leave 6000 and 3600 pending.
        OfflineBonusProfit *= 3.0;
        OfflineProfit = Profit;
    }
    _profitPerSec = sum;
    if (sum < 0)
        core::Log::Error("Profit below zero!");
}

// Gives the profit of one second at a location, which need not be the current one. A location
// without a time record is logged and counts as 0.
double Adventure::CalculateProfitForLocation(const std::string& align) {
    const auto businesses = game->GetBusinessesAtLocation(align);
    if (!game->GetDeltaTime(align)) {
        core::Log::Error("Adventure: Calculate Profit: Delta Time is null!");
        return 0.0;
    }
    double sum = 0.0;
    for (const auto& business : businesses)
        sum += business->Calculate(1000);
    return sum;
}

// Projects the present rate: 3 per second over 60 seconds is 180. Changes to the rate during that
// time are not foreseen.
double Adventure::GetProfitFor(int64_t seconds, const std::string& locationID) {
    return CalculateProfitForLocation(locationID) * static_cast<double>(seconds);
}

// Hands over the pending sum and clears it together with the offline time, so a second call gives
// 0. It does not credit the money; that is the caller's part.
double Adventure::TakeOfflineProfit() {
    const double sum = OfflineProfit + OfflineBonusProfit;
    GetDeltaTime().ResetOfflineTime();
    OfflineProfit = 0.0;
    OfflineBonusProfit = 0.0;
    return sum;
}

// Grants a reward and returns what was given. What value and amount mean depends on the type: for
// a booster they are its type and strength, for "cash" value is a location, for "currency" it is a
// currency id. An unknown type grants nothing and returns an untouched result.
Adventure::RewardStruct Adventure::ProcessReward(const std::string& id, const std::string& type,
                                                 const std::string& value, double amount, int64_t duration) {
    core::Log::Info("Process Reward: id={0}, type={1}", id, type);
    RewardStruct reward;
    if (type == "booster") {
        Activate(id, value, duration, static_cast<float>(amount));
        reward = {duration, amount, type, id, true};
    } else if (type == "cash") {
        // Cash is paid as income over duration seconds: at 5 per second, 600 gives 3000, in the
        // currency of that location.
        const double money = CalculateProfitForLocation(value) * static_cast<double>(duration);
        const std::string currency = GetLocationCurrency(value);
        AddCurrency(money, currency);
        reward = {0, money, type, currency, true};
    } else if (type == "mana") {
        // Only whole mana is added: an amount of 12.7 adds 12.
        GetMana().Add(std::trunc(static_cast<float>(amount)), false);
        reward = {0, amount, type, std::string(), true};
    } else if (type == "currency") {
        AddCurrency(amount, value);
        reward = {0, amount, type, value, true};
    } else {
        core::Log::Error("Unkown reward type: {} with id: {}", type, id);
    }
    return reward;
}

// Carries out a signature of the form id:value. "param" sets a parameter at once; other ids are
// looked up in the affect table, whose goal names the objects to change. Adding uses the value and
// the tag, while removing goes by the tag alone.
void Adventure::ChangeAffect(const std::string& sig, const std::string& tag, bool remove, bool add) {
    const auto [id, rest] = SplitFirst(sig);
    if (id == "param") {
        // "param:music:off" sets music to off; "param:seen" has no second colon and sets seen to
        // its own name.
        const auto colon = rest.find(':');
        if (colon == std::string::npos)
            SetParam(rest, rest);
        else
            SetParam(rest.substr(0, colon), rest.substr(colon + 1));
        return;
    }
    if (id == "assistant") {
        core::Log::Error("assistant not implemented");
        return;
    }
    if (id == "currency") {
        core::Log::Error("currency not implemented");
        return;
    }
    const data::affect* row = data::affect::get(id, true);
    if (!row) {
        core::Log::Error("Adventure::ChangeAffect affect is null: for {} tag:{}", sig, tag);
        return;
    }
    const double value = GameUtils::str2double(rest);
    std::vector<Upgradable*> targets;
    if (row->goal == "business") {
        // The row names all businesses with "*", several with a comma-separated list, or a single
        // one. A list is not split; each table id is searched for in its text.
        if (row->value == "*" || row->value.find(',') != std::string::npos) {
            for (const auto& business : data::business::items)
                if (row->value == "*" || row->value.find(business.id) != std::string::npos)
                    targets.push_back(GetBusiness(business.id));
        } else {
            targets.push_back(GetBusiness(row->value));
        }
    } else if (row->goal == "click") {
        targets.push_back(&GetClick());
    } else if (row->goal == "mana") {
        targets.push_back(&GetMana());
    } else if (row->goal == "assistant") {
        targets.push_back(&GetAssistant());
    } else if (row->goal == "dt") {
        targets.push_back(&GetDeltaTime());
    } else {
        core::Log::Error("Uknown affect goal: {}", row->goal);
        return;
    }
    for (Upgradable* target : targets) {
        if (add)
            target->AddAffect(*row, value, tag, this);
        if (remove)
            target->removeAffect(tag);
    }
}

// Drops the tracked objects without raising OnUpgradeDisappearedEvent for the upgrades.
void Adventure::ClearTracked() {
    _trackedUpgrades.Clear();
    _trackedQuests.Clear();
    _trackedTrophies.Clear();
}

// Starts the playthrough over and pays for the old one in angels. The earned coins and the angels
// held must be read before the reset and credited after Init, or they would be counted from or
// lost in the new record.
void Adventure::Abdicate() {
    const double money = GetStats().Get(Common::gCoins);
    const double held = GetCurrency("angels");
    const double earned = CalculateAngelsCount(money);
    // The old tracked objects must not see the counters start over, nor earn anything in the new game.
    ClearTracked();
    // The new game owns none of the old upgrades, so their groups must be free again before
    // PostInit decides which upgrades to offer.
    _upgradeGroups.clear();
    game->Abdicate();
    // The assistant outlives the abdication; the affects the old upgrades left on it must not.
    GetAssistant().ClearAffects();
    game->Init(true);
    for (const char* id :
         {"adv.upJeweleryManagerSkill", "adv.upClothingManagerSkill", "adv.upStationaryManagerSkill"})
        game->AddUpgrade(Upgrade::Create(*this, id));
    AddCurrency(held + earned, "angels");
    // The location records were made anew: the old time accounting is gone with them.
    BindTimekeeping();
    OfflineProfit = 0.0;
    OfflineBonusProfit = 0.0;
    PostInit();
    Save();
}

// Angels grow with the square root of the money and are rounded up to a multiple of 2.5. Money of
// ten times the cost gives x = 81, r = 9 * 0.5 - 1 = 3.5 and a result of 5. Up to three eighths of
// the cost, r is 0 and so is the result.
double Adventure::CalculateAngelsCount(double money) {
    const double c = GameUtils::str2double(data::general::angels::cost);
    const double x = money / (c * 0.5) * 4.0 + 1.0;
    // Written as a negation so that NaN is caught as well; a plain x < 0 would let it through to
    // the square root.
    if (!(x >= 0.0))
        return 0.0;
    const double r = std::max(std::sqrt(x) * 0.5 - 1.0, 0.0);
    return std::ceil(r / 2.5) * 2.5;
}

const std::string& Adventure::GetCurrentLocation() const { return game->GetCurrentLocation(); }

void Adventure::SetCurrentLocation(const std::string& location) { game->SetCurrentLocation(location); }

bool Adventure::IsLocationUnlocked(const std::string& id) const { return game->IsLocationUnlocked(id); }

void Adventure::UnlockLocation(const std::string& align) { game->UnlockLocation(align); }

// Call this after the current location is set, since the clocks and the businesses are both chosen
// by it. Update refuses to run until it has been called or an abdication has bound the clocks.
void Adventure::OnLoadLocation() {
    BindTimekeeping();
    // Offline profit counted for the location left behind is not this location's to pay.
    OfflineProfit = 0.0;
    OfflineBonusProfit = 0.0;
    AddNewBussinesses();
}

// Covers businesses that are not tied to a location and those of the current one. The result of
// GetBusiness is dropped: the call is made for its effect on the record.
void Adventure::AddNewBussinesses() {
    for (const auto& row : data::business::items)
        if (!row.unlockbyalignment || row.alignment == GetCurrentLocation())
            GetBusiness(row.id);
}

bool Adventure::IsCanSpawnBoss(const std::string& business) { return game->IsCanSpawnBoss(business); }

std::shared_ptr<Boss> Adventure::GetCurrentBoss() { return game->GetCurrentBoss(); }

std::shared_ptr<Boss> Adventure::GetNextBoss() { return game->GetNextBoss(); }

void Adventure::KillBoss() { game->KillBoss(); }

// Saves before raising the event, so listeners run after the attempt to store the finished task.
void Adventure::SetTaskCompleted(const std::string& id) {
    GetTutorial().SetTaskCompleted(id);
    Save();
    OnTutorialTaskCompletedEvent(id);
}

void Adventure::StartTutorial(int thread) {
    if (GetTutorial().CanStartThread(thread))
        OnTutorialStartedEvent(thread);
}

// Only raises the event; the tasks themselves are recorded through SetTaskCompleted.
void Adventure::SetTutorialCompleted(int thread) { OnTutorialCompletedEvent(thread); }

// The stored stamp, in seconds, is the moment before which the window stays hidden; the window may
// show once that second has passed.
bool Adventure::CanShowRateUsWindow() const {
    return game->GetRateUs().GetTimeStamp() < DeltaTime::TimeStampSEC();
}

// The delay is in seconds from now, so 86400 puts the window off for a day. This does not save by
// itself.
void Adventure::SetRateUsTimer(int64_t delay) {
    game->GetRateUs().SetTimeStamp(DeltaTime::TimeStampSEC() + delay);
}
