/*
 * Plays the game model on its own, one simulated second at a time, on a clock it moves by hand,
 * and keeps a timeline of openings, bosses, locations and abdications. PlaySecond drives it: it
 * advances the clock, taps, updates the adventure, follows the habits that are switched on,
 * collects what is due, spends, and last considers abdicating. Start builds the adventure and
 * wires its events, both at first and after a simulated restart. Moves between locations go
 * through EnterLocation, which first takes off the manager affects of the old one. Play time and
 * clock time are separate: Away moves only the clock.
 */
#include "greedy_player.h"

#include "core/numeric.h"
#include "core/random.h"
#include "state/adventure.h"
#include "state/booster.h"
#include "state/business.h"
#include "state/click.h"
#include "state/cost.h"
#include "state/daily_bonus.h"
#include "state/daily_quest.h"
#include "state/delta_time.h"
#include "state/location.h"
#include "state/mana.h"
#include "state/manager.h"
#include "state/quest.h"
#include "state/spell.h"
#include "state/stats.h"
#include "state/upgrade.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace balance {
namespace {

// A purchase per second is at most this many, so a run never loops on a price of zero.
constexpr int kMaxPurchasesPerSecond = 200;
// The player stops buying and saves up for the next location once it costs no more than this much profit.
constexpr double kSaveForLocationSeconds = 600.0;
// Diamonds kept back from the shop for the upgrades that are priced in them.
constexpr double kDiamondReserve = 60.0;
// The boosters the player keeps running from the shop, the one it values most first.
constexpr const char* kShopBoosters[] = {"shop_profit", "shop_treasure", "shop_mana"};
// Skills the player may use for the spells it has cast, at most.
constexpr int kMaxSkillsOwed = 3;
// Minutes of play the touring player spends in one location before it moves on.
constexpr double kTourSeconds = 600.0;
// Taps a manager's "click" skill makes each second while it runs.
constexpr int kManagerTapsPerSecond = 2;

// Adds up the entries of a cost in one currency. A cost with none of it gives 0, which BuyCheapest
// ranks as the cheapest offer and SavingForALocation takes as nothing to save for.
double PriceIn(const Cost& cost, const std::string& currency) {
    double sum = 0.0;
    for (const auto& pair : cost.GetCurrencies())
        if (pair.id == currency)
            sum += pair.value;
    return sum;
}

const data::boss* BossRow(const std::string& id) { return data::boss::get(id, false); }

} // namespace

GreedyPlayer::GreedyPlayer(std::shared_ptr<core::ManualClock> clock, const std::string& dataFolder,
                           Habits habits)
    : _clock(std::move(clock)), _habits(habits) {
    // Goes before Start, which creates the adventure and loads its game.
    Adventure::SetDataFolder(dataFolder);
    _nextCustomerAt = data::general::customer::spawnDelay;
    _nextGiftAt = data::general::gift::delay;
    Start();
}

void GreedyPlayer::Start() {
    // The old connections go first, then the old adventure, and only then is a new one built, so
    // two adventures never exist side by side.
    _listening.Clear();
    _adventure.reset();
    _adventure = std::make_unique<Adventure>();
    Adventure* game = _adventure.get();
    // This event belongs to Click and not to the adventure, so the handler could outlive the game
    // pointer it holds. That is why the connections are cleared before the adventure is replaced.
    Click::OnClickCurrencyGeneratedEvent.Connect(_listening, [game](const Cost::Currency& reward, bool) {
        game->AddCurrency(reward.value, reward.id);
    });
    // Connected before LoadOrNewGame, so that events raised while loading are heard too. The sets
    // keep an id once, however often it is added again after a restart or an abdication.
    game->OnUpgradedAddedEvent.Connect(_listening, [this](Upgrade& u) { _upgradesEver.insert(u.GetID()); });
    game->OnTrophyAddedEvent.Connect(_listening, [this](Trophy& t) { _trophiesEver.insert(t.GetID()); });
    game->OnQuestAddedEvent.Connect(_listening, [this](Quest& q) { _questsEver.insert(q.GetID()); });
    game->LoadOrNewGame();
    game->Collect("start", "", 1);
    // These affects were applied to the previous adventure. Left in the map, EnterLocation would
    // ask the new one to remove them.
    _managerAffects.clear();
    EnterLocation(game->GetCurrentLocation());
}

