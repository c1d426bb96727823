#pragma once

#include "tables/table_row.h"

#include <string>

// The design tables of content/data.xml. Each list gives a table's attributes in the order the loader reads
// them; every attribute must be present on every row, also where nothing reads it after loading.
namespace data {

/// One kind of modifier that upgrades, boosters, spells and manager skills apply by signature.
// clang-format off
#define DATA_AFFECT(F) \
    F(Text, goal) \
    F(Text, stackAction) \
    F(Text, param) \
    F(TextList, values) \
    F(Text, value) \
    F(Text, action) \
    F(Text, type) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, affect, DATA_AFFECT)

/// A location's alignment; kept for the document's sake.
// clang-format off
#define DATA_ALIGNMENT(F) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, alignment, DATA_ALIGNMENT)

/// A content bundle entry; the bundles use fixed names.
// clang-format off
#define DATA_ASSET(F) \
    F(Text, bundleid) \
    F(Text, scene) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, asset, DATA_ASSET)

/// A timed-bonus row; the bonus itself takes its numbers from the settings.
// clang-format off
#define DATA_BONUS(F) \
    F(Int, ad_x) \
    F(Text, script) \
    F(Float, amount) \
    F(Text, icon) \
    F(Text, chance) \
    F(Text, value) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, bonus, DATA_BONUS)

/// A booster type and the affect it applies while it runs.
// clang-format off
#define DATA_BOOSTER(F) \
    F(Text, affectName) \
    F(Text, id) \
    F(Text, icon)
// clang-format on
MARROWBY_TABLE(data, booster, DATA_BOOSTER)

/// A boss that can be spawned in a location, with its reward.
// clang-format off
#define DATA_BOSS(F) \
    F(Text, prefab) \
    F(Text, reward_amount) \
    F(Text, scale) \
    F(Text, business) \
    F(Text, script) \
    F(Int, reward_duration) \
    F(Text, location) \
    F(Text, currency) \
    F(Text, health) \
    F(Text, attraction) \
    F(Text, icon) \
    F(Text, reward_type) \
    F(Text, id) \
    F(Text, reward_value)
// clang-format on
MARROWBY_TABLE(data, boss, DATA_BOSS)

/// A business; document order is the order of the businesses in their city.
// clang-format off
#define DATA_BUSINESS(F) \
    F(Text, base_production) \
    F(Float, unlock_time_sec) \
    F(Text, customer_min) \
    F(Float, pow) \
    F(Text, customer_max) \
    F(Text, currency) \
    F(Text, attraction_value) \
    F(Bool, unlockbyalignment) \
    F(Text, id) \
    F(Text, alignment) \
    F(Int, index) \
    F(Bool, locked) \
    F(Int, floor) \
    F(Text, affect_profit) \
    F(Float, time) \
    F(Text, base_price)
// clang-format on
MARROWBY_TABLE(data, business, DATA_BUSINESS)

/// A business upgrade level row; kept for the document's sake.
// clang-format off
#define DATA_BUSINESS_UPGRADE(F) \
    F(Int, level_max) \
    F(Text, affect) \
    F(Text, base_cost) \
    F(Text, id) \
    F(Text, business)
// clang-format on
MARROWBY_TABLE(data, business_upgrade, DATA_BUSINESS_UPGRADE)

/// A currency; rows from the first one with a faction onwards are faction currencies.
// clang-format off
#define DATA_CURRENCY(F) \
    F(Text, id) \
    F(Text, fraction)
// clang-format on
MARROWBY_TABLE(data, currency, DATA_CURRENCY)

/// A kind of customer; the figures take their numbers from the settings.
// clang-format off
#define DATA_CUSTOMERS(F) \
    F(Text, spawn_chance_min) \
    F(Float, scale) \
    F(Float, x) \
    F(Text, spawn_chance_max) \
    F(Int, clicks) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, customers, DATA_CUSTOMERS)

/// One day's set of daily quests.
// clang-format off
#define DATA_DAILY_QUEST(F) \
    F(Text, reward_amount) \
    F(Int, thread) \
    F(Text, dynamic_goal1) \
    F(Text, dynamic_goal2) \
    F(Text, reward_type) \
    F(Text, id) \
    F(Text, icon) \
    F(Text, reward_value)
