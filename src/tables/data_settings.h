#pragma once

#include "tables/table_row.h"

// The settings groups of the "debug" and "general" sections of content/data.xml. A setting's key is the
// group name, "." and the field name ("mana.regen"); the lists give the order the loader reads them in.
// Numeric settings are 0 until loaded, and a missing row stops the load.
#define MARROWBY_SETTING_FIELD(type, name) inline static ::tables::type name{};
#define MARROWBY_SETTING_VISIT(type, name) visit(#name, name);

#define MARROWBY_SETTINGS_GROUP(group, FIELDS)                                                               \
    struct group {                                                                                           \
        static constexpr std::string_view kGroup = #group;                                                   \
        FIELDS(MARROWBY_SETTING_FIELD)                                                                       \
        template <typename Visitor>                                                                          \
        static void VisitFields(Visitor&& visit) {                                                           \
            FIELDS(MARROWBY_SETTING_VISIT)                                                                   \
        }                                                                                                    \
    };

namespace data::debug {

/// Developer switches of mana.
// clang-format off
#define DEBUG_MANA(F) \
    F(Bool, inf)
// clang-format on
MARROWBY_SETTINGS_GROUP(mana, DEBUG_MANA)

/// Developer switches of upgrades.
// clang-format off
#define DEBUG_UPGRADES(F) \
    F(Bool, unlock) \
    F(Bool, free)
// clang-format on
MARROWBY_SETTINGS_GROUP(upgrades, DEBUG_UPGRADES)

// clang-format off
#define DEBUG_GROUPS(G) \
    G(mana) \
    G(upgrades)
// clang-format on

} // namespace data::debug

