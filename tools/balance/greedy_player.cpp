#include "greedy_player.h"

#include "state/adventure.h"
#include "state/business.h"
#include "state/click.h"
#include "state/cost.h"
#include "state/delta_time.h"
#include "state/location.h"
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

double PriceIn(const Cost& cost, const std::string& currency) {
    double sum = 0.0;
    for (const auto& pair : cost.GetCurrencies())
        if (pair.id == currency)
            sum += pair.value;
    return sum;
}

const data::boss* BossRow(const std::string& id) { return data::boss::get(id, false); }

} // namespace

GreedyPlayer::GreedyPlayer(std::shared_ptr<core::ManualClock> clock, std::string dataFolder)
    : _clock(std::move(clock)) {
    Adventure::SetDataFolder(dataFolder);
    _adventure = std::make_unique<Adventure>();
    Adventure* game = _adventure.get();
    Click::OnClickCurrencyGeneratedEvent.Connect(
        _listening, [game](Cost::Currency reward, bool) { game->AddCurrency(reward.value, reward.id); });
    game->OnUpgradedAddedEvent.Connect(_listening, [this](Upgrade& u) { _upgradesEver.insert(u.GetID()); });
    game->OnTrophyAddedEvent.Connect(_listening, [this](Trophy& t) { _trophiesEver.insert(t.GetID()); });
    game->LoadOrNewGame();
    EnterLocation("neutral");
}

GreedyPlayer::~GreedyPlayer() = default;

void GreedyPlayer::EnterLocation(const std::string& location) {
    _adventure->SetCurrentLocation(location);
    _adventure->OnLoadLocation();
    _adventure->Update();
    TrySpawnBoss();
}

void GreedyPlayer::Note(Milestone::Kind kind, std::string what) {
    _timeline.push_back({kind, std::move(what), _playSeconds, _clock->NowMs() / 1000, _run});
}

void GreedyPlayer::Away(int64_t seconds) { _clock->Advance(seconds * 1000); }

void GreedyPlayer::PlaySecond() {
    _clock->Advance(1000);
    _playSeconds += 1.0;
    for (int tap = 0; tap < kTapsPerSecond; ++tap)
        Tap();
    _adventure->Update();
    _adventure->GetStats().Update();
    TakeOfflineProfit();
    OpenActivatedBusinesses();
    ClaimQuests();
    UnlockLocations();
    if (!SavingForALocation())
        for (int bought = 0; bought < kMaxPurchasesPerSecond && BuyCheapest(); ++bought)
            _purchases.push_back(_playSeconds);
    if (_run == 2 && _secondRunCatchUp == 0.0 && _adventure->GetStats().Get("gCoins") >= _firstRunCoins)
        _secondRunCatchUp = _playSeconds - _firstAbdicationAt;
    MaybeAbdicate();
}

void GreedyPlayer::Tap() {
    const auto boss = _adventure->GetCurrentBoss();
    if (boss && boss->GetHealth() > 0.0f) {
        HitBoss();
        return;
    }
    _adventure->Collect("click", "", 1);
    _adventure->DoClick(_adventure->GetCurrentLocation(), true);
}

// A tap on the boss pays the business it shops in for twice the customer tap time, and hurts it as much.
void GreedyPlayer::HitBoss() {
    const auto boss = _adventure->GetCurrentBoss();
    const data::boss* row = BossRow(boss->GetId());
    Business* business = row ? _adventure->GetBusiness(row->business) : nullptr;
    if (!business) {
        _adventure->KillBoss();
        return;
    }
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
    Note(Milestone::Kind::Boss, boss->GetId() + " defeated");
    _adventure->KillBoss();
    _adventure->Save();
    TrySpawnBoss();
}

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
    if (!_adventure->GetDeltaTime().HasOfflineTime() || _adventure->OfflineProfit <= 1.0)
        return;
    const double sum = _adventure->TakeOfflineProfit();
    _adventure->AddCurrency(sum, _adventure->GetCurrentLocationCurrency());
}

void GreedyPlayer::OpenActivatedBusinesses() {
    for (const auto& business : _adventure->GetBusinessesAtCurrentLocation())
        if (business->GetLevel() == 0 && business->IsActivated())
            OpenBusiness(*business);
}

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
        if (!row || !_adventure->AddQuest(quest))
            continue;
        const double amount = GameUtils::str2double(row->reward_amount);
        _adventure->ProcessReward(row->id, row->reward_type, row->reward_value, amount,
                                  static_cast<int64_t>(amount));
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
        if (business->GetLevel() == 0 && business != _adventure->GetkNextUnlocBusiness())
            continue;
        const double price = business->CalcPrice(1);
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
        const double price = PriceIn(offered->GetCost(), currency);
        if (price < best) {
            best = price;
            upgrade = offered;
            level = nullptr;
        }
    }

    if (upgrade)
        return _adventure->BuyUpgrade(upgrade);
    if (!level)
        return false;
    _adventure->RemoveCurrency(best, currency);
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
    return !id.empty() && amount > 0.0 &&
           amount <= _adventure->GetProfitPerSecond() * kSaveForLocationSeconds;
}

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
    if (earned <= 0.0 || GameUtils::GetAngelsBonus(held + earned) < 2.0 * GameUtils::GetAngelsBonus(held))
        return;
    Note(Milestone::Kind::Abdication,
         fmt::format("abdication {} for {} angels ({} coins earned)", _run, earned,
                     fmt::format("{:.3g}", _adventure->GetStats().Get("gCoins"))));
    if (_run == 1) {
        _firstRunCoins = _adventure->GetStats().Get("gCoins");
        _firstAbdicationAt = _playSeconds;
    }
    _adventure->Abdicate();
    ++_run;
    EnterLocation("neutral");
}

std::string GreedyPlayer::Snapshot() {
    const std::string currency = _adventure->GetCurrentLocationCurrency();
    std::string levels;
    for (const auto& business : _adventure->GetBusinessesAtCurrentLocation())
        levels += fmt::format(" {}", business->GetLevel());
    return fmt::format("{} {:.3g}, coins earned {:.3g}, profit {:.3g}/s, taps {:.3g}, levels{}", currency,
                       _adventure->GetCurrency(currency), _adventure->GetStats().Get("gCoins"),
                       _adventure->GetProfitPerSecond(), _adventure->GetCurrentLocationClickReward(), levels);
}

int GreedyPlayer::QuestsClaimed() const {
    int claimed = 0;
    for (const auto& row : data::quest::items)
        claimed += _adventure->IsQuestExists(row.id) ? 1 : 0;
    return claimed;
}

int GreedyPlayer::SpellsUnlocked() {
    int unlocked = 0;
    for (const auto& row : data::spell::items)
        if (Spell* spell = _adventure->GetSpell(row.id))
            unlocked += spell->IsUnlocked() ? 1 : 0;
    return unlocked;
}

} // namespace balance
