#pragma once

#include "core/signal.h"
#include "state/keyed_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Assistant;
class Bonus;
class Booster;
class Boss;
class Business;
class Click;
class Cost;
class DailyBonus;
class DailyOffer;
class DailyQuestManager;
class DeltaTime;
class GameData;
class GameEvent;
class Mana;
class Manager;
class Quest;
class RoyalExchange;
class Spell;
class Stats;
class Trophy;
class Tutorial;
class Upgrade;

/// The player's playthrough while the game runs: the stored record and what every start rebuilds beside it
/// (tracked upgrades, quests and trophies, taken upgrade groups, the figures of the last profit pass).
/// Every rule reads and changes the playthrough through it.
class Adventure {
public:
    /// What ProcessReward granted, for the caller to show.
    struct RewardStruct {
        int64_t duration = 0;
        double amount = 0.0;
        std::string type;
        std::string value;
        bool success = false;
    };

    /// The texts of a manager skill's info panel; the icon is the interface's to find by the skill id.
    struct SkillInfoResult {
        std::string Skill;
        std::string Title;
        std::string Description;
        std::string Cost;
        std::string Duration;
    };

    core::Signal<Upgrade&> OnUpgradedAddedEvent;
    core::Signal<Upgrade&> OnUpgradeDisappearedEvent;
    core::Signal<const std::string&, const std::string&> OnParamUpdatedEvent;
    core::Signal<int> OnTutorialStartedEvent;
    core::Signal<int> OnTutorialCompletedEvent;
    core::Signal<const std::string&> OnTutorialTaskCompletedEvent;
    core::Signal<Quest&> OnQuestAddedEvent;
    core::Signal<Trophy&> OnTrophyAddedEvent;
    core::Signal<> OnAbdicateEvent;
    core::Signal<Booster&> OnBoosterActivatedEvent;
    core::Signal<Booster&> OnBoosterDeactivatedEvent;
    core::Signal<Spell&, bool> OnSpellActivatedEvent;
    core::Signal<Spell&> OnSpellDeactivatedEvent;
    core::Signal<> OnBonusReadyEvent;
    core::Signal<> OnOfferReadyEvent;
    core::Signal<> OnDailyBonusReadyEvent;
    core::Signal<> OnDailyQuestReadyEvent;

    double Profit = 0.0;
    /// The tripled bonus part of the pending offline profit.
    double OfflineBonusProfit = 0.0;
    /// The ordinary part of the pending offline profit.
    double OfflineProfit = 0.0;

    Adventure();
    ~Adventure();
    Adventure(const Adventure&) = delete;
    Adventure& operator=(const Adventure&) = delete;

    /// The folder the save file lives in; the file is that folder followed by "/adventure_208.txt".
    static void SetDataFolder(const std::string& folder);
    static const std::string& FileName();

    void NewGame();
    /// Rebuilds what the record does not store: upgrade affects and groups, tracked lists, running spells
    /// and boosters.
    void PostInit();
    /// The start of a run: reads the save, or starts a new game and saves it when there is none; a save that
    /// cannot be read is kept beside under a ".damaged" name and the game starts from a fresh record; one
    /// read only in part is kept beside in the same way while the game goes on with what was read. Then
    /// PostInit.
    void LoadOrNewGame();

    bool IsSaveExists() const;
    /// Reads the save file into the record; throws when it cannot be read (the record is then half read).
    void Load();
    void SaveBack() { Load(); }
    /// Writes the whole record; false (logged) when the file could not be written, which leaves the old one.
    bool Save();
    void RemoveSave();
    /// Ends saving for the rest of the run, so that a deleted save is not written back on the way out.
    void StopSaving() { savingStopped_ = true; }
    std::string GetSaveAsText() const;
    void LoadFromString(const std::string&) {}

    GameData& GetGameData() { return *game; }

