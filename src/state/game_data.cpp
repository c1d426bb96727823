/*
 * Owns the state of a playthrough and turns it into the save text and back. Single models sit
 * behind unique pointers, and collections are keyed lists of shared objects. Save gathers a record
 * from each saved part under a fixed key; Load reads the same keys, builds new objects and notes
 * in one list the parts it passed over. Spells, businesses and managers are made on first request
 * and kept from then on. Calls about time and bosses go to the record of the current location,
 * which is added if it does not exist.
 */
#include "state/game_data.h"

#include "core/json.h"
#include "core/log.h"
#include "state/assistant.h"
#include "state/bonus.h"
#include "state/booster.h"
#include "state/business.h"
#include "state/click.h"
#include "state/daily_bonus.h"
#include "state/daily_offer.h"
#include "state/daily_quest.h"
#include "state/mana.h"
#include "state/manager.h"
#include "state/quest.h"
#include "state/royal_exchange.h"
#include "state/spell.h"
#include "state/statistics.h"
#include "state/stats.h"
#include "state/tutorial.h"
#include "state/upgrade.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using nlohmann::ordered_json;

namespace {

// The exception leaves Load, so a file without the key is refused as a whole.
const ordered_json& Required(const ordered_json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end())
        throw std::invalid_argument(fmt::format("save: the key \"{}\" is missing", key));
    return *it;
}

// The result points into `root` and is valid only while that record lives.
const ordered_json* Optional(const ordered_json& root, const char* key) {
    auto it = root.find(key);
    return it == root.end() ? nullptr : &*it;
}

// The parts of a file that a load read as absent because they were of the wrong kind.
using PassedOverParts = std::vector<std::string>;

// A collection of the file under `key`: each entry becomes a new object that reads itself from its record.
template <typename T, typename Make>
KeyedList<T> ReadCollection(const ordered_json& root, const char* key, Make make, PassedOverParts& passed) {
    return ReadCollection<T>(
        root, key, make, [](const std::string&, const ordered_json&) {}, passed);
}

// As above, with a check of each entry first; a check throws for an entry that cannot be read.
template <typename T, typename Make, typename Check>
KeyedList<T> ReadCollection(const ordered_json& root, const char* key, Make make, Check check,
                            PassedOverParts& passed) {
    KeyedList<T> result;
    const auto found = root.find(key);
    // An absent collection is simply empty and is not noted; one of the wrong kind is empty too,
    // but its key goes on the passed-over list.
    if (found == root.end())
        return result;
    if (!found->is_object()) {
        passed.push_back(key);
        return result;
    }
    for (const auto& [id, record] : found->items()) {
        // The check runs before the object is made, and an exception from it ends the whole load,
        // not just this entry.
        check(id, record);
        std::shared_ptr<T> object = make();
        // An entry is kept under its id even if its record is empty or of the wrong kind; the
        // object then stays as `make` built it. A wrong kind is noted with its path, for example
        // "locations.trader".
        if (record.is_object() && !record.empty())
            object->FromDict(record);
        else if (!record.is_object())
            passed.push_back(fmt::format("{}.{}", key, id));
        result.Set(id, std::move(object));
    }
    return result;
}

// Entities whose design row is gone cannot be rebuilt; such a file is not this game's to read.
template <typename Row>
void RequireRow(const char* table, const std::string& id) {
    if (!Row::get(id, true))
        throw std::invalid_argument(fmt::format("save: no {} row {}", table, id));
}

// A single model of the file under `key`: a new object that reads itself when its record is a non-empty
// object.
template <typename T>
void ReadModel(std::unique_ptr<T>& model, std::unique_ptr<T> fresh, const ordered_json& root, const char* key,
               PassedOverParts& passed) {
    const auto found = root.find(key);
    if (found != root.end() && found->is_object() && !found->empty())
        fresh->FromDict(*found);
    else if (found != root.end() && !found->is_object())
        passed.push_back(key);
    // The model is replaced even when the key is absent, so nothing of the former playthrough
    // remains in it. As this comes last, an exception in FromDict leaves the former model in
    // place.
    model = std::move(fresh);
}

