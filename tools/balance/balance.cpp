// Plays the shipped design on the real rules with a greedy player and checks the balance targets.

#include "greedy_player.h"
#include "level_cap.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/numeric.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/statistics.h"
#include "state/upgrade.h"
#include "tables/data_tables.h"
#include "tables/tables.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>

namespace {

// Tuesday 14 November 2023, 22:13 UTC: any fixed moment serves, so that every run repeats exactly.
constexpr int64_t kStartMs = 1700000000000;
constexpr double kMinute = 60.0;
constexpr double kHour = 3600.0;

// The defaults hold for each option not given on the command line. hours belongs to the continuous
// pattern, days and visitMinutes to the visits pattern, and the two reach fields to the reach
// pattern, which shares visitsPerDay with the visits. A traceMinutes of 0 turns the trace off.
struct Options {
    std::string content = MARROWBY_DEFAULT_CONTENT_DIR;
    std::string pattern = "all";
    double hours = 6.0;
    int days = 7;
    int visitsPerDay = 4;
    int visitMinutes = 10;
    bool quiet = false;
    int traceMinutes = 0;
    int reachDays = 14;
    int reachVisitMinutes = 30;
    bool everyHabit = false;
    std::vector<std::string> habits;
};

// Drops the fraction of a second and lets the hours run past 24: 3725.9 becomes 1:02:05 and 90000
// becomes 25:00:00. The saturating cast keeps a value beyond the integer range from being
// undefined behaviour.
std::string PlayTime(double seconds) {
    const auto whole = core::SaturatingCast<int64_t>(seconds);
    return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

// The switch has no default, so a compiler with switch warnings can point out a kind that was
// added without a name. The return after it serves values outside the enum.
std::string KindName(balance::Milestone::Kind kind) {
    switch (kind) {
    case balance::Milestone::Kind::Business:
        return "business";
    case balance::Milestone::Kind::Boss:
        return "boss";
    case balance::Milestone::Kind::Location:
        return "location";
    case balance::Milestone::Kind::Abdication:
        return "abdicate";
    }
    return "";
}

/// The checks of one play pattern, printed as PASS or FAIL lines.
class Verdicts {
public:
    // Prints at once, so the report follows the order of the calls, and counts failures for the
    // exit status of the program.
    void Check(bool holds, const std::string& target, const std::string& measured) {
        fmt::print("{} {} ({})\n", holds ? "PASS" : "FAIL", target, measured);
        failed_ += holds ? 0 : 1;
    }
    int Failed() const { return failed_; }

private:
    int failed_ = 0;
};

// Matches the kind and the start of the name. The conditions run left to right, so occurrence
// counts down on a match alone: with abdications at 4000 s and 9000 s, occurrence 2 gives 9000.
// Fewer matches give nullopt, which the callers print as "never".
std::optional<double> FirstAt(const std::vector<balance::Milestone>& timeline, balance::Milestone::Kind kind,
                              const std::string& prefix, int occurrence = 1) {
    for (const auto& m : timeline)
        if (m.kind == kind && m.what.rfind(prefix, 0) == 0 && --occurrence == 0)
            return m.playSeconds;
    return std::nullopt;
}

// Days count from the start of the simulated run, not from midnight: an event 90000 s after the
// start shows as day 2, 01:00. Clock time includes the hours away, while the play column counts
// time spent playing.
void PrintTimeline(const balance::GreedyPlayer& player, bool withDays) {
    for (const auto& m : player.Timeline()) {
        const std::string day =
            withDays ? fmt::format("day {} {:02}:{:02}  ", (m.clockSeconds - kStartMs / 1000) / 86400 + 1,
                                   (m.clockSeconds - kStartMs / 1000) % 86400 / 3600,
                                   (m.clockSeconds - kStartMs / 1000) % 3600 / 60)
                     : "";
        fmt::print("  {}play {:>8}  run {}  {:<9} {}\n", day, PlayTime(m.playSeconds), m.run,
                   KindName(m.kind), m.what);
    }
}

// Expects the times in ascending order, since the loop stops at the first one past the window. The
// wait before the first purchase and the wait from the last one to the end of the window count
// too: purchases at 10, 50 and 130 in a window of 100 leave gaps of 10, 40 and 50, so the result
// is 50. With no purchases it is the whole window.
double LongestGapInFirst(const std::vector<double>& purchases, double window) {
    double last = 0.0;
    double longest = 0.0;
    for (double at : purchases) {
        if (at > window)
            break;
        longest = std::max(longest, at - last);
        last = at;
    }
    return std::max(longest, window - last);
}

void CheckContinuous(const balance::GreedyPlayer& player, Verdicts& verdicts) {
    using Kind = balance::Milestone::Kind;
    const auto& timeline = player.Timeline();
    const double gap = LongestGapInFirst(player.Purchases(), 20 * kMinute);
    verdicts.Check(gap <= 60.0, "in the first 20 minutes never more than 60 s with nothing to buy",
                   fmt::format("longest gap {:.0f} s", gap));

    const auto first = FirstAt(timeline, Kind::Abdication, "abdication", 1);
    const auto second = FirstAt(timeline, Kind::Abdication, "abdication", 2);
    verdicts.Check(first && *first >= 60 * kMinute && *first <= 120 * kMinute,
                   "first doubling abdication after 60 to 120 minutes of play",
                   first ? "at " + PlayTime(*first) : "never");
    // A catch-up time of zero or less counts as never reached. The target is relative: with a
    // first abdication at 1:30:00 the second run has to catch up in less than 45:00. Testing first
    // before reading it keeps an empty optional from being dereferenced.
    const double catchUp = player.SecondRunCatchUp();
    verdicts.Check(first && catchUp > 0.0 && catchUp < *first / 2.0,
                   "the second run earns the first run's coins in under half the time",
                   first && catchUp > 0.0 ? fmt::format("{} against {}", PlayTime(catchUp), PlayTime(*first))
                                          : "never");
    if (first && second)
        fmt::print("     the second abdication comes {} after the first\n", PlayTime(*second - *first));

    const auto trader = FirstAt(timeline, Kind::Location, "trader");
    verdicts.Check(trader && *trader >= 2 * kHour && *trader <= 4 * kHour,
                   "\"trader\" opens after 2 to 4 hours of play",
                   trader ? "at " + PlayTime(*trader) : "never");
}

// The upgrades a player can hold: each one of no group, and one of each exclusive group.
int UpgradesToReach() {
    // insert reports true for the first row of a group and false for the rest, so rows with the
    // groups none, a, a and b count as 3.
    std::set<std::string> groups;
    int upgrades = 0;
    for (const auto& row : data::upgrade::items)
        if (row.group.empty() || groups.insert(row.group).second)
            ++upgrades;
    return upgrades;
}

// Gives an empty string for an empty list, which the caller uses to leave that kind out; two ids
// give, for example, "2 spells: a b".
std::string Missing(const std::string& kind, const std::vector<std::string>& ids) {
    if (ids.empty())
        return "";
    std::string list;
    for (const auto& id : ids)
        list += (list.empty() ? "" : " ") + id;
    return fmt::format("{} {}: {}", ids.size(), kind, list);
}

// What a long run of a player with every habit never reached, by name.
void CheckReach(balance::GreedyPlayer& player, Verdicts& verdicts) {
    // The player's sets cover the whole run across restarts, and the game holds what exists at its
    // end. Upgrades and quests count as reached if either of the two knows them.
    Adventure& game = player.Game();
    std::vector<std::string> businesses;
    for (const auto& row : data::business::items)
        if (!player.BusinessesEverOpened().count(row.id))
            businesses.push_back(row.id);

    // The groups have to be complete before the rows are judged in the next loop. If the second
    // row of a group was taken and the first was not, a single pass would already have reported
    // the group as missing when it came to the first.
    std::set<std::string> groupsTaken;
    for (const auto& row : data::upgrade::items)
        if (!row.group.empty() && (player.UpgradesEver().count(row.id) || game.IsUpgradeExists(row.id)))
            groupsTaken.insert(row.group);
    std::vector<std::string> upgrades;
    // Holds the groups already reported, so a group none of whose rows was taken appears once in
    // the list and not once for each row.
    std::set<std::string> groupsMissing;
    for (const auto& row : data::upgrade::items) {
        if (player.UpgradesEver().count(row.id) || game.IsUpgradeExists(row.id))
            continue;
        if (row.group.empty())
            upgrades.push_back(row.id);
        else if (!groupsTaken.count(row.group) && groupsMissing.insert(row.group).second)
            upgrades.push_back("group " + row.group);
    }
    std::vector<std::string> spells;
    for (const auto& row : data::spell::items)
        if (!player.SpellsEverUnlocked().count(row.id))
            spells.push_back(row.id);
    std::vector<std::string> quests;
    for (const auto& row : data::quest::items)
        if (!player.QuestsEver().count(row.id) && !game.IsQuestExists(row.id))
            quests.push_back(row.id);
    std::vector<std::string> trophies;
    for (const auto& row : data::trophy::items)
        if (!player.TrophiesEver().count(row.id))
            trophies.push_back(row.id);

    // Kinds with nothing missing give empty parts and are skipped, so an empty result means that
    // everything was reached and decides the verdict.
    std::string missing;
    for (const auto& part :
         {Missing("businesses", businesses), Missing("upgrades", upgrades), Missing("spells", spells),
          Missing("quests", quests), Missing("trophies", trophies)})
        if (!part.empty())
            missing += (missing.empty() ? "" : "; ") + part;
    verdicts.Check(
        missing.empty(),
        "every business, upgrade (one per exclusive group), spell, quest and trophy can be reached",
        missing.empty()
            ? fmt::format("all {} businesses, {} upgrades, {} spells, {} quests and {} trophies",
                          data::business::items.size(), UpgradesToReach(), data::spell::items.size(),
                          data::quest::items.size(), data::trophy::items.size())
            : "never reached: " + missing);
}

// Amounts are added to each other and to what the player holds, so the largest keeps well clear of the
// limit of a double.
constexpr double kLargestAmount = 1e300;

// Sorts the amounts into those out of bounds and the rest, of which it remembers the largest for
// the report. The pointer refers into amounts, which has to stay unchanged until the message is
// built.
void CheckTheCap(double angelsHeld, const std::string& folder, Verdicts& verdicts) {
    const auto amounts = balance::AmountsAtTheCap(folder, angelsHeld);
    std::vector<std::string> infinite;
    const balance::CapAmount* largest = nullptr;
    for (const auto& amount : amounts) {
        // isfinite also turns away NaN, which no comparison with the limit would catch. A finite
        // 1e301 is listed as well, because it exceeds the limit of 1e300.
        if (!std::isfinite(amount.value) || std::fabs(amount.value) > kLargestAmount)
            infinite.push_back(fmt::format("{} ({:.3g})", amount.what, amount.value));
        else if (!largest || amount.value > largest->value)
            largest = &amount;
    }
    verdicts.Check(infinite.empty(), "no amount becomes infinite at level 500",
                   infinite.empty() && largest
                       ? fmt::format("{} amounts, the largest: {}, {:.3g}", amounts.size(), largest->what,
                                     largest->value)
                       : fmt::format("{} amounts: {}", infinite.size(), fmt::join(infinite, ", ")));
}

void CheckVisits(balance::GreedyPlayer& player, Verdicts& verdicts, const Options& options) {
    const auto apocalypse = FirstAt(player.Timeline(), balance::Milestone::Kind::Location, "apocalypse");
    verdicts.Check(apocalypse.has_value(),
                   fmt::format("\"apocalypse\" opens within {} days of {} {}-minute visits a day",
                               options.days, options.visitsPerDay, options.visitMinutes),
                   apocalypse ? "at play " + PlayTime(*apocalypse) : "never");

    // These counts are printed for information and carry no verdict; the target of this pattern is
    // the opening of "apocalypse" alone.
    const int upgrades = UpgradesToReach();
    fmt::print("     reached by this player: {} of {} upgrades (one per group), {} of {} quests, {} of {} "
               "trophies, {} of {} spells unlocked\n",
               player.UpgradesEverBought(), upgrades, player.QuestsClaimed(), data::quest::items.size(),
               player.TrophiesEverEarned(), data::trophy::items.size(), player.SpellsUnlocked(),
               data::spell::items.size());
}

// Saves are flushed to disk, so a folder in memory keeps the run fast where the system has one.
std::string FreshFolder(const std::string& name) {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (std::filesystem::is_directory("/dev/shm"))
        base = "/dev/shm";
    // The process id keeps runs that go on at the same time apart, and the name separates the
    // players within one run. Whatever an earlier process with the same id left behind is removed,
    // so that a player never starts from an old save.
    const auto folder = base / fmt::format("marrowby-balance-{}-{}", static_cast<long>(getpid()), name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Statistics and the clock are shared by all players, so both are set back before the new one is
// built. Each pattern thus starts at the same moment, which the day column of the timeline relies
// on. A player made earlier should not play on after this call.
std::unique_ptr<balance::GreedyPlayer> NewPlayer(const std::shared_ptr<core::ManualClock>& clock,
                                                 const std::string& folder, balance::Habits habits = {}) {
    Statistics::Reset();
    clock->Set(kStartMs);
    return std::make_unique<balance::GreedyPlayer>(clock, folder, habits);
}

// Each habit alone on top of the plain player: a player who only serves customers, or only casts, must
// not skip the first hour, since the bonuses of a habit compound into everything bought after them.
void CheckSingleHabits(const std::shared_ptr<core::ManualClock>& clock, Verdicts& verdicts) {
    using Kind = balance::Milestone::Kind;
    // Pairs the name to print with a pointer to the member it switches on, so the loop can set one
    // flag on a fresh set of habits in each round.
    const std::pair<const char*, bool balance::Habits::*> single[] = {{"magic", &balance::Habits::magic},
                                                                      {"city", &balance::Habits::city},
                                                                      {"dailies", &balance::Habits::dailies},
                                                                      {"shop", &balance::Habits::shop}};
    std::string measured;
    bool holds = true;
    for (const auto& [name, flag] : single) {
        balance::Habits habits;
        habits.*flag = true;
        const std::string folder = FreshFolder(std::string("habit_") + name);
        const auto owner = NewPlayer(clock, folder, habits);
        std::optional<double> first;
        // Stops at the first doubling abdication, which saves playing on for nothing, or at two
        // hours of play. In the second case first stays empty, the habit is printed as "later" and
        // the check fails.
        while (!first && owner->PlaySeconds() < 2 * kHour) {
            owner->PlaySecond();
            first = FirstAt(owner->Timeline(), Kind::Abdication, "abdication", 1);
        }
        holds = holds && first && *first >= 60 * kMinute;
        measured +=
            fmt::format("{}{} {}", measured.empty() ? "" : ", ", name, first ? PlayTime(*first) : "later");
        std::filesystem::remove_all(folder);
    }
    verdicts.Check(holds, "with any one habit the first doubling abdication still comes after an hour",
                   measured);
}

void PlayVisits(balance::GreedyPlayer& player, int days, int visitsPerDay, int visitMinutes) {
    const int64_t visitSeconds = int64_t{visitMinutes} * 60;
    // The day is split evenly among the visits: 4 visits of 10 minutes give 86400 / 4 - 600 =
    // 21000 s away, and visits of 30 minutes give 19800 s.
    const int64_t awaySeconds = 86400 / visitsPerDay - visitSeconds;
    for (int visit = 0; visit < days * visitsPerDay; ++visit) {
        // The first visit begins without time away, so a run starts with a fresh game and ends
        // with play, not with an absence.
        if (visit > 0)
            player.Away(awaySeconds);
        for (int64_t second = 0; second < visitSeconds; ++second)
            player.PlaySecond();
    }
}

// Returns 0 when all the checks held, 1 when one failed and 2 when the content could not be
// loaded. The macro that parses the arguments returns from here by itself, with its own code, on a
// bad argument or a request for help.
int Run(int argc, char** argv) {
    Options options;
    CLI::App app{"Plays the design on the real rules with a greedy player and checks the balance targets."};
    app.add_option("--content", options.content, "folder holding data.xml and local.xml");
    app.add_option("--pattern", options.pattern, "continuous, visits, reach or all")
        ->check(CLI::IsMember({"continuous", "visits", "reach", "all"}));
    app.add_option("--hours", options.hours, "length of the continuous play");
    app.add_option("--days", options.days, "days of visits");
    app.add_option("--visits", options.visitsPerDay, "visits a day");
    app.add_option("--visit-minutes", options.visitMinutes, "length of one visit");
    app.add_option("--reach-days", options.reachDays, "days of visits of the player with every habit");
    app.add_option("--reach-visit-minutes", options.reachVisitMinutes, "length of that player's visits");
    app.add_flag("--every-habit", options.everyHabit,
                 "the continuous and visiting players also cast, serve, claim the dailies and shop");
    app.add_option("--habit", options.habits, "one habit of the continuous and visiting players (repeatable)")
        ->check(CLI::IsMember({"magic", "city", "dailies", "shop"}));
    app.add_flag("--quiet", options.quiet, "print only the targets");
    app.add_option("--trace", options.traceMinutes, "print the economy every so many minutes of play");
    CLI11_PARSE(app, argc, argv);

    core::Log::SetPrintLevel(core::LogLevel::Exception);
    std::map<std::string, int> errors;
    // Printing is limited to exceptions so that the report stays readable, and this hook counts
    // the errors instead, one entry per distinct text. It is in place before the tables load, so
    // errors logged while loading count towards the last check too.
    const int hook = core::Log::AddHook([&](core::LogLevel level, std::string_view text, std::string_view) {
        if (level >= core::LogLevel::Error)
            ++errors[std::string(text)];
    });
    try {
        tables::LoadAll(options.content);
    } catch (const std::exception& e) {
        fmt::print(stderr, "{}\n", e.what());
        return 2;
    }

    auto clock = std::make_shared<core::ManualClock>(kStartMs);
    core::Clock::Install(clock);
    Verdicts verdicts;
    balance::Habits habits;
    // Leaves out the tour and the restarts, which the player of the reach pattern keeps, since
    // that one takes the full set.
    if (options.everyHabit) {
        habits = balance::Habits::Everything();
        habits.tour = false;
        habits.restarts = false;
    }
    // Flags are turned on here and never off, so a repeated habit does no harm and one named
    // besides the full set changes nothing.
    for (const std::string& habit : options.habits) {
        habits.magic = habits.magic || habit == "magic";
        habits.city = habits.city || habit == "city";
        habits.dailies = habits.dailies || habit == "dailies";
        habits.shop = habits.shop || habit == "shop";
    }
    const auto runs = [&](const char* pattern) {
        return options.pattern == "all" || options.pattern == pattern;
    };

    if (runs("continuous")) {
        const std::string folder = FreshFolder("continuous");
        const auto owner = NewPlayer(clock, folder, habits);
        auto& player = *owner;
        while (player.PlaySeconds() < options.hours * kHour) {
            player.PlaySecond();
            const auto played = core::SaturatingCast<int64_t>(player.PlaySeconds());
            // The first condition also keeps the remainder from dividing by zero when no trace was
            // asked for. A trace of 5 prints at 300 s, 600 s and so on, and the 64-bit factor
            // keeps a large number of minutes from overflowing.
            if (options.traceMinutes > 0 && played % (int64_t{options.traceMinutes} * 60) == 0)
                fmt::print("  play {:>8}  {}\n", PlayTime(player.PlaySeconds()), player.Snapshot());
        }
        fmt::print("Continuous play, {} hours\n", options.hours);
        if (!options.quiet)
            PrintTimeline(player, false);
        CheckContinuous(player, verdicts);
        fmt::print("     the continuous play opens {} of {} businesses\n",
                   player.BusinessesEverOpened().size(), data::business::items.size());
        std::filesystem::remove_all(folder);
        // Runs only for the plain player, because its aim is to set one habit at a time against
        // it. It resets the shared clock and statistics, so it comes after the last use of the
        // player above.
        if (!options.everyHabit && options.habits.empty())
            CheckSingleHabits(clock, verdicts);
    }
    if (runs("visits")) {
        const std::string folder = FreshFolder("visits");
        const auto owner = NewPlayer(clock, folder, habits);
        auto& player = *owner;
        PlayVisits(player, options.days, options.visitsPerDay, options.visitMinutes);
        fmt::print("Visits: {} a day of {} minutes for {} days\n", options.visitsPerDay, options.visitMinutes,
                   options.days);
        // With absences between the visits, play time no longer tells the time of day, so the
        // timeline shows the day and hour as well.
        if (!options.quiet)
            PrintTimeline(player, true);
        CheckVisits(player, verdicts, options);
        std::filesystem::remove_all(folder);
    }
    if (runs("reach")) {
        const std::string folder = FreshFolder("reach");
        const auto owner = NewPlayer(clock, folder, balance::Habits::Everything());
        auto& player = *owner;
        PlayVisits(player, options.reachDays, options.visitsPerDay, options.reachVisitMinutes);
        fmt::print("Reach: a player with every habit, {} a day of {} minutes for {} days\n",
                   options.visitsPerDay, options.reachVisitMinutes, options.reachDays);
        if (!options.quiet)
            PrintTimeline(player, true);
        CheckReach(player, verdicts);
        std::filesystem::remove_all(folder);
        const std::string capFolder = FreshFolder("cap");
        // The cap is checked with the angels this player holds at the end of its long run, so the
        // check belongs to this pattern and follows its play. It works in a folder of its own,
        // away from the player's saves.
        CheckTheCap(player.Game().GetCurrency("angels"), capFolder, verdicts);
        std::filesystem::remove_all(capFolder);
    }
    core::Log::RemoveHook(hook);
    // An error of the rules in a run of the shipped design is a fault of the design or of the rules.
    verdicts.Check(errors.empty(), "the rules log no error while the design is played",
                   fmt::format("{} distinct errors", errors.size()));
    // Lists at most ten distinct errors with their counts, in alphabetical order as the map keeps
    // them; the check above has already counted them all.
    int shown = 0;
    for (const auto& [text, count] : errors)
        if (shown++ < 10)
            fmt::print("  {} x {}\n", count, text);
    return verdicts.Failed() == 0 ? 0 : 1;
}

} // namespace

// Turns an exception that escapes the run, such as a folder that cannot be created, into a message
// and exit code 1, the same code as a failed check.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        fmt::print(stderr, "marrowby-balance: {}\n", e.what());
        return 1;
    }
}