namespace data::general {

/// Customers and the tap on a customer.
// clang-format off
#define GENERAL_CUSTOMER(F) \
    F(Int, max) \
    F(Int, spawnDelay) \
    F(Int, clickCost) \
    F(Int, defaultThinkTimeSec)
// clang-format on
MARROWBY_SETTINGS_GROUP(customer, GENERAL_CUSTOMER)

/// Timing and size of the sets of instant offers.
// clang-format off
#define GENERAL_INSTANT_OFFER(F) \
    F(Int, first_delay) \
    F(Int, duration) \
    F(Int, delay) \
    F(Int, count) \
    F(Int, extra)
// clang-format on
MARROWBY_SETTINGS_GROUP(instant_offer, GENERAL_INSTANT_OFFER)

/// The no-energy window's gifts and prices.
// clang-format off
#define GENERAL_NOENERGY(F) \
    F(IntList, ad_amount) \
    F(Int, ad_delay) \
    F(Int, energy_minimum) \
    F(Int, full_cost)
// clang-format on
MARROWBY_SETTINGS_GROUP(noenergy, GENERAL_NOENERGY)

/// Rewarded-video bonuses.
// clang-format off
#define GENERAL_AD(F) \
    F(Int, timer) \
    F(Int, bonus) \
    F(Int, mana) \
    F(Int, mana_chance)
// clang-format on
MARROWBY_SETTINGS_GROUP(ad, GENERAL_AD)

/// The price of hurrying a business activation.
// clang-format off
#define GENERAL_BUSINESS(F) \
    F(Int, hurry_cost_min) \
    F(Int, hurry_cost_del)
// clang-format on
MARROWBY_SETTINGS_GROUP(business, GENERAL_BUSINESS)

/// Faction-currency drops on a tap.
// clang-format off
#define GENERAL_CURRENCY(F) \
    F(Float, chance)
// clang-format on
MARROWBY_SETTINGS_GROUP(currency, GENERAL_CURRENCY)

/// The periodic timed bonus.
// clang-format off
#define GENERAL_BONUS(F) \
    F(Int, timer_min) \
    F(Int, timer_max) \
    F(Int, reward_min) \
    F(Int, reward_max) \
    F(Int, duration)
// clang-format on
MARROWBY_SETTINGS_GROUP(bonus, GENERAL_BONUS)

/// The assistant's share and faction-currency chance.
// clang-format off
#define GENERAL_ASSISTANT(F) \
    F(Int, perBusiness) \
    F(Float, curencyChance) \
    F(Float, percentProfit)
// clang-format on
MARROWBY_SETTINGS_GROUP(assistant, GENERAL_ASSISTANT)

/// The royal exchange's base multiplier.
// clang-format off
#define GENERAL_ROYAL(F) \
    F(Float, bonus)
// clang-format on
MARROWBY_SETTINGS_GROUP(royal, GENERAL_ROYAL)

/// Gifts in the city.
// clang-format off
#define GENERAL_GIFT(F) \
    F(Int, diamonds) \
    F(Int, delay) \
    F(Int, click_delay) \
    F(Int, duration) \
    F(Float, reward_mul)
// clang-format on
MARROWBY_SETTINGS_GROUP(gift, GENERAL_GIFT)

/// Daily quests.
// clang-format off
#define GENERAL_DAILY(F) \
    F(Int, quest_reward) \
    F(Int, reward) \
    F(Int, quest_duration)
// clang-format on
MARROWBY_SETTINGS_GROUP(daily, GENERAL_DAILY)

/// The boss's fight and shopping.
// clang-format off
#define GENERAL_BOSS(F) \
    F(Int, shoping_time) \
    F(Int, diamond_chance) \
    F(Float, skill_available_reduce) \
    F(TextList, businesses) \
    F(Float, hp_restore) \
    F(Float, shoping_chance)
// clang-format on
MARROWBY_SETTINGS_GROUP(boss, GENERAL_BOSS)

/// When the rate-us window is due.
// clang-format off
#define GENERAL_RATEUS(F) \
    F(Int, init_delay) \
    F(Int, late_delay) \
    F(Int, rate_delay)
// clang-format on
MARROWBY_SETTINGS_GROUP(rateus, GENERAL_RATEUS)

/// The mana pool's base values.
// clang-format off
#define GENERAL_MANA(F) \
    F(Float, regen) \
    F(Int, max)
// clang-format on
MARROWBY_SETTINGS_GROUP(mana, GENERAL_MANA)

/// Manager skills.
// clang-format off
#define GENERAL_MANAGER(F) \
    F(Int, skill_cost)
// clang-format on
MARROWBY_SETTINGS_GROUP(manager, GENERAL_MANAGER)

/// Offline time.
// clang-format off
#define GENERAL_TIME(F) \
    F(Int, offlineDelay) \
    F(Int, awayMin)
// clang-format on
MARROWBY_SETTINGS_GROUP(time, GENERAL_TIME)

/// Local reminders.
// clang-format off
#define GENERAL_PUSH(F) \
    F(Int, tutorial) \
    F(Int, daily_hour)
// clang-format on
MARROWBY_SETTINGS_GROUP(push, GENERAL_PUSH)

/// The welcome-back window's multipliers.
// clang-format off
#define GENERAL_OFFLINE(F) \
    F(Int, ad_x) \
    F(Int, x_cost) \
    F(Int, x)
// clang-format on
MARROWBY_SETTINGS_GROUP(offline, GENERAL_OFFLINE)

/// Switches of the city.
// clang-format off
#define GENERAL_CONFIG(F) \
    F(Bool, shop_lock)
// clang-format on
MARROWBY_SETTINGS_GROUP(config, GENERAL_CONFIG)

/// Abdication and the angels' bonus.
// clang-format off
#define GENERAL_ANGELS(F) \
    F(Text, cost) \
    F(Float, bonus)
// clang-format on
MARROWBY_SETTINGS_GROUP(angels, GENERAL_ANGELS)

/// The tap on the city.
// clang-format off
#define GENERAL_CLICK(F) \
    F(Int, reward) \
    F(Int, delay)
// clang-format on
MARROWBY_SETTINGS_GROUP(click, GENERAL_CLICK)

// clang-format off
#define GENERAL_GROUPS(G) \
    G(customer) \
    G(instant_offer) \
    G(noenergy) \
    G(ad) \
    G(business) \
    G(currency) \
    G(bonus) \
    G(assistant) \
    G(royal) \
    G(gift) \
    G(daily) \
    G(boss) \
    G(rateus) \
    G(mana) \
    G(manager) \
    G(time) \
    G(push) \
    G(offline) \
    G(config) \
    G(angels) \
    G(click)
// clang-format on

} // namespace data::general