template <typename T>
ordered_json WriteCollection(const KeyedList<T>& list) {
    // Starting from an explicit object makes an empty list come out as {} and not as null, which
    // ReadCollection would note as a wrong kind.
    ordered_json out = ordered_json::object();
    for (const auto& [id, object] : list)
        out[id] = object->ToDict();
    return out;
}

// Amounts beyond the range that reads back are held at its edge; see StorableAmount.
void KeepNumbersStorable(ordered_json& value) {
    // Walks down through objects and arrays and changes floating values only; integers, texts and
    // booleans stay as they are.
    if (value.is_number_float()) {
        value = StorableAmount(value.get<double>());
    } else if (value.is_structured()) {
        for (auto& child : value)
            KeepNumbersStorable(child);
    }
}

} // namespace

// Every model exists from here on, so the methods use these pointers without null checks. The
// location records are not made here but by Init, Load or a later lookup.
GameData::GameData(Adventure* adventure)
    : _adventure(adventure), _click(std::make_unique<Click>(adventure)),
      _mana(std::make_unique<Mana>(adventure)), _bonus(std::make_unique<Bonus>(adventure)),
      _offer(std::make_unique<DailyOffer>(*adventure)), _stats(std::make_unique<Stats>(adventure)),
      _dailyBonus(std::make_unique<DailyBonus>()), _tutorial(std::make_unique<Tutorial>()),
      _assistant(std::make_unique<Assistant>(adventure)), _royalExchange(std::make_unique<RoyalExchange>()),
      _gameEvent(std::make_unique<GameEvent>()),
      _dailyQuests(std::make_unique<DailyQuestManager>(*adventure)),
      _deltaTime(std::make_unique<DeltaTime>()), _rateUsTimer(std::make_unique<RateUsTimer>()) {}

GameData::~GameData() = default;

// Sets up the single models again and rebuilds the three standard locations, of which only
// "neutral" starts unlocked. It does not empty the currency, business or upgrade lists itself;
// Abdicate does that.
void GameData::Init(bool keepDailyBonus) {
    _click = std::make_unique<Click>(_adventure);
    _mana->Init();
    _stats->Init();
    _tutorial->Init();
    if (!keepDailyBonus)
        _dailyBonus->Init();
    _assistant->Init();
    _royalExchange->Init();
    // The event is set up again with the value it already holds, so Init does not choose another
    // one.
    _gameEvent->Setup(_gameEvent->GetCurrent());
    _dailyQuests->Init();
    _rateUsTimer->Init();
    _locations.Clear();
    AddLocation("neutral", true);
    AddLocation("trader", false);
    AddLocation("apocalypse", false);
}

// The alignment is both a field of the record and its key in the list, which is why lookups by
// alignment find it.
void GameData::AddLocation(const std::string& align, bool unlocked) {
    auto location = std::make_shared<Location>();
    location->Align = align;
    location->Unlocked = unlocked;
    _locations.Set(align, std::move(location));
}

// Drops what belongs to one playthrough. Quests, tutorial, daily bonus and game event are not
// touched here, so they carry over.
void GameData::Abdicate() {
    _click = std::make_unique<Click>(_adventure);
    _mana = std::make_unique<Mana>(_adventure);
    _stats->Abdicate();
    _assistant->Reset();
    _spells.Clear();
    _currencies.Clear();
    _businesses.Clear();
    _upgrades.Clear();
    _boosters.Clear();
    _trophies.Clear();
    _royalExchange->Clear();
    _dailyQuests->Clear();
    _managers.Clear();
    _skills.clear();
    // The list stays empty until Init, Load, SetCurrentLocation or CurrentLocationRecord adds
    // records again.
    _locations.Clear();
    _currentLocation = "neutral";
}