// clang-format on
MARROWBY_TABLE(data, daily_quest, DATA_DAILY_QUEST)

/// The reward of one day of the daily login bonus ("day" + number).
// clang-format off
#define DATA_DAILY_REWARD(F) \
    F(Text, amount) \
    F(Text, type) \
    F(Int, duration_sec) \
    F(Text, value) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, daily_reward, DATA_DAILY_REWARD)

/// A floor of a city; kept for the document's sake.
// clang-format off
#define DATA_FLOOR(F) \
    F(Int, index) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, floor, DATA_FLOOR)

/// A step of the game event, taken by index.
// clang-format off
#define DATA_GAMEEVENT(F) \
    F(Int, delayHours) \
    F(Text, id) \
    F(Text, script)
// clang-format on
MARROWBY_TABLE(data, gameevent, DATA_GAMEEVENT)

/// A location and its unlock price.
// clang-format off
#define DATA_LOCATION(F) \
    F(Text, currency) \
    F(Text, cost) \
    F(Text, type) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, location, DATA_LOCATION)

/// A manager figure of a business: business id + "1" or "2".
// clang-format off
#define DATA_MANAGER(F) \
    F(Text, affect) \
    F(Text, id) \
    F(Float, value)
// clang-format on
MARROWBY_TABLE(data, manager, DATA_MANAGER)

/// An instant offer that can be drawn for a set.
// clang-format off
#define DATA_OFFER(F) \
    F(Float, amount) \
    F(Int, cost) \
    F(Text, script_value) \
    F(Int, weight) \
    F(Text, script) \
    F(Int, duration) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, offer, DATA_OFFER)

/// A quest offered by a business's quest giver.
// clang-format off
#define DATA_QUEST(F) \
    F(Bool, reset) \
    F(Text, reward_amount) \
    F(Text, thread) \
    F(Text, business) \
    F(Text, goal2) \
    F(Text, location) \
    F(Text, req_quest) \
    F(Text, goal1) \
    F(Text, icon) \
    F(Text, reward_type) \
    F(Text, id) \
    F(Text, condition1) \
    F(Text, reward_value)
// clang-format on
MARROWBY_TABLE(data, quest, DATA_QUEST)

/// A sellout pack; kept for the document's sake.
// clang-format off
#define DATA_SELLOUT_PACK(F) \
    F(Int, duration) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, sellout_pack, DATA_SELLOUT_PACK)

/// A row of the shop window.
// clang-format off
#define DATA_SHOP(F) \
    F(Bool, isiap) \
    F(Int, diamond_cost) \
    F(Text, value) \
    F(Int, discount) \
    F(Double, amount) \
    F(Bool, inshop) \
    F(Text, duration) \
    F(Text, type) \
    F(Text, id) \
    F(Text, icon)
// clang-format on
MARROWBY_TABLE(data, shop, DATA_SHOP)

/// A manager skill that every manager draws from.
// clang-format off
#define DATA_SKILL(F) \
    F(Int, duration) \
    F(Int, cooldown) \
    F(Int, ready) \
    F(Text, affect) \
    F(Text, id) \
    F(Float, value)
// clang-format on
MARROWBY_TABLE(data, skill, DATA_SKILL)

/// A spell paid with mana.
// clang-format off
#define DATA_SPELL(F) \
    F(Text, fraction) \
    F(Text, affects) \
    F(Int, mana) \
    F(Int, cooldown) \
    F(Text, value2) \
    F(Text, value1) \
    F(Int, duration) \
    F(Text, id) \
    F(Text, condition)
// clang-format on
MARROWBY_TABLE(data, spell, DATA_SPELL)

/// A statistics counter.
// clang-format off
#define DATA_STAT(F) \
    F(Bool, reset) \
    F(Text, goal) \
    F(Bool, show) \
    F(Text, type) \
    F(Text, value) \
    F(Int, ivalue) \
    F(Text, max_id) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, stat, DATA_STAT)

/// A list of statistics thresholds; kept for the document's sake, its values must still be integers.
// clang-format off
#define DATA_STAT_STATISTICS(F) \
    F(IntList, values) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, stat_statistics, DATA_STAT_STATISTICS)