// Defined where Adventure is a complete type, which a unique_ptr member needs in order to destroy
// it.
GreedyPlayer::~GreedyPlayer() = default;

void GreedyPlayer::EnterLocation(const std::string& location) {
    // The manager figures stay behind in the old location's scene, and their skills end there.
    for (const auto& [manager, sig] : _managerAffects)
        if (!sig.empty())
            _adventure->RemoveAffect(sig, manager);
    _managerAffects.clear();
    // Restarts the stay that PlaySecond measures against kTourSeconds.
    _enteredAt = _playSeconds;
    _adventure->SetCurrentLocation(location);
    _adventure->OnLoadLocation();
    _adventure->Update();
    // Comes last, because it looks through the open businesses of the location just loaded.
    TrySpawnBoss();
}

// Stamps a milestone with the seconds played, the clock in seconds and the run. After an hour away
// the clock stamp has grown by 3600 and the play stamp by nothing.
void GreedyPlayer::Note(Milestone::Kind kind, std::string what) {
    _timeline.push_back({kind, std::move(what), _playSeconds, _clock->NowMs() / 1000, _run});
}

// Saves before the clock moves and restarts after it, so the loaded game meets the gap as a real
// launch would. Without the restart habit the same adventure simply finds a later clock. The
// customer, gift and tour timers count play seconds and so stand still.
void GreedyPlayer::Away(int64_t seconds) {
    if (_habits.restarts)
        _adventure->Save();
    _clock->Advance(seconds * 1000);
    if (_habits.restarts)
        Start();
}

void GreedyPlayer::PlaySecond() {
    _clock->Advance(1000);
    _playSeconds += 1.0;
    // A customer and a gift each use up one of the second's taps, so a second with both leaves two
    // fewer for Tap.
    int taps = kTapsPerSecond;
    if (_habits.city && _playSeconds >= _nextCustomerAt) {
        ServeCustomer();
        --taps;
    }
    if (_habits.city && _playSeconds >= _nextGiftAt) {
        PickUpGift();
        --taps;
    }
    for (int tap = 0; tap < taps; ++tap)
        Tap();
    _adventure->Update();
    _adventure->GetStats().Update();
    if (_habits.magic) {
        CastSpells();
        UseManagers();
    }
    if (_habits.dailies)
        ClaimDailies();
    if (_habits.shop)
        VisitShop();
    NoteSpells();
    if (_habits.tour && _playSeconds - _enteredAt >= kTourSeconds)
        MoveOn();
    TakeOfflineProfit();
    OpenActivatedBusinesses();
    ClaimQuests();
    UnlockLocations();
    // While the player saves for a location it buys nothing at all. Otherwise it buys until
    // nothing is affordable or the limit is reached, and each purchase is logged with the same
    // second.
    if (!SavingForALocation())
        for (int bought = 0; bought < kMaxPurchasesPerSecond && BuyCheapest(); ++bought)
            _purchases.push_back(_playSeconds);
    // Time the second run took to match the coins of the first, written once because 0 means not
    // reached yet. With an abdication at 5000 seconds and the match at 6200 it is 1200. It must
    // come before MaybeAbdicate, which may end the second run in this same second.
    if (_run == 2 && _secondRunCatchUp == 0.0 && _adventure->GetStats().Get("gCoins") >= _firstRunCoins)
        _secondRunCatchUp = _playSeconds - _firstAbdicationAt;
    MaybeAbdicate();
}

void GreedyPlayer::Tap() {
    // A living boss takes the whole tap: no mana is added and no click is counted.
    const auto boss = _adventure->GetCurrentBoss();
    if (boss && boss->GetHealth() > 0.0f) {
        HitBoss();
        return;
    }
    // Mana per tap is cut to a whole number: 1.8 adds 1, and 0.9 adds nothing.
    const float mana = std::trunc(_adventure->GetClick().GetManaClickValue());
    if (mana > 0.0f)
        _adventure->GetMana().Add(mana, false);
    _adventure->Collect("click", "", 1);
    _adventure->DoClick(_adventure->GetCurrentLocation(), true);
}