    double GetCurrency(const std::string& id) const;
    void AddCurrency(double value, const std::string& id);
    void AddCurrency(const std::string& id, double value) { AddCurrency(value, id); }
    void RemoveCurrency(double value, const std::string& id);
    bool CanRemoveCurrency(double value, const std::string& id) const;
    void RemoveCost(const Cost& cost);
    bool CanRemoveCost(const Cost& cost) const;
    static std::string GetLocationCurrency(const std::string& location);
    std::string GetCurrentLocationCurrency() const;
    double GetCurrencyByAlign(const std::string& alignId) const;

    Stats& GetStats() const;
    Tutorial& GetTutorial() const;
    GameEvent& GetGameEvent() const;
    RoyalExchange& GetRoyalExchange() const;
    Assistant& GetAssistant() const;
    Mana& GetMana() const;
    Bonus& GetBonus() const;
    Click& GetClick() const;
    DailyOffer& GetOffer() const;
    DailyBonus& GetDailyBonus() const;
    DailyQuestManager& GetDailyQuests() const;
    /// The current location's time accounting, looked up at each call.
    DeltaTime& GetDeltaTime() const;
    /// Set by the last location load; nullptr before the first.
    DeltaTime* GetCurrentDeltaTime() const { return _deltaTimeLocation; }
    DeltaTime* GetGlobalDeltaTime() const { return _deltaTimeGlobal; }
    const KeyedList<Booster>& GetBoosters() const;
    const KeyedList<Trophy>& GetTrophies() const;
    const std::vector<std::string>& GetSkills() const;
    double GetProfitPerSecond() const { return _profitPerSec; }
    int GetOpenedBusinessCount() const { return openedBusinessesCount; }
    int GetStartCount() const { return startCount; }
    const KeyedList<Upgrade>& GetTrackedUpgrades() const { return _trackedUpgrades; }
    const KeyedList<Quest>& GetTrackedQuests() const { return _trackedQuests; }
    const KeyedList<Trophy>& GetTrackedTrophies() const { return _trackedTrophies; }

    /// The business, made from its design row when missing; throws when there is no such row.
    Business* GetBusiness(const std::string& id);
    std::shared_ptr<Business> GetBusinessShared(const std::string& id);
    std::vector<std::shared_ptr<Business>> GetBusinesses() const;
    std::vector<std::shared_ptr<Business>> GetBusinessesAtCurrentLocation() const;
    std::vector<std::shared_ptr<Business>> GetOpenedBusinessesAtCurrentLocation() const;
    /// The unopened business of the current location with the lowest index below 99.
    std::shared_ptr<Business> GetkNextUnlocBusiness() const;
    /// The opened business of the current location with the highest index above 0.
    std::shared_ptr<Business> GetMaxBusiness() const;
    bool IsBusinessUnlocked(const std::string& name, const std::string& currentFloor);
    /// The business's share of the location's profit per second, in percent; 0 when the location earns
    /// nothing.
    int GetBusinessProfitInPecent(const std::string& busID);
    Manager* GetManager(const std::string& id);
    std::shared_ptr<Manager> GetManagerShared(const std::string& id);
    bool SkillAlreadyUsed(const std::string& skillId) const;
    void AddSkill(const std::string& skillId);
    SkillInfoResult GetSkillInfo(const std::string& skill) const;

    bool IsUpgradeExists(const std::string& id) const;
    Upgrade* GetUpgrade(const std::string& id) const;
    void AddUpgrade(std::shared_ptr<Upgrade> upg);
    /// The purchase of an offered upgrade: refused before anything is paid when its group is taken or its
    /// price cannot be paid; otherwise pays, counts the "upgrade" statistic and adds it. True when bought.
    bool BuyUpgrade(std::shared_ptr<Upgrade> upg);
    void ApplyUpgrade(Upgrade& upg);
    void TrackUpgrade(std::shared_ptr<Upgrade> upg);
    bool IsUpgradeTracked(const std::string& id) const { return _trackedUpgrades.Contains(id); }
    std::shared_ptr<Upgrade> GetTrackedUpgrade(const std::string& id) const;
    bool IsUpgradeGroupExists(const std::string& id) const;
    void AddUpgradeGroup(const std::string& id);

