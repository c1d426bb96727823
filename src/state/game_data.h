#pragma once

#include "state/extensions.h"
#include "state/keyed_list.h"
#include "state/location.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

class Adventure;
class Assistant;
class Bonus;
class Booster;
class Business;
class Click;
class DailyBonus;
class DailyOffer;
class DailyQuestManager;
class DeltaTime;
class GameEvent;
class Mana;
class Manager;
class Quest;
class RateUsTimer;
class RoyalExchange;
class Spell;
class Stats;
class Trophy;
class Tutorial;
class Upgrade;

/// The stored record of one playthrough: every entity by id and the single models, read from and
/// written to the save file whole.
class GameData {
public:
    static inline int version = 1;

    explicit GameData(Adventure* adventure);
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    /// The models of a new game and three fresh location records, only "neutral" open.
    /// `keepDailyBonus` leaves the daily login reward running, as an abdication must.
    void Init(bool keepDailyBonus = false);
    /// Clears what an abdication ends; quests, tutorial, daily bonus and the game event are kept.
    void Abdicate();
    /// The whole record as the save file's text.
    std::string Save() const;
    /// Replaces the members from a save file's text; throws on a text that is not a whole record.
    void Load(const std::string& textdata);
    /// The parts that the last load read as absent because they were of the wrong kind, such as
    /// "businesses" or "currencies.usd".
    const std::vector<std::string>& PassedOver() const { return _passedOver; }

    void AddCurrency(double value, const std::string& id);
    double GetCurrency(const std::string& id) const;
    /// Subtracts; nothing clamps the amount at zero.
    void RemoveCurrency(double value, const std::string& id);
    const KeyedList<BaseType>& GetCurrencies() const { return _currencies; }

    bool IsUpgradeExists(const std::string& id) const { return _upgrades.Contains(id); }
    Upgrade* GetUpgrade(const std::string& id) const { return _upgrades.Find(id); }
    bool AddUpgrade(std::shared_ptr<Upgrade> upgrade);
    const KeyedList<Upgrade>& GetUpgrades() const { return _upgrades; }

    bool IsQuestExists(const std::string& id) const { return _quests.Contains(id); }
    /// Throws for an id that was never claimed.
    Quest& GetQuest(const std::string& id) const;
    const KeyedList<Quest>& GetQuests() const { return _quests; }
    bool AddQuest(std::shared_ptr<Quest> quest);

    bool IsTrophyExists(const std::string& id) const { return _trophies.Contains(id); }
    /// Throws for an id that was never earned.
    Trophy& GetTrophy(const std::string& id) const;
    const KeyedList<Trophy>& GetTrophies() const { return _trophies; }
    bool AddTrophy(std::shared_ptr<Trophy> trophy);
    void CompleteDailyQuests() {}

    /// The stored spell, made and stored on first use; nullptr for an id no spell has.
    Spell* GetSpell(const std::string& id);
    const KeyedList<Spell>& GetSpells() const { return _spells; }
    const KeyedList<Booster>& GetBoosters() const { return _boosters; }
    Booster* GetBooster(const std::string& id) const { return _boosters.Find(id); }
    bool IsBoosterExists(const std::string& id) const { return _boosters.Contains(id); }
    void AddBooster(std::shared_ptr<Booster> booster);

    const KeyedList<Business>& GetBusinesses() const { return _businesses; }
    std::vector<std::shared_ptr<Business>> GetBusinessesAtCurrentLocation() const;
    std::vector<std::shared_ptr<Business>> GetBusinessesAtLocation(const std::string& align) const;
    /// The stored business, made from its design row on first use; throws when the row is missing.
    Business& GetBusiness(const std::string& id, bool showError = true);
    std::shared_ptr<Business> GetBusinessShared(const std::string& id);
    /// The stored manager, made on first use.
    Manager& GetManager(const std::string& id);
    std::shared_ptr<Manager> GetManagerShared(const std::string& id);
    const KeyedList<Manager>& GetManagers() const { return _managers; }

    const std::vector<std::string>& GetSkills() const { return _skills; }
    bool SkillAlreadyUsed(const std::string& id) const;
    void AddSkill(const std::string& id);

    Click& GetClick() const { return *_click; }
    Mana& GetMana() const { return *_mana; }
    Bonus& GetBonus() const { return *_bonus; }
    DailyOffer& GetOffer() const { return *_offer; }
    Stats& GetStats() const { return *_stats; }
    DailyBonus& GetDailyBonus() const { return *_dailyBonus; }
    Tutorial& GetTutorial() const { return *_tutorial; }
    Assistant& GetAssistant() const { return *_assistant; }
    RoyalExchange& GetRoyalExchange() const { return *_royalExchange; }
    GameEvent& GetGameEvent() const { return *_gameEvent; }
    DailyQuestManager& GetDailyQuests() const { return *_dailyQuests; }
    RateUsTimer& GetRateUs() const { return *_rateUsTimer; }
    DeltaTime& GetGlobalDeltaTime() const { return *_deltaTime; }

    const std::string& GetCurrentLocation() const { return _currentLocation; }
    /// Makes a locked record for an id never seen, then makes it current.
    void SetCurrentLocation(const std::string& location);
    void UnlockLocation(const std::string& align);
    bool IsLocationUnlocked(const std::string& id) const;
    /// The current location's time accounting.
    DeltaTime& GetDeltaTime();
    /// A location's time accounting; nullptr (logged) for an empty id or one without a record.
    DeltaTime* GetDeltaTime(const std::string& align);
    Location* GetLocation(const std::string& align) const { return _locations.Find(align); }
    const KeyedList<Location>& GetLocations() const { return _locations; }
    bool IsCanSpawnBoss(const std::string& business);
    std::shared_ptr<Boss> GetCurrentBoss();
    std::shared_ptr<Boss> GetNextBoss();
    void KillBoss();

private:
    Location& CurrentLocationRecord();
    void AddLocation(const std::string& align, bool unlocked);

    Adventure* _adventure;
    std::vector<std::string> _passedOver;
    KeyedList<Spell> _spells;
    KeyedList<Booster> _boosters;
    KeyedList<BaseType> _currencies;
    KeyedList<Business> _businesses;
    KeyedList<Upgrade> _upgrades;
    KeyedList<Quest> _quests;
    KeyedList<Trophy> _trophies;
    KeyedList<Manager> _managers;
    KeyedList<Location> _locations;
    std::vector<std::string> _skills;
    std::unique_ptr<Click> _click;
    std::unique_ptr<Mana> _mana;
    std::unique_ptr<Bonus> _bonus;
    std::unique_ptr<DailyOffer> _offer;
    std::unique_ptr<Stats> _stats;
    std::unique_ptr<DailyBonus> _dailyBonus;
    std::unique_ptr<Tutorial> _tutorial;
    std::unique_ptr<Assistant> _assistant;
    std::unique_ptr<RoyalExchange> _royalExchange;
    std::unique_ptr<GameEvent> _gameEvent;
    std::unique_ptr<DailyQuestManager> _dailyQuests;
    std::unique_ptr<DeltaTime> _deltaTime;
    std::unique_ptr<RateUsTimer> _rateUsTimer;
    std::string _currentLocation = "neutral";
};