// A customer of a random open shop, tapped as it walks in: money for the shop's profit of the tap time, or
// diamonds from a diamond customer. A bargain or a sale of a manager brings the next one at once.
void GreedyPlayer::ServeCustomer() {
    // With no open shop the next customer time stays as it is, so the visit is tried again the
    // next second, and a tap is spent on it each time.
    const auto opened = _adventure->GetOpenedBusinessesAtCurrentLocation();
    if (opened.empty())
        return;
    // Using the result as an index relies on the integer Range leaving out its upper bound.
    Business& shop =
        *opened[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(opened.size())))];
    // The chance is the middle of the row's two limits: 0.02 and 0.04 give 0.03. Without a diamond
    // row it stays 0 and customers pay money.
    double diamondChance = 0.0;
    if (const data::customers* diamond = data::customers::get("diamond", false))
        diamondChance = (GameUtils::str2double(diamond->spawn_chance_min) +
                         GameUtils::str2double(diamond->spawn_chance_max)) /
                        2.0;
    if (core::Random::Range(0.0f, 1.0f) < diamondChance) {
        _adventure->AddCurrency(shop.CalcCriticalClickChanceDiamond() ? 3.0 : 1.0, "diamond");
        _adventure->Collect("customer", "diamond", 1);
    } else {
        // The factor 1000 turns the tap time from seconds into milliseconds, widened to 64 bits
        // before the multiplication. A critical tap triples the pay.
        const double paid = shop.Calculate(int64_t{data::general::customer::clickCost} * 1000);
        _adventure->AddCurrency(paid * (shop.CalcCriticalClickChanceSimple() ? 3.0 : 1.0),
                                _adventure->GetCurrentLocationCurrency());
        _adventure->Collect("customer", "simple", 1);
    }
    _adventure->Collect("incustomer", shop.GetID(), 1);
    bool crowd = false;
    // An empty signature in the map marks a running skill that has no affect, which is how a
    // bargain or a sale is recognised here. The next customer then comes after one second.
    for (const auto& [manager, business] : _managerAffects)
        crowd = crowd || business.empty();
    _nextCustomerAt = _playSeconds + (crowd ? 1.0 : data::general::customer::spawnDelay);
}

// A gift pays fourteen times the tap reward times its multiplier, then its diamonds.
void GreedyPlayer::PickUpGift() {
    _adventure->Collect("gift", "", 1);
    // Read once, so each payment is the same: a tap reward of 10 and a multiplier of 5 pay 50 a
    // time, 700 over fourteen payments. If the settings give no diamonds, a fifteenth payment
    // takes their place.
    const double value = _adventure->GetCurrentLocationClickReward() * data::general::gift::reward_mul;
    const std::string currency = _adventure->GetCurrentLocationCurrency();
    const int diamonds = data::general::gift::diamonds;
    for (int tick = 0; tick < (diamonds > 0 ? 14 : 15); ++tick)
        _adventure->AddCurrency(value, currency);
    if (diamonds > 0)
        _adventure->AddCurrency(diamonds, "diamond");
    _nextGiftAt = _playSeconds + data::general::gift::click_delay;
}

// Each manager of an open shop steps its skill; a ready one is tapped when the mana covers it. Once spells
// are known the player takes turns, a skill for each spell cast, so that neither starves the other.
void GreedyPlayer::UseManagers() {
    bool knowsSpells = false;
    for (const auto& row : data::spell::items)
        if (Spell* spell = _adventure->GetSpell(row.id); spell && spell->IsUnlocked())
            knowsSpells = true;
    for (const auto& business : _adventure->GetOpenedBusinessesAtCurrentLocation()) {
        for (const auto& row : data::manager::items) {
            // A manager belongs to a business when its id is the business id plus exactly one
            // character. For "bakery", "bakery1" matches, while "bakery12" is too long and
            // "xbakery" fails the test at position 0.
            if (row.id.size() != business->GetID().size() + 1 || row.id.rfind(business->GetID(), 0) != 0)
                continue;
            Manager& manager = *_adventure->GetManager(row.id);
            // The state is taken before the one-second step, so the second in which a skill runs
            // out can be seen. Its affect is then removed with the same signature it was applied
            // with, before the skill may be started again below.
            const bool wasActive = manager.IsActive();
            manager.Update(1.0f);
            if (wasActive && !manager.IsActive()) {
                const auto applied = _managerAffects.find(row.id);
                if (applied != _managerAffects.end() && !applied->second.empty())
                    _adventure->RemoveAffect(applied->second, row.id);
                if (applied != _managerAffects.end())
                    _managerAffects.erase(applied);
            }
            // These taps bypass Tap, so they count no click, add no mana there and do not go
            // through HitBoss.
            if (manager.IsActive() && manager.IsScript("click"))
                for (int tap = 0; tap < kManagerTapsPerSecond; ++tap)
                    _adventure->DoClick(_adventure->GetCurrentLocation(), true);
            Mana& mana = _adventure->GetMana();
            const auto cost = static_cast<float>(manager.GetManaCost());
            // The debt of skills only holds the player back once a spell is known. Before that,
            // being ready and having the mana is enough.
            if (!manager.IsReady() || !mana.CanCast(cost) || (knowsSpells && _skillsOwed == 0))
                continue;
            // Spells are cast earlier in the same second, so a cast made just now already allows a
            // skill. Before any spell is known the count simply stays at 0.
            _skillsOwed = std::max(0, _skillsOwed - 1);
            const data::skill* skill = manager.GetCurrentSkillData();
            _adventure->Collect("skill", business->GetID(), 1);
            mana.Dec(cost);
            _adventure->AddSkill(manager.GetSkillScript());
            manager.Activate();
            // A running bargain or sale is kept with no affect, so that customers come faster.
            std::string sig;
            if (skill && skill->id == "profitup") {
                const data::business* shopRow = data::business::get(business->GetID(), false);
                sig = fmt::format("{}:{}", shopRow ? shopRow->affect_profit : "", skill->value);
                _adventure->ApplyAffect(sig, row.id);
            }
            // A "click" skill is left out of the map, since it has no affect to remove and must
            // not pass for a bargain or a sale. Any other skill is stored, with an empty signature
            // unless it is "profitup".
            if (skill && skill->id != "click")
                _managerAffects[row.id] = sig;
        }
    }
}