// Each key here is read under the same name in Load, so a renamed key must change in both places
// or older files lose that part or are refused.
std::string GameData::Save() const {
    ordered_json root = ordered_json::object();
    root["version"] = version;
    root["currencies"] = WriteCollection(_currencies);
    root["businesses"] = WriteCollection(_businesses);
    root["spells"] = WriteCollection(_spells);
    root["upgrades"] = WriteCollection(_upgrades);
    root["click"] = _click->ToDict();
    root["mana"] = _mana->ToDict();
    root["stats"] = _stats->ToDict();
    root["dailyBonus"] = _dailyBonus->ToDict();
    root["tutorial"] = _tutorial->ToDict();
    root["quests"] = WriteCollection(_quests);
    root["boosters"] = WriteCollection(_boosters);
    root["trophies"] = WriteCollection(_trophies);
    root["assistant"] = _assistant->ToDict();
    root["royal"] = _royalExchange->ToDict();
    root["gameEvent"] = _gameEvent->ToDict();
    root["dailyQuests"] = _dailyQuests->ToDict();
    root["managers"] = WriteCollection(_managers);
    // Statistics are reached through static calls, not through a member, so they belong to no
    // single GameData object.
    root["statistics"] = Statistics::SentEventsToJson();
    root["statistics_accum"] = Statistics::AccumDataToJson();
    root["skills"] = _skills;
    root["align"] = _currentLocation;
    root["locations"] = WriteCollection(_locations);
    root["deltatime"] = _deltaTime->ToDict();
    // Has to come after the last part is added and before the text is written, because it corrects
    // the whole tree in place.
    KeepNumbersStorable(root);
    return core::WriteJson(root);
}