/// An analytics event id, or a threshold of a counter event.
// clang-format off
#define DATA_STATISTICS_EVENTS(F) \
    F(Bool, skip) \
    F(Text, adjust_token) \
    F(Bool, accum) \
    F(Text, id)
// clang-format on
MARROWBY_TABLE(data, statistics_events, DATA_STATISTICS_EVENTS)

/// A trophy; the rows of one thread follow one another.
// clang-format off
#define DATA_TROPHY(F) \
    F(Text, thread) \
    F(Text, id) \
    F(Bool, secret) \
    F(Text, location) \
    F(Text, req_trophy) \
    F(Text, condition2) \
    F(Text, condition1) \
    F(Text, icon)
// clang-format on
MARROWBY_TABLE(data, trophy, DATA_TROPHY)

/// A step of the first-run tutorial.
// clang-format off
#define DATA_TUTORIAL(F) \
    F(Int, for_tab) \
    F(Int, chain) \
    F(Bool, loc_swipe) \
    F(Bool, loc_upgraes) \
    F(Float, vignette_alpha) \
    F(Bool, loc_navigation) \
    F(Float, popup_y) \
    F(Text, id) \
    F(Bool, necessary) \
    F(Text, goal) \
    F(Int, thread) \
    F(Int, invert) \
    F(Text, for_window) \
    F(Text, show_arrow) \
    F(Float, delay) \
    F(Text, for_business) \
    F(Text, start_business) \
    F(Bool, loc_buy) \
    F(Text, action) \
    F(TextList, play_animation) \
    F(Float, arrow_from_y) \
    F(Float, arrow_from_x)
// clang-format on
MARROWBY_TABLE(data, tutorial, DATA_TUTORIAL)

/// An upgrade; upgrades form threads and stages within a thread.
// clang-format off
#define DATA_UPGRADE(F) \
    F(Text, comment) \
    F(Text, product) \
    F(Text, business) \
    F(TextList, cost) \
    F(Int, req_level) \
    F(Text, id) \
    F(Text, req_trophy) \
    F(Text, group) \
    F(Text, thread) \
    F(Text, script) \
    F(TextList, affects) \
    F(Text, window) \
    F(Text, location) \
    F(Text, req_upgrade) \
    F(Text, icon_ns) \
    F(Text, progress) \
    F(Text, icon) \
    F(Text, condition1) \
    F(Text, req_param)
// clang-format on
MARROWBY_TABLE(data, upgrade, DATA_UPGRADE)

// Every table and settings section in the order the loader reads them.
// clang-format off
#define DATA_DOCUMENT(TABLE, SETTINGS) \
    TABLE(affect) \
    TABLE(alignment) \
    TABLE(asset) \
    TABLE(bonus) \
    TABLE(booster) \
    TABLE(boss) \
    TABLE(business) \
    TABLE(business_upgrade) \
    TABLE(currency) \
    TABLE(customers) \
    TABLE(daily_quest) \
    TABLE(daily_reward) \
    SETTINGS(debug) \
    TABLE(floor) \
    TABLE(gameevent) \
    SETTINGS(general) \
    TABLE(location) \
    TABLE(manager) \
    TABLE(offer) \
    TABLE(quest) \
    TABLE(sellout_pack) \
    TABLE(shop) \
    TABLE(skill) \
    TABLE(spell) \
    TABLE(stat) \
    TABLE(stat_statistics) \
    TABLE(statistics_events) \
    TABLE(trophy) \
    TABLE(tutorial) \
    TABLE(upgrade)
// clang-format on

/// Reads content/data.xml from `folder` into every table and settings group. Raises tables::LoadError
/// naming the file, table, row and attribute when the document is broken; the tables read before the
/// failure keep their rows.
void init(const std::string& folder);
/// The same from a text; `fileName` only names the document in errors. Tests load fixtures with it.
void init_from_text(std::string_view xml, std::string_view fileName = "data.xml");
/// Empties every table; the settings keep their values.
void free();

} // namespace data

/// The requirement chains of the design tables and the coins statistic's id.
struct Common {
    /// Turns "prev" and bare ids of upgrade, trophy and quest requirements into "have" conditions and fills
    /// empty upgrade and trophy threads from the row before. Run once after data::init.
    static void PostInitData();

    /// The statistic of coins earned in the current playthrough.
    inline static const std::string gCoins = "gCoins";
};