// Every unlocked spell that is not running is cast as soon as the mana allows.
void GreedyPlayer::CastSpells() {
    for (const auto& row : data::spell::items) {
        Spell* spell = _adventure->GetSpell(row.id);
        if (spell && spell->IsUnlocked() && !spell->IsActive() && spell->CanCast()) {
            _adventure->Activate(*spell);
            // The cap limits the backlog: five casts with no skill in between still leave only 3
            // owed.
            _skillsOwed = std::min(_skillsOwed + 1, kMaxSkillsOwed);
        }
    }
}

// A new set of daily quests as soon as one may start; each finished task is claimed, and the finished set
// pays its diamonds and the offline bonus.
void GreedyPlayer::ClaimDailies() {
    DailyQuestManager& dailies = _adventure->GetDailyQuests();
    if (dailies.CanActivate()) {
        dailies.Activate();
        _adventure->Save();
    }
    // An empty set must not count as finished, or the reward below would be paid with no quest
    // done.
    bool allClaimed = !dailies.GetQuests().empty();
    for (const auto& quest : dailies.GetQuests()) {
        if (quest->IsCompleted() && !quest->IsClaimed()) {
            // Marked as claimed before the reward is paid, so the next second does not pay it
            // again. A quest without a row is claimed but pays nothing.
            quest->CLaim();
            if (const data::daily_quest* row = quest->GetQuestData()) {
                const double amount = GameUtils::str2double(row->reward_amount);
                _adventure->ProcessReward(row->id, row->reward_type, row->reward_value, amount,
                                          core::SaturatingCast<int64_t>(amount));
            }
        }
        allClaimed = allClaimed && quest->IsClaimed();
    }
    if (allClaimed) {
        dailies.ClaimReward();
        _adventure->AddCurrency(data::general::daily::reward, "diamond");
        // The setting is in minutes and is turned into seconds: 120 minutes add 7200.
        _adventure->GetDeltaTime().AddOfflineBonus(int64_t{data::general::time::awayMin} * 60);
        _adventure->Save();
    }

    DailyBonus& login = _adventure->GetDailyBonus();
    if (!login.CanGetReward())
        return;
    // Rows are named by day, such as "day3". If the day has no row nothing is paid, but the timer
    // below still restarts.
    if (const data::daily_reward* row =
            data::daily_reward::get("day" + std::to_string(login.GetCurrentDay()), false)) {
        _adventure->ProcessReward(row->id, row->type, row->value, GameUtils::str2double(row->amount),
                                  row->duration_sec);
    }
    login.RestartTimer();
    _adventure->Save();
}