    bool IsQuestExists(const std::string& id) const;
    Quest& GetQuest(const std::string& id) const;
    bool AddQuest(std::shared_ptr<Quest> quest);
    void TrackQuest(std::shared_ptr<Quest> quest);
    bool IsQuestTracked(const std::string& id) const { return _trackedQuests.Contains(id); }
    std::shared_ptr<Quest> GetTrackedQuest(const std::string& id) const;
    bool IsTrophyExists(const std::string& id) const;
    Trophy& GetTrophy(const std::string& id) const;
    void AddTrophy(std::shared_ptr<Trophy> trophy);
    void TrackTrophy(std::shared_ptr<Trophy> trophy);
    bool IsTrophyTracked(const std::string& id) const { return _trackedTrophies.Contains(id); }
    std::shared_ptr<Trophy> GetTrackedTrophy(const std::string& id) const;

    Spell* GetSpell(const std::string& id);
    void Activate(Spell& spell);
    Booster* GetBooster(const std::string& id) const;
    bool IsBoosterExists(const std::string& id) const;
    void AddBooster(std::shared_ptr<Booster> booster);
    Booster& Activate(const std::string& id, const std::string& type, int64_t duration, float affectValue);
    void DoClick(const std::string& location, bool nosound);
    double GetCurrentLocationClickReward() const;
    double GetClickDollarReward() const;
    bool CanDoubleBonus() const;
    void RestartDoubleBonusTimer();

    void Collect(const std::string& type, const std::string& value, double num);
    void SetParam(const std::string& id, const std::string& value);
    std::string GetParam(const std::string& id) const;

    /// The per-frame pass; needs a location load first.
    void Update();
    void CalculateProfitForCurrentLocation();
    double CalculateProfitForLocation(const std::string& align);
    double GetProfitFor(int64_t seconds, const std::string& locationID);
    /// Takes the pending offline profit of the current location (ordinary and bonus part): clears the
    /// pending time and both figures, and answers their sum for the caller to credit.
    double TakeOfflineProfit();

    RewardStruct ProcessReward(const std::string& id, const std::string& type, const std::string& value,
                               double amount, int64_t duration);
    void ChangeAffect(const std::string& sig, const std::string& tag, bool remove, bool add);
    void ApplyAffect(const std::string& sig, const std::string& tag) { ChangeAffect(sig, tag, false, true); }
    void RemoveAffect(const std::string& sig, const std::string& tag) { ChangeAffect(sig, tag, true, false); }
    /// Ends the playthrough and starts a new one with the angels earned; the game is then as after a restart.
    void Abdicate();
    static double CalculateAngelsCount(double money);

    const std::string& GetCurrentLocation() const;
    void SetCurrentLocation(const std::string& location);
    bool IsLocationUnlocked(const std::string& id) const;
    void UnlockLocation(const std::string& align);
    /// A location's scene has arrived: binds its time accounting and makes its missing businesses.
    void OnLoadLocation();
    void AddNewBussinesses();
    bool IsCanSpawnBoss(const std::string& business);
    std::shared_ptr<Boss> GetCurrentBoss();
    std::shared_ptr<Boss> GetNextBoss();
    void KillBoss();

    void SetTaskCompleted(const std::string& id);
    void StartTutorial(int thread);
    void SetTutorialCompleted(int thread);
    bool CanShowRateUsWindow() const;
    void SetRateUsTimer(int64_t delay);

private:
    void KeepPartlyReadSave();
    /// Points the per-frame pass at the current record's time accounting.
    void BindTimekeeping();
    void ClearTracked();
    void PostInitUpgrades();
    void PostInitTrophies();
    void TrackNextTrophy(const std::string& id);

    std::unique_ptr<GameData> game;
    bool savingStopped_ = false;
    double _profitPerSec = 0.0;
    KeyedList<Upgrade> _trackedUpgrades;
    KeyedList<Quest> _trackedQuests;
    KeyedList<Trophy> _trackedTrophies;
    std::vector<std::string> _upgradeGroups;
    int openedBusinessesCount = 0;
    int startCount = 0;
    DeltaTime* _deltaTimeLocation = nullptr;
    DeltaTime* _deltaTimeGlobal = nullptr;
};
