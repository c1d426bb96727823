#pragma once

#include "core/clock.h"
#include "core/signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Adventure;
class Business;
class Cost;

namespace balance {

/// One moment worth a line of the timeline.
struct Milestone {
    enum class Kind { Business, Boss, Location, Abdication };
    Kind kind;
    std::string what;
    double playSeconds;
    int64_t clockSeconds;
    int run;
};

/// What a player does beyond tapping the street, buying, claiming quests and fighting bosses.
struct Habits {
    /// Casts spells and taps ready managers while the mana lasts.
    bool magic = false;
    /// Taps the customers that come to the shops and picks up the gifts that drop.
    bool city = false;
    /// Claims the daily quests and the daily login reward.
    bool dailies = false;
    /// Spends diamonds beyond a reserve on the shop's boosters and gold.
    bool shop = false;
    /// Moves on to the next open location every few minutes instead of staying in the newest one.
    bool tour = false;
    /// Closes the app between visits, so that each visit starts it again from its save.
    bool restarts = false;

    static Habits Everything() { return {true, true, true, true, true, true}; }
};

/// A plain player on the real rules: taps three times a second while present, takes the offline profit,
/// claims finished quests and buys the cheapest thing it can afford until nothing is left; abdicates once
/// the angels would at least double the profit.
class GreedyPlayer {
public:
    static constexpr int kTapsPerSecond = 3;

    GreedyPlayer(std::shared_ptr<core::ManualClock> clock, const std::string& dataFolder, Habits habits = {});
    ~GreedyPlayer();

    /// One second of play: the clock moves a second, the taps, the frame and the purchases follow.
    void PlaySecond();
    /// The player is away: the clock moves, no frame runs; a player who closes the app starts it again.
    void Away(int64_t seconds);

    double PlaySeconds() const { return _playSeconds; }
    const std::vector<Milestone>& Timeline() const { return _timeline; }
    /// Purchase moments in play seconds, for the gaps between them.
    const std::vector<double>& Purchases() const { return _purchases; }
    Adventure& Game() { return *_adventure; }
    /// One line of the economy now: money, coins earned, profit per second and the levels.
    std::string Snapshot();
    /// Play seconds the second run took to earn the coins the first run abdicated with; 0 until then.
    double SecondRunCatchUp() const { return _secondRunCatchUp; }

    const std::set<std::string>& BusinessesEverOpened() const { return _openedEver; }
    int UpgradesEverBought() const { return static_cast<int>(_upgradesEver.size()); }
    int QuestsClaimed() const;
    int TrophiesEverEarned() const { return static_cast<int>(_trophiesEver.size()); }
    int SpellsUnlocked();
    const std::set<std::string>& UpgradesEver() const { return _upgradesEver; }
    const std::set<std::string>& TrophiesEver() const { return _trophiesEver; }
    const std::set<std::string>& QuestsEver() const { return _questsEver; }
    const std::set<std::string>& SpellsEverUnlocked() const { return _spellsEver; }

private:
    /// Starts the app: the playthrough is read from its save, or a new game begins.
    void Start();
    void Tap();
    void ServeCustomer();
    void PickUpGift();
    void UseManagers();
    void CastSpells();
    void ClaimDailies();
    void VisitShop();
    void NoteSpells();
    void MoveOn();
    void HitBoss();
    void DefeatBoss();
    void TrySpawnBoss();
    void TakeOfflineProfit();
    void OpenActivatedBusinesses();
    void OpenBusiness(Business& business);
    void ClaimQuests();
    bool BuyCheapest();
    void UnlockLocations();
    /// The first location still locked, with its price; an empty id when all are open.
    Cost NextLocationPrice(std::string& id) const;
    bool SavingForALocation() const;
    void MaybeAbdicate();
    void EnterLocation(const std::string& location);
    void Note(Milestone::Kind kind, std::string what);

    std::shared_ptr<core::ManualClock> _clock;
    std::unique_ptr<Adventure> _adventure;
    core::Subscriptions _listening;
    double _playSeconds = 0.0;
    int _run = 1;
    double _firstRunCoins = 0.0;
    double _firstAbdicationAt = 0.0;
    double _secondRunCatchUp = 0.0;
    std::vector<Milestone> _timeline;
    std::vector<double> _purchases;
    std::set<std::string> _openedEver;
    std::set<std::string> _upgradesEver;
    std::set<std::string> _trophiesEver;
    std::set<std::string> _questsEver;
    std::set<std::string> _spellsEver;
    Habits _habits;
    double _nextCustomerAt = 0.0;
    double _nextGiftAt = 0.0;
    double _enteredAt = 0.0;
    int _skillsOwed = 0;
    /// The managers whose "profitup" skill is running, with the affect it applied.
    std::map<std::string, std::string> _managerAffects;
};

} // namespace balance