// Diamonds beyond the reserve keep the shop's boosters running.
void GreedyPlayer::VisitShop() {
    for (const char* id : kShopBoosters) {
        const data::shop* row = data::shop::get(id, false);
        if (!row)
            continue;
        const Booster* running = _adventure->GetBooster(row->id);
        if (running && !running->IsEnded())
            continue;
        // The reserve has to remain after the purchase: a booster for 20 needs 80 diamonds.
        // Failing this ends the visit instead of trying the next booster, so a cheaper one never
        // uses up diamonds meant for one valued more.
        if (!_adventure->CanRemoveCurrency(kDiamondReserve + row->diamond_cost, "diamond"))
            return;
        _adventure->RemoveCurrency(row->diamond_cost, "diamond");
        _adventure->ProcessReward(row->id, row->type, row->value, row->amount,
                                  core::SaturatingCast<int64_t>(GameUtils::str2double(row->duration)));
    }
}

void GreedyPlayer::MoveOn() {
    const auto& rows = data::location::items;
    std::size_t at = 0;
    while (at < rows.size() && rows[at].id != _adventure->GetCurrentLocation())
        ++at;
    // Walks the table in a circle from the row after the current one. With four rows and the
    // player in the last, it tries 0, 1, 2 and then 3 again. Coming back to the current location
    // only restarts the stay.
    for (std::size_t step = 1; step <= rows.size(); ++step) {
        const std::string& next = rows[(at + step) % rows.size()].id;
        if (_adventure->IsLocationUnlocked(next)) {
            if (next != _adventure->GetCurrentLocation())
                EnterLocation(next);
            _enteredAt = _playSeconds;
            return;
        }
    }
}

// Start connects no handler for spells, so they are polled each second. The set keeps their ids
// across runs.
void GreedyPlayer::NoteSpells() {
    for (const auto& row : data::spell::items)
        if (Spell* spell = _adventure->GetSpell(row.id); spell && spell->IsUnlocked())
            _spellsEver.insert(row.id);
}

// A tap on the boss pays the business it shops in for twice the customer tap time, and hurts it as much.
void GreedyPlayer::HitBoss() {
    const auto boss = _adventure->GetCurrentBoss();
    const data::boss* row = BossRow(boss->GetId());
    Business* business = row ? _adventure->GetBusiness(row->business) : nullptr;
    // Without its row or business a boss can be neither paid for nor hurt. It is removed, as it
    // would otherwise take up the taps for good.
    if (!business) {
        _adventure->KillBoss();
        return;
    }
    // Twice the customer tap time in milliseconds: a setting of 5 gives 10000. The resulting sum
    // is both the pay and the damage.
    const int64_t tapMs = static_cast<int64_t>(data::general::customer::clickCost) * 2000;
    const double amount = business->Calculate(tapMs);
    _adventure->AddCurrency(amount, _adventure->GetCurrentLocationCurrency());
    boss->SetHealth(boss->GetHealth() - static_cast<float>(amount));
    if (boss->GetHealth() <= 0.0f)
        DefeatBoss();
}

void GreedyPlayer::DefeatBoss() {
    const auto boss = _adventure->GetCurrentBoss();
    const data::boss* row = BossRow(boss->GetId());
    if (row) {
        const double amount = GameUtils::str2double(row->reward_amount);
        _adventure->ProcessReward(row->id, row->reward_type, row->reward_value, amount, row->reward_duration);
        // The nine shrinking steps each pay half a minute of the boss's business.
        if (Business* business = _adventure->GetBusiness(row->business))
            for (int step = 0; step < 9; ++step)
                _adventure->AddCurrency(business->Calculate(30000), _adventure->GetCurrentLocationCurrency());
    }
    // The id is read for the milestone before KillBoss. TrySpawnBoss has to come after it, because
    // it does nothing while there is a current boss.
    Note(Milestone::Kind::Boss, boss->GetId() + " defeated");
    _adventure->KillBoss();
    _adventure->Save();
    TrySpawnBoss();
}

// Tried on entering a location, after an opening and after a defeat. Only the first business that
// allows a boss is used, and the search ends there even if no boss is handed out.
void GreedyPlayer::TrySpawnBoss() {
    if (_adventure->GetCurrentBoss())
        return;
    for (const auto& business : _adventure->GetOpenedBusinessesAtCurrentLocation())
        if (_adventure->IsCanSpawnBoss(business->GetID())) {
            if (const auto boss = _adventure->GetNextBoss())
                Note(Milestone::Kind::Boss, boss->GetId() + " appears");
            return;
        }
}