// Reads a save in place of the current state. Three outcomes are possible for a part: it is read,
// it is passed over and noted because of its kind, or it throws and ends the load.
void GameData::Load(const std::string& textdata) {
    const ordered_json root = core::ReadJson(textdata);
    if (!root.is_object())
        throw std::invalid_argument("save: the text is not one record");
    Adventure* adventure = _adventure;
    PassedOverParts& passed = _passedOver;
    // Cleared for each load that gets this far, so the list describes one file and does not add up
    // over several.
    passed.clear();
    // These keys are tested before anything is replaced, so a file that lacks one is refused with
    // the models still as they were. Later exceptions can come after some parts have already
    // changed. "spells" and "statistics" are required too, but tested where they are read.
    for (const char* key :
         {"locations", "boosters", "stats", "assistant", "businesses", "click", "mana", "upgrades",
          "tutorial", "quests", "royal", "gameEvent", "dailyQuests", "managers", "deltatime"})
        Required(root, key);

    _currencies = ReadCollection<BaseType>(
        root, "currencies", [] { return std::make_shared<BaseType>(); }, passed);
    // BaseType::FromDict turns an unreadable amount into 0 without telling its caller, so a second
    // pass notes such ids. It asks for a real number: an amount stored as the text "12" loads as
    // 12 and is noted all the same.
    if (const auto* currencies = Optional(root, "currencies"); currencies && currencies->is_object())
        for (const auto& [id, record] : currencies->items())
            if (record.is_object() && !(record.contains("value") && record["value"].is_number()))
                passed.push_back("currencies." + id);
    _locations = ReadCollection<Location>(
        root, "locations", [] { return std::make_shared<Location>(); }, passed);
    _boosters = ReadCollection<Booster>(
        root, "boosters", [adventure] { return std::make_shared<Booster>(adventure); },
        [](const std::string&, const ordered_json& record) {
            // Without a type there is no design row to look up, so this case throws before
            // RequireRow is reached.
            if (!record.is_object() || !record.contains("type"))
                throw std::invalid_argument("save: a booster without a type");
            RequireRow<data::booster>("booster", ObjectExtensionsClass::TextAt(record, "type"));
        },
        passed);
    ReadModel(_stats, std::make_unique<Stats>(adventure), root, "stats", passed);
    ReadModel(_assistant, std::make_unique<Assistant>(adventure), root, "assistant", passed);
    _businesses = ReadCollection<Business>(
        root, "businesses", [adventure] { return std::make_shared<Business>(adventure); },
        [](const std::string&, const ordered_json& record) {
            // The row is looked up by the id inside the record, not by the key of the entry.
            RequireRow<data::business>("business", ObjectExtensionsClass::TextAt(record, "id"));
        },
        passed);
    ReadModel(_click, std::make_unique<Click>(adventure), root, "click", passed);
    ReadModel(_mana, std::make_unique<Mana>(adventure), root, "mana", passed);
    _upgrades = ReadCollection<Upgrade>(
        root, "upgrades", [adventure] { return std::make_shared<Upgrade>(*adventure); },
        [](const std::string&, const ordered_json& record) {
            RequireRow<data::upgrade>("upgrade", ObjectExtensionsClass::TextAt(record, "id"));
        },
        passed);
    ReadModel(_dailyBonus, std::make_unique<DailyBonus>(), root, "dailyBonus", passed);
    ReadModel(_tutorial, std::make_unique<Tutorial>(), root, "tutorial", passed);
    _quests = ReadCollection<Quest>(
        root, "quests", [adventure] { return std::make_shared<Quest>(*adventure); }, passed);
    _trophies = ReadCollection<Trophy>(
        root, "trophies", [adventure] { return std::make_shared<Trophy>(*adventure); }, passed);
    ReadModel(_royalExchange, std::make_unique<RoyalExchange>(), root, "royal", passed);
    ReadModel(_gameEvent, std::make_unique<GameEvent>(), root, "gameEvent", passed);

    // Spells do not go through ReadCollection because the factory needs the id of each entry to
    // make the object, and an id it does not know ends the load.
    const ordered_json& spells = Required(root, "spells");
    if (!spells.is_object())
        throw std::invalid_argument("save: \"spells\" is not an object");
    _spells.Clear();
    for (const auto& [id, record] : spells.items()) {
        std::shared_ptr<Spell> spell = SpellFactory::Create(*adventure, id);
        if (!spell)
            throw std::invalid_argument("save: no spell has the id " + id);
        // A record of another kind leaves the spell as the factory made it. Init is not called
        // here, unlike in GetSpell, where no record exists.
        if (record.is_object())
            spell->FromDict(record);
        _spells.Set(id, std::move(spell));
    }

    ReadModel(_dailyQuests, std::make_unique<DailyQuestManager>(*adventure), root, "dailyQuests", passed);
    _managers = ReadCollection<Manager>(
        root, "managers", [] { return std::make_shared<Manager>(); }, passed);
    ReadModel(_deltaTime, std::make_unique<DeltaTime>(), root, "deltatime", passed);

    // The list is emptied even when the file has no skills. An entry that is not a text makes get
    // throw.
    _skills.clear();
    if (const auto* skills = Optional(root, "skills")) {
        if (!skills->is_array())
            throw std::invalid_argument("save: \"skills\" is not a list");
        for (const auto& skill : *skills)
            _skills.push_back(skill.get<std::string>());
    }
    const auto align = ExtensionsClass::GetValueOrDefault(root, "align", std::string("neutral"));
    // A location that is not a text would leave the playthrough nowhere; it starts in "neutral" instead.
    _currentLocation = align.value_or("neutral");
    // The optional is empty only for a value of the wrong kind; an absent key gave "neutral" and
    // is not noted.
    if (!align)
        passed.push_back("align");
    // A version that does not read as a 32-bit integer leaves the present one unchanged.
    if (root.contains("version"))
        version = ExtensionsClass::GetValueOrDefault(root, "version", version);

    // The analytics lists are handed over only once the whole record was read.
    const ordered_json& sent = Required(root, "statistics");
    if (!sent.is_array() ||
        !std::all_of(sent.begin(), sent.end(), [](const auto& e) { return e.is_string(); }))
        throw std::invalid_argument("save: \"statistics\" is not a list of texts");
    // Both lists are checked before either is handed over, so a bad second list cannot leave the
    // statistics with only the first one replaced.
    const ordered_json* accum = Optional(root, "statistics_accum");
    if (accum && !accum->is_object())
        throw std::invalid_argument("save: \"statistics_accum\" is not an object");
    Statistics::LoadSendEvents(sent);
    if (accum)
        Statistics::LoadAccumData(*accum);
}

// An unknown id starts from 0. The sum is held within the storable range: 1e308 plus 1e308
// overflows to infinity and is stored as 1e308.
void GameData::AddCurrency(double value, const std::string& id) {
    BaseType* amount = _currencies.Find(id);
    if (!amount)
        amount = &_currencies.Set(id, std::make_shared<BaseType>());
    amount->value = StorableAmount(amount->value + value);
}

