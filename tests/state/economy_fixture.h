/*
 * Gives economy tests empty design tables, known settings and a fixed clock and random seed. The
 * Add functions each put one row into a global table, and EconomyTest clears those tables before
 * and after a test, so rows have to be added after SetUp has run. The tables, settings, clock,
 * random source and log hooks are shared by the whole program, so whatever a test leaves in them
 * would reach the next one.
 */
#pragma once

#include "core/clock.h"
#include "core/log.h"
#include "core/random.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Small design rows written in the test itself, so each rule is checked on numbers chosen for it.
namespace economy_fixture {

// The defaults give a row that names the goal business with the value *; a test passes both to
// name one target instead.
inline void AddAffectRow(const std::string& id, const std::string& type, const std::string& action,
                         const std::string& param, const std::string& stackAction = "",
                         const std::string& goal = "business", const std::string& value = "*") {
    data::affect row;
    row.id = id;
    row.type = type;
    row.action = action;
    row.param = param;
    row.stackAction = stackAction;
    row.goal = goal;
    row.value = value;
    data::affect::add(row);
}

// Price and production are texts, as in the design tables, so a test can also write them in the #
// form for large numbers.
inline void AddBusinessRow(const std::string& id, float pow, const std::string& basePrice = "10",
                           const std::string& baseProduction = "2", float unlockSec = 0.0f, int index = 0,
                           const std::string& alignment = "neutral") {
    data::business row;
    row.id = id;
    row.pow = pow;
    row.base_price = basePrice;
    row.base_production = baseProduction;
    row.unlock_time_sec = unlockSec;
    row.index = index;
    row.alignment = alignment;
    data::business::add(row);
}

// The three numbers have the same type, so a swapped pair still compiles; the order is ready,
// cooldown, duration.
inline void AddSkillRow(const std::string& id, int ready, int cooldown, int duration) {
    data::skill row;
    row.id = id;
    row.ready = ready;
    row.cooldown = cooldown;
    row.duration = duration;
    data::skill::add(row);
}

// The reset flag stands between two texts, so setting maxId means passing it too.
inline void AddStatRow(const std::string& id, const std::string& type, const std::string& goal = "",
                       const std::string& value = "", bool reset = false, const std::string& maxId = "") {
    data::stat row;
    row.id = id;
    row.type = type;
    row.goal = goal;
    row.value = value;
    row.reset = reset;
    row.max_id = maxId;
    data::stat::add(row);
}

inline void AddCurrencyRow(const std::string& id, const std::string& fraction) {
    data::currency row;
    row.id = id;
    row.fraction = fraction;
    data::currency::add(row);
}

/// Empties the tables these tests fill, sets the settings they read, and fixes clock and random source.
class EconomyTest : public ::testing::Test {
protected:
    // An override in a derived class has to call this one, or the test runs on leftover tables and
    // without the clock. TearDown does not put the settings back, so a setting that a test changes
    // belongs in this list.
    void SetUp() override {
        ClearTables();
        data::general::click::reward = 5;
        data::general::currency::chance = 0.0f;
        data::general::mana::max = 100;
        data::general::mana::regen = 2.0f;
        data::debug::mana::inf = false;
        data::general::bonus::timer_min = 20;
        data::general::bonus::timer_max = 30;
        data::general::ad::timer = 10;
        data::general::manager::skill_cost = 10;
        data::general::boss::skill_available_reduce = 0.5f;
        data::general::boss::diamond_chance = 0;
        data::general::royal::bonus = 1.5f;
        data::general::assistant::percentProfit = 0.1f;
        data::general::assistant::curencyChance = 0.0f;
        data::general::angels::bonus = 0.0f;
        data::debug::upgrades::free = false;
        // The pointer is also kept in the fixture, which lets a test move the time with Advance.
        clock = std::make_shared<core::ManualClock>(1'700'000'000'000);
        core::Clock::Install(clock);
        core::Random::Seed(7);
        // The hook keeps the address of this fixture, so it must be removed before the fixture is
        // destroyed. The text is copied because a string_view does not own its characters.
        logHook = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
            if (level >= core::LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    // The hook goes first, so nothing logged during the rest of the cleanup reaches the fixture.
    void TearDown() override {
        core::Log::RemoveHook(logHook);
        core::Clock::Install(nullptr);
        ClearTables();
    }
    // A table that a new helper fills must be added here, or its rows carry over into later tests.
    static void ClearTables() {
        data::affect::clear();
        data::business::clear();
        data::booster::clear();
        data::skill::clear();
        data::manager::clear();
        data::stat::clear();
        data::currency::clear();
        data::upgrade::clear();
    }
    // Matches part of a line, so a test can look for the fixed part of a message.
    bool Logged(std::string_view text) const {
        for (const auto& line : errors)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::shared_ptr<core::ManualClock> clock;
    // Holds messages of level Error and above only, in the order they were logged.
    std::vector<std::string> errors;
    int logHook = 0;
};

} // namespace economy_fixture