void GreedyPlayer::TakeOfflineProfit() {
    // A sum of 1 or less is not collected.
    if (!_adventure->GetDeltaTime().HasOfflineTime() || _adventure->OfflineProfit <= 1.0)
        return;
    const double sum = _adventure->TakeOfflineProfit();
    _adventure->AddCurrency(sum, _adventure->GetCurrentLocationCurrency());
}

// Finishes openings that BuyCheapest paid for and whose activation took time. The level given by
// OpenBusiness keeps a business from being opened twice.
void GreedyPlayer::OpenActivatedBusinesses() {
    for (const auto& business : _adventure->GetBusinessesAtCurrentLocation())
        if (business->GetLevel() == 0 && business->IsActivated())
            OpenBusiness(*business);
}

// Takes no money, since BuyCheapest has already charged the price. The level is added before the
// progress is recalculated and before a boss is looked for, as both concern a business that is now
// open.
void GreedyPlayer::OpenBusiness(Business& business) {
    _adventure->Collect("build", business.GetID(), 1);
    business.AddLevel(1);
    business.RecalcProgress();
    _openedEver.insert(business.GetID());
    Note(Milestone::Kind::Business, business.GetID() + " opens");
    TrySpawnBoss();
}

void GreedyPlayer::ClaimQuests() {
    for (const auto& quest : _adventure->GetTrackedQuests().Values()) {
        if (!quest->IsClaimable() || quest->GetLocation() != _adventure->GetCurrentLocation())
            continue;
        const data::quest* row = quest->GetQuestData();
        // AddQuest goes before the reward, and a quest it refuses pays nothing.
        if (!row || !_adventure->AddQuest(quest))
            continue;
        const double amount = GameUtils::str2double(row->reward_amount);
        _adventure->ProcessReward(row->id, row->reward_type, row->reward_value, amount,
                                  core::SaturatingCast<int64_t>(amount));
    }
}

// Everything on offer in the current location, the cheapest first: the next level of an open business,
// the opening of the next one, an unlocked upgrade whose business has its level.
bool GreedyPlayer::BuyCheapest() {
    const std::string currency = _adventure->GetCurrentLocationCurrency();
    const double money = _adventure->GetCurrency(currency);
    double best = std::numeric_limits<double>::infinity();
    std::shared_ptr<Business> level;
    std::shared_ptr<Upgrade> upgrade;

    for (const auto& business : _adventure->GetBusinessesAtCurrentLocation()) {
        if (business->IsMaxLevel() || business->IsActivating())
            continue;
        // Of the closed businesses only the next in line is on offer.
        if (business->GetLevel() == 0 && business != _adventure->GetkNextUnlocBusiness())
            continue;
        const double price = business->CalcPrice(1);
        // The strict comparison keeps the first of two equal prices, so an upgrade has to be
        // cheaper than a level to replace it.
        if (price <= money && price < best) {
            best = price;
            level = business;
        }
    }
    for (const auto& offered : _adventure->GetTrackedUpgrades().Values()) {
        if (!offered->isUnlocked() || !_adventure->CanRemoveCost(offered->GetCost()))
            continue;
        if (!offered->GetLocation().empty() && offered->GetLocation() != _adventure->GetCurrentLocation())
            continue;
        if (!offered->GetBusiness().empty()) {
            Business* owner = _adventure->GetBusiness(offered->GetBusiness());
            if (!owner || owner->GetLevel() < offered->GetLevelRequiredForUpgrade())
                continue;
        }
        // Whether it can be afforded was checked on the whole cost, but only the part in the local
        // currency is ranked. An upgrade priced purely in diamonds counts as 0 and goes ahead of
        // any level with a price above 0.
        const double price = PriceIn(offered->GetCost(), currency);
        if (price < best) {
            best = price;
            upgrade = offered;
            level = nullptr;
        }
    }

    // Set only if it beat the best level. A false result here, or finding nothing to buy, ends the
    // buying loop in PlaySecond.
    if (upgrade)
        return _adventure->BuyUpgrade(upgrade);
    if (!level)
        return false;
    _adventure->RemoveCurrency(best, currency);
    // A closed business is paid for first and then activated. If that takes time,
    // OpenActivatedBusinesses opens it in a later second.
    if (level->GetLevel() == 0) {
        level->StartActivation();
        if (level->IsActivated())
            OpenBusiness(*level);
        return true;
    }
    _adventure->Collect("build", level->GetID(), 1);
    level->AddLevel(1);
    level->RecalcProgress();
    return true;
}