// An id without an entry reads as 0, and asking does not create the entry.
double GameData::GetCurrency(const std::string& id) const {
    const BaseType* amount = _currencies.Find(id);
    return amount ? amount->value : 0.0;
}

// The balance is not checked here: taking 8 from 5 leaves -3, and an id without an entry gets a
// negative one.
void GameData::RemoveCurrency(double value, const std::string& id) { AddCurrency(-value, id); }

bool GameData::AddUpgrade(std::shared_ptr<Upgrade> upgrade) {
    if (!upgrade) {
        core::Log::Error("GameData::AddUpgrade is null");
        return false;
    }
    // The upgrade held first stays. The refusal comes before SetApplied, so a rejected object is
    // not marked.
    if (_upgrades.Contains(upgrade->GetID())) {
        core::Log::Error("GameData::AddUpgrade {} already exists", upgrade->GetID());
        return false;
    }
    upgrade->SetApplied();
    // The id is copied first because the next line moves the pointer away, and the order in which
    // a call evaluates its arguments is not fixed.
    const std::string id = upgrade->GetID();
    _upgrades.Set(id, std::move(upgrade));
    return true;
}

// Throws for an unknown id, so callers need one that is known to be in the list. The quest can be
// changed through the reference although the method is const.
Quest& GameData::GetQuest(const std::string& id) const {
    Quest* quest = _quests.Find(id);
    if (!quest)
        throw std::out_of_range("GameData: no claimed quest " + id);
    return *quest;
}

// The list shares ownership of an accepted quest. Null and a repeated id return false and change
// nothing.
bool GameData::AddQuest(std::shared_ptr<Quest> quest) {
    if (!quest) {
        core::Log::Error("GameData::Quest is null");
        return false;
    }
    if (_quests.Contains(quest->GetID())) {
        core::Log::Error("GameData::AddQuest {} already exists", quest->GetID());
        return false;
    }
    const std::string id = quest->GetID();
    _quests.Set(id, std::move(quest));
    return true;
}

// Follows GetQuest: an unknown id throws instead of creating a trophy.
Trophy& GameData::GetTrophy(const std::string& id) const {
    Trophy* trophy = _trophies.Find(id);
    if (!trophy)
        throw std::out_of_range("GameData: no earned trophy " + id);
    return *trophy;
}

// True means the trophy was added by this call; a second one with the same id is logged and
// dropped.
bool GameData::AddTrophy(std::shared_ptr<Trophy> trophy) {
    if (!trophy) {
        core::Log::Error("GameData::Trophy is null");
        return false;
    }
    if (_trophies.Contains(trophy->GetID())) {
        core::Log::Error("GameData::AddTrophy {} already exists", trophy->GetID());
        return false;
    }
    const std::string id = trophy->GetID();
    _trophies.Set(id, std::move(trophy));
    return true;
}

// Makes the spell on first request, sets it up and keeps it, so later calls give the same object.
// An id the factory does not know gives nullptr and stores nothing.
Spell* GameData::GetSpell(const std::string& id) {
    if (Spell* spell = _spells.Find(id))
        return spell;
    std::shared_ptr<Spell> spell = SpellFactory::Create(*_adventure, id);
    if (!spell)
        return nullptr;
    spell->Init(id);
    return &_spells.Set(id, std::move(spell));
}

// Has no result to test: null is ignored silently, and a repeated id is logged while the booster
// already held stays.
void GameData::AddBooster(std::shared_ptr<Booster> booster) {
    if (!booster)
        return;
    const std::string id = booster->GetID();
    if (_boosters.Contains(id)) {
        core::Log::Error("Cant add booster! Booster with same id already exits: {}", id);
        return;
    }
    _boosters.Set(id, std::move(booster));
}

std::vector<std::shared_ptr<Business>> GameData::GetBusinessesAtCurrentLocation() const {
    return GetBusinessesAtLocation(_currentLocation);
}

// Scans the businesses that already exist and creates none, so one that was never requested is not
// in the result. The pointers share ownership with the list.
std::vector<std::shared_ptr<Business>> GameData::GetBusinessesAtLocation(const std::string& align) const {
    std::vector<std::shared_ptr<Business>> result;
    for (const auto& [id, business] : _businesses)
        if (business->GetAlignmentType() == align)
            result.push_back(business);
    return result;
}

