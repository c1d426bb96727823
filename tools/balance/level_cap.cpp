/*
 * Works out the largest amounts the economy can reach and returns them as a list of labelled
 * values. One Adventure is carried through a fixed sequence: prices are read while nothing is
 * applied, then the locations are unlocked, the businesses levelled and the affects put on, then
 * the angels added, and last the profits read. Each step changes that shared playthrough and none
 * is undone, so the order decides what every later figure contains. The helpers append to the same
 * vector, which keeps the amounts in the order they were measured.
 */
#include "level_cap.h"

#include "core/numeric.h"

#include "state/adventure.h"
#include "state/business.h"
#include "state/click.h"
#include "state/delta_time.h"
#include "state/location.h"
#include "state/mana.h"
#include "state/spell.h"
#include "state/upgrade.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace balance {
namespace {

// The 64-bit seven keeps the whole product in 64 bits: 7 * 24 * 3600 = 604800 seconds.
constexpr int64_t kWeekSeconds = int64_t{7} * 24 * 3600;
// A critical tap pays three times.
constexpr double kCritical = 3.0;
// Mana enough to cast every spell of the design at once.
constexpr float kManaForEverySpell = 1e6f;

// Prices a separate Business for each row, so the levels added here do not go to the playthrough's
// own businesses. It has to run before ApplyEverything, or the prices would no longer be free of
// affects.
void PricesWithoutAffects(Adventure& game, std::vector<CapAmount>& out) {
    for (const auto& row : data::business::items) {
        Business business(&game);
        business.Init(row.id);
        // Asked before AddLevel, so this is the whole climb in one purchase; the second price is
        // that of one more level once the climb is done.
        out.push_back({row.id + " price of all levels", business.CalcPrice(Business::max_level)});
        business.AddLevel(Business::max_level);
        out.push_back({row.id + " price of a level at the cap", business.CalcPrice(1)});
    }
}

void ApplyEverything(Adventure& game) {
    // The affects go on directly, with no purchase, so neither money nor an upgrade's conditions
    // hold this up. A row for which Create gives nothing is skipped.
    for (const auto& row : data::upgrade::items)
        if (const auto upgrade = Upgrade::Create(game, row.id))
            for (const auto& signature : upgrade->GetAffects())
                game.ChangeAffect(signature, "", false, true);
    // The duration is text in this table, so it is parsed to a double and then clamped into the
    // 64-bit range, as a plain cast of an oversized double would be undefined.
    for (const auto& row : data::shop::items)
        if (row.type == "booster")
            game.ProcessReward(row.id, row.type, row.value, row.amount,
                               core::SaturatingCast<int64_t>(GameUtils::str2double(row.duration)));
    for (const auto& row : data::boss::items)
        if (row.reward_type == "booster")
            game.ProcessReward(row.id, row.reward_type, row.reward_value,
                               GameUtils::str2double(row.reward_amount), row.reward_duration);
    for (const auto& row : data::daily_reward::items)
        if (row.type == "booster")
            game.ProcessReward(row.id, row.type, row.value, GameUtils::str2double(row.amount),
                               row.duration_sec);
    const data::skill* profitup = data::skill::get("profitup", false);
    for (const auto& row : data::manager::items) {
        const data::business* shop = nullptr;
        // A manager belongs to the shop whose id is its own less the last character: "cafe1" would
        // match "cafe", but "cafe12" would not. Only one id can fit, so the loop needs no break.
        for (const auto& business : data::business::items)
            if (row.id.size() == business.id.size() + 1 && row.id.rfind(business.id, 0) == 0)
                shop = &business;
        if (shop && profitup)
            game.ApplyAffect(fmt::format("{}:{}", shop->affect_profit, profitup->value), row.id);
    }
    // The mana comes before the casts, which draw on it.
    game.GetMana().Add(kManaForEverySpell, false);
    for (const auto& row : data::spell::items)
        if (Spell* spell = game.GetSpell(row.id))
            game.Activate(*spell);
}

double ProfitPerSecondEverywhere(Adventure& game) {
    double sum = 0.0;
    for (const auto& row : data::location::items)
        sum += game.CalculateProfitForLocation(row.id);
    return sum;
}

void ProfitsAtTheCap(Adventure& game, std::vector<CapAmount>& out) {
    const int64_t away = game.GetDeltaTime().GetMaxAwaySec();
    // Seconds of profit paid by the most generous cash reward, taken over shop and quests
    // together; it stays 0 if neither table has one.
    int64_t longestCash = 0;
    for (const auto& row : data::shop::items)
        if (row.type == "cash")
            longestCash =
                std::max(longestCash, core::SaturatingCast<int64_t>(GameUtils::str2double(row.duration)));
    for (const auto& row : data::quest::items)
        if (row.reward_type == "cash")
            longestCash = std::max(longestCash,
                                   core::SaturatingCast<int64_t>(GameUtils::str2double(row.reward_amount)));
    // Calculate takes milliseconds, so a clickCost of 5 would become 5000 for a customer and 10000
    // for a boss.
    const int64_t tapMs = int64_t{data::general::customer::clickCost} * 1000;

    for (const auto& location : data::location::items) {
        // The business list below follows the current location, so each location must be entered
        // before its shops are read.
        game.SetCurrentLocation(location.id);
        game.OnLoadLocation();
        for (const auto& business : game.GetBusinessesAtCurrentLocation()) {
            const std::string& id = business->GetID();
            out.push_back({id + " profit of a cycle", business->Calculate(1000)});
            out.push_back({id + " critical customer tap", kCritical * business->Calculate(tapMs)});
            out.push_back({id + " critical boss tap", kCritical * business->Calculate(2 * tapMs)});
        }
        const double perSecond = game.CalculateProfitForLocation(location.id);
        out.push_back({location.id + " profit per second", perSecond});
        // The welcome-back window pays the away time and as much again of bonus time.
        out.push_back({location.id + " offline profit", perSecond * static_cast<double>(2 * away)});
        out.push_back({location.id + " largest cash reward", perSecond * static_cast<double>(longestCash)});
        const double tap = game.GetClick().GetLocationReward(location.id);
        out.push_back({location.id + " tap", tap});
        out.push_back({location.id + " gift", tap * data::general::gift::reward_mul * 15.0});
    }
    // Higher than the week that earned the angels when their bonus raises profit, because it is
    // measured after they were added.
    out.push_back({"coins of a week at the cap", ProfitPerSecondEverywhere(game) * kWeekSeconds});
    out.push_back({"mana maximum", game.GetMana().CalcMax()});
    out.push_back({"mana regeneration", game.GetMana().CalcRegen()});
    for (const auto& row : data::boss::items)
        out.push_back({row.id + " health", Boss(&row).GetHealthMax()});
}

} // namespace

// The data folder is set before the Adventure is built and loaded, so that the playthrough uses
// it.
std::vector<CapAmount> AmountsAtTheCap(const std::string& folder, double angelsHeld) {
    Adventure::SetDataFolder(folder);
    Adventure game;
    game.LoadOrNewGame();
    std::vector<CapAmount> out;
    PricesWithoutAffects(game, out);

    for (const auto& row : data::location::items)
        game.UnlockLocation(row.id);
    game.SetCurrentLocation("neutral");
    game.OnLoadLocation();
    for (const auto& row : data::business::items)
        game.GetBusiness(row.id)->AddLevel(Business::max_level);
    ApplyEverything(game);

    // The week is measured with all affects on but before the new angels are added, so their own
    // bonus does not feed back into their number. At 2 coins a second it would be 1209600 coins.
    const double weekCoins = ProfitPerSecondEverywhere(game) * kWeekSeconds;
    const double angels = angelsHeld + Adventure::CalculateAngelsCount(weekCoins);
    game.AddCurrency(angels, "angels");
    out.push_back({"angels", angels});
    out.push_back({"angels' profit multiplier", GameUtils::GetAngelsBonus(angels)});
    ProfitsAtTheCap(game, out);
    return out;
}

} // namespace balance