// Prices the first locked location in table order. When none is locked, the id is left untouched,
// so callers pass in an empty string and test it afterwards.
Cost GreedyPlayer::NextLocationPrice(std::string& id) const {
    Cost price;
    for (const auto& row : data::location::items)
        if (!_adventure->IsLocationUnlocked(row.id)) {
            id = row.id;
            price.Setup(std::vector<std::string>{row.cost}, "usd");
            break;
        }
    return price;
}

bool GreedyPlayer::SavingForALocation() const {
    std::string id;
    const Cost price = NextLocationPrice(id);
    const std::string currency = _adventure->GetCurrentLocationCurrency();
    const double amount = PriceIn(price, currency);
    // With a profit of 10 a second, saving starts once the price is 6000 or less. The money
    // already held plays no part, and a price in another currency counts as 0 and never stops the
    // buying.
    return !id.empty() && amount > 0.0 &&
           amount <= _adventure->GetProfitPerSecond() * kSaveForLocationSeconds;
}

// Opens at most one location a second. It runs before the purchases, so the money saved goes to
// the location first.
void GreedyPlayer::UnlockLocations() {
    std::string id;
    const Cost price = NextLocationPrice(id);
    if (id.empty() || !_adventure->CanRemoveCost(price))
        return;
    _adventure->RemoveCost(price);
    _adventure->UnlockLocation(id);
    _adventure->Save();
    Note(Milestone::Kind::Location, id + " opens");
    EnterLocation(id);
}

void GreedyPlayer::MaybeAbdicate() {
    const double held = _adventure->GetCurrency("angels");
    const double earned = Adventure::CalculateAngelsCount(_adventure->GetStats().Get("gCoins"));
    // Abdicates only when the new angels at least double the bonus: from 3 it must reach 6. The
    // test for earned angels is needed as well, because with a bonus of 0 the doubling would hold
    // even when nothing is gained.
    if (earned <= 0.0 || GameUtils::GetAngelsBonus(held + earned) < 2.0 * GameUtils::GetAngelsBonus(held))
        return;
    Note(Milestone::Kind::Abdication,
         fmt::format("abdication {} for {} angels ({} coins earned)", _run, earned,
                     fmt::format("{:.3g}", _adventure->GetStats().Get("gCoins"))));
    // Taken before Abdicate. PlaySecond measures the second run against both figures.
    if (_run == 1) {
        _firstRunCoins = _adventure->GetStats().Get("gCoins");
        _firstAbdicationAt = _playSeconds;
    }
    // Emptied without removing the affects one by one, so EnterLocation does not ask the adventure
    // to remove them after the reset.
    _managerAffects.clear();
    _adventure->Abdicate();
    // Raised after the abdication is noted and before the location is entered, so a boss appearing
    // there is logged under the new run.
    ++_run;
    EnterLocation("neutral");
}

// Describes the current location in one line, with three significant digits: 1234567 shows as
// 1.23e+06. The levels follow in the order of the businesses, and a closed one shows 0.
std::string GreedyPlayer::Snapshot() {
    const std::string currency = _adventure->GetCurrentLocationCurrency();
    std::string levels;
    for (const auto& business : _adventure->GetBusinessesAtCurrentLocation())
        levels += fmt::format(" {}", business->GetLevel());
    return fmt::format("{} {:.3g}, coins earned {:.3g}, profit {:.3g}/s, taps {:.3g}, levels{}", currency,
                       _adventure->GetCurrency(currency), _adventure->GetStats().Get("gCoins"),
                       _adventure->GetProfitPerSecond(), _adventure->GetCurrentLocationClickReward(), levels);
}

// Counts what the adventure holds now, unlike _questsEver, which also keeps quests from earlier
// runs.
int GreedyPlayer::QuestsClaimed() const {
    int claimed = 0;
    for (const auto& row : data::quest::items)
        claimed += _adventure->IsQuestExists(row.id) ? 1 : 0;
    return claimed;
}

// Counts the spells unlocked at this moment, whereas _spellsEver remembers them across runs. Rows
// without a spell object are skipped.
int GreedyPlayer::SpellsUnlocked() {
    int unlocked = 0;
    for (const auto& row : data::spell::items)
        if (Spell* spell = _adventure->GetSpell(row.id))
            unlocked += spell->IsUnlocked() ? 1 : 0;
    return unlocked;
}

} // namespace balance