// Returns the held business or makes it on first request. The design row is tested before the
// object is built, so an unknown id throws and adds no entry.
std::shared_ptr<Business> GameData::GetBusinessShared(const std::string& id) {
    if (const auto* business = _businesses.FindShared(id))
        return *business;
    if (!data::business::get(id, true)) {
        core::Log::Error("GameData::Data for Business not found: {}", id);
        throw std::invalid_argument("no business row " + id);
    }
    auto business = std::make_shared<Business>(_adventure);
    business->Init(id);
    // Stored only after Init, so an exception there leaves no half-prepared business in the list.
    _businesses.Set(id, business);
    return business;
}

// The unnamed flag has no effect. The reference is valid as long as the list or another shared
// pointer keeps the business alive.
Business& GameData::GetBusiness(const std::string& id, bool) { return *GetBusinessShared(id); }

// Works like GetBusinessShared but without testing for a design row here; each new id gets an
// entry, which Save then writes.
std::shared_ptr<Manager> GameData::GetManagerShared(const std::string& id) {
    if (const auto* manager = _managers.FindShared(id))
        return *manager;
    auto manager = std::make_shared<Manager>();
    manager->Init(id);
    _managers.Set(id, manager);
    return manager;
}

Manager& GameData::GetManager(const std::string& id) { return *GetManagerShared(id); }

bool GameData::SkillAlreadyUsed(const std::string& id) const {
    return std::find(_skills.begin(), _skills.end(), id) != _skills.end();
}

// Adding a skill twice leaves one entry, so callers need not test first.
void GameData::AddSkill(const std::string& id) {
    if (!SkillAlreadyUsed(id))
        _skills.push_back(id);
}

// A location visited for the first time gets a record that is still locked; being current and
// being unlocked are separate states.
void GameData::SetCurrentLocation(const std::string& location) {
    if (!_locations.Contains(location))
        AddLocation(location, false);
    _currentLocation = location;
}

// An unknown name is only logged, unlike in SetCurrentLocation, which would add it.
void GameData::UnlockLocation(const std::string& align) {
    Location* location = _locations.Find(align);
    if (!location) {
        core::Log::Error("Unknown location align: {}", align);
        return;
    }
    location->Unlocked = true;
}

bool GameData::IsLocationUnlocked(const std::string& id) const {
    const Location* location = _locations.Find(id);
    // The null test comes first, so an unknown location counts as locked.
    return location && location->Unlocked;
}

Location& GameData::CurrentLocationRecord() {
    // A file may name a current location it holds no record of; the record is made as a visit would.
    if (!_locations.Contains(_currentLocation))
        AddLocation(_currentLocation, false);
    // Find cannot come back empty here, because the record was added just above if it did not
    // exist.
    return *_locations.Find(_currentLocation);
}

// This is the time of the current location, not the `_deltaTime` member that is saved under
// "deltatime".
DeltaTime& GameData::GetDeltaTime() { return CurrentLocationRecord().GetTime(); }

// Only looks up: an empty or unknown name is logged and gives nullptr, so callers must test the
// result. The overload without a name adds a record instead.
DeltaTime* GameData::GetDeltaTime(const std::string& align) {
    if (align.empty()) {
        core::Log::Error("GameData: align is null!");
        return nullptr;
    }
    Location* location = _locations.Find(align);
    if (!location) {
        core::Log::Error("GameData: align not found!");
        return nullptr;
    }
    return &location->GetTime();
}

// Boss state belongs to the location, so the answer changes with SetCurrentLocation. Even this
// question can add a record for the current location.
bool GameData::IsCanSpawnBoss(const std::string& business) {
    return CurrentLocationRecord().IsCanSpawnBoss(business);
}

std::shared_ptr<Boss> GameData::GetCurrentBoss() { return CurrentLocationRecord().GetBossCurrent(); }

std::shared_ptr<Boss> GameData::GetNextBoss() { return CurrentLocationRecord().GetNextBoss(); }

// Acts on the current location only; the bosses of other locations are not touched by this call.
void GameData::KillBoss() { CurrentLocationRecord().KillBoss(); }
