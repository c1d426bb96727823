/*
 * Checks the adventure save from both ends: the exact text a playthrough writes, and what a load
 * makes of a text that is whole, incomplete, oddly typed, damaged or impossible to open. Most
 * tests either play a little, save and compare SaveText, or put a text in place with WriteSave and
 * call Start to see what comes of it. The outcome is read from the log and from the files beside
 * the save: a rejected save logs an error, is kept under ".damaged" and gives a fresh game, while
 * a partly read one is kept too but the game goes on with the rest. Messages of an earlier start
 * would spoil a later check, so ClearLog comes between them.
 */
#include "playthrough_fixture.h"

#include "core/json.h"
#include "core/safe_file.h"
#include "state/business.h"
#include "state/delta_time.h"
#include "state/game_data.h"
#include "state/location.h"
#include "state/mana.h"
#include "state/quest.h"
#include "state/royal_exchange.h"
#include "state/stats.h"
#include "state/tutorial.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <limits>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace playthrough_test {
namespace {

using SaveFile = Playthrough;

// Lists the keys in the order the object holds them, so comparing the result checks their order as
// well as their presence.
std::vector<std::string> Keys(const core::Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// SaveText is read before any call of Save, so LoadOrNewGame itself has to write the new game to
// disk. The explicit Save that follows must then give the same bytes, which fails if anything in
// the record changes by merely being saved.
TEST_F(SaveFile, NewGameIsWrittenInTheStoredFormAndTheSameTwice) {
    auto adventure = std::make_unique<Adventure>();
    adventure->LoadOrNewGame();
    const std::string first = SaveText();
    ASSERT_TRUE(adventure->Save());
    EXPECT_EQ(SaveText(), first);

    const core::Json root = core::ReadJson(first);
    // The whole list is compared, so a section that is added, dropped or moved in the save has to
    // be changed here too.
    EXPECT_EQ(Keys(root), (std::vector<std::string>{
                              "version",   "currencies",  "businesses", "spells",     "upgrades",
                              "click",     "mana",        "stats",      "dailyBonus", "tutorial",
                              "quests",    "boosters",    "trophies",   "assistant",  "royal",
                              "gameEvent", "dailyQuests", "managers",   "statistics", "statistics_accum",
                              "skills",    "align",       "locations",  "deltatime"}));
    // Holds for the whole text only as long as no value in a new game contains a space itself.
    EXPECT_EQ(first.find_first_of(" \n\t"), std::string::npos);
    // Jewelery stands before Clothing, so upgrades are not sorted by id; a container that sorts
    // its keys would break this match.
    EXPECT_NE(
        first.find("\"upgrades\":{\"adv.upJeweleryManagerSkill\":{\"id\":\"adv.upJeweleryManagerSkill\","
                   "\"location\":\"neutral\"},\"adv.upClothingManagerSkill\""),
        std::string::npos);
    // The same block of zeros is expected four times: in each of the three locations and once for
    // the game itself. The brace after the last one pins it to the end of the file. Note that
    // neutral is written with "locked":true, although IsLocationUnlocked("neutral") is true in the
    // fresh games of the tests below, so the key can't be read by its name.
    const std::string zero = "\"deltatime\":{\"timestamp\":0,\"offlinebonustime\":0}";
    EXPECT_NE(first.find("\"align\":\"neutral\",\"locations\":{\"neutral\":{\"id\":0," + zero +
                         ",\"boss\":null,\"align\":\"neutral\",\"locked\":true},\"trader\":{\"id\":0," +
                         zero +
                         ",\"boss\":null,\"align\":\"trader\",\"locked\":false},\"apocalypse\":{\"id\":0," +
                         zero + ",\"boss\":null,\"align\":\"apocalypse\",\"locked\":false}}," + zero + "}"),
              std::string::npos)
        << first;
}

// Compares the complete text of two saves, one by the game that was played and one by a second
// game that loaded it. A field that is written but not read back, or read into the wrong place,
// shows up as a difference without a check of its own.
TEST_F(SaveFile, PlayedGameReadsBackToTheSameText) {
    auto adventure = Start();
    adventure->AddCurrency(1234.5, "usd");
    adventure->AddCurrency(50, "diamond");
    adventure->GetBusiness("shop_a")->AddLevel(7);
    adventure->GetBusiness("shop_b")->AddLevel(2);
    adventure->UnlockLocation("trader");
    adventure->AddSkill("profitup");
    adventure->GetTutorial().SetTaskCompleted("tutor_1");
    adventure->GetManager("shop_a1");
    auto boss = adventure->GetNextBoss();
    ASSERT_TRUE(boss);
    // 42.5 has an exact binary form, so a difference after the reload can't be put down to
    // rounding.
    boss->SetHealth(42.5f);
    EXPECT_TRUE(boss->AddDiamond("shop_a"));
    // Time passes and is processed before the save, so the stored state is that of a running game
    // and not just of the calls above.
    Advance(5000);
    adventure->Update();
    ASSERT_TRUE(adventure->Save());
    const std::string saved = SaveText();

    auto restarted = std::make_unique<Adventure>();
    restarted->LoadOrNewGame();
    ASSERT_TRUE(restarted->Save());
    EXPECT_EQ(SaveText(), saved);
    // Equal texts could also come from a load that carries data along without using it, so the
    // values are asked of the loaded game as well.
    EXPECT_EQ(restarted->GetBusiness("shop_a")->GetLevel(), 7);
    ASSERT_TRUE(restarted->GetCurrentBoss());
    EXPECT_FLOAT_EQ(restarted->GetCurrentBoss()->GetHealth(), 42.5f);
    EXPECT_TRUE(restarted->IsLocationUnlocked("trader"));
    EXPECT_TRUE(restarted->SkillAlreadyUsed("profitup"));
    EXPECT_FALSE(Logged("Invalid adventure save"));
}

// Each nested record of a played game, as its owner writes it: keys in their order, keyed records by id.
TEST_F(SaveFile, PlayedGameIsWrittenInTheStoredForm) {
    auto adventure = Start();
    adventure->GetBusiness("shop_a")->AddLevel(2);
    // The five clicks become the gClickTotal value of 5 below. The two click trophies in the
    // expected text are not added by hand anywhere in this test.
    adventure->Collect("click", "", 5);
    // Saved values live in a map of their own: the 3 stored here under "daily.gClickTotal" leaves
    // the running counter gClickTotal at 5.
    adventure->GetStats().SetSavedValue("daily.gClickTotal", 3);
    adventure->GetRoyalExchange().Add("crown", 2);
    // The startedAt expected below is the test clock's time at this call, so that literal has to
    // follow if the fixture's start time or this test's use of the clock changes.
    adventure->Activate("x2", "x2", 60, 1.5f);
    // The result is not used: asking for the manager is enough to get its record into the save.
    adventure->GetManager("shop_a1");
    ASSERT_TRUE(adventure->AddQuest(adventure->GetTrackedQuest("q1")));
    auto boss = adventure->GetNextBoss();
    ASSERT_TRUE(boss);
    // Picked because 0.1 has no exact float. Widened to double it is 0.10000000149011612, yet the
    // save must say 0.1, so the number has to be written with float precision.
    boss->SetHealth(0.1f);
    boss->AddDiamond("shop_a");
    ASSERT_TRUE(adventure->Save());
    const std::string text = SaveText();
    // Many fragments run on into the key of the next section, so they check the order of
    // neighbouring sections and that nothing stands between them.
    const char* records[] = {
        R"("businesses":{"shop_a":{"id":"shop_a","level":2,"activatedAt":0},"shop_b":)",
        R"("gClickTotal":{"id":"gClickTotal","value":5,"param_value":""},)",
        R"("savedValues":{"daily.gClickTotal":{"id":"daily.gClickTotal","value":3}}},"dailyBonus":)",
        R"("dailyBonus":{"id":"dailyBonus","currentDay":0,"timeNeed":0},"tutorial":{"id":"tutorial","completed":[]})",
        R"("quests":{"q1":{"id":"q1","location":"neutral"}},)",
        R"("boosters":{"x2":{"id":"x2","type":"x2","duration":60,"startedAt":1700000000000,"affectValue":1.5}},)",
        R"("trophies":{"tr_click1":{"id":"tr_click1"},"tr_click2":{"id":"tr_click2"}},)",
        R"("royal":{"id":"royal_exchange","royals":{"crown":{"id":"crown","count":2}}},)",
        R"("gameEvent":{"id":"GameEvent","current":0},"dailyQuests":{"activatedAt":0,"finishedAt":0,"quest":[]},)",
        R"("managers":{"shop_a1":{"id":"shop_a1"}},"statistics":[],"statistics_accum":{},"skills":[],)",
        R"("boss":{"id":"boss_n1","health":0.1,"healthmax":100,"dropped_diamonds":{"shop_a":1}},)",
    };
    for (const char* record : records)
        EXPECT_NE(text.find(record), std::string::npos) << record << " in " << text;

    // The second game starts from the file just saved. Writing the same text again shows that
    // every record above, the booster and the boss included, survives a load.
    auto restarted = Start();
    ASSERT_TRUE(restarted->Save());
    EXPECT_EQ(SaveText(), text);
}

TEST_F(SaveFile, AmountsAreWrittenInTheGeneralNumberFormAndStayReadable) {
    struct Case {
        double amount;
        const char* written;
    };
    // 0.1 + 0.2 is 0.30000000000000004 as a double and must be written as 0.3, so amounts are
    // rounded to fewer digits than a double holds. The ends of the range can't be treated that
    // way: the largest double rounded to 15 digits is 1.79769313486232E+308, which is too large
    // for a double. It is written as 1E+308, as infinity is, and a value that is no number becomes
    // 0.
    const Case cases[] = {
        {1e21, "1E+21"},
        {123.456789, "123.456789"},
        {0.1 + 0.2, "0.3"},
        {250, "250"},
        {std::numeric_limits<double>::infinity(), "1E+308"},
        {-std::numeric_limits<double>::infinity(), "-1E+308"},
        {std::numeric_limits<double>::max(), "1E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    auto adventure = Start();
    for (const auto& c : cases) {
        GameData& record = adventure->GetGameData();
        record.Init();
        // Takes away whatever Init gave, so the amount added next is the exact total and not a sum
        // with a starting balance.
        record.AddCurrency(-record.GetCurrency("usd"), "usd");
        record.AddCurrency(c.amount, "usd");
        const std::string text = record.Save();
        EXPECT_NE(text.find(std::string("\"currencies\":{\"usd\":{\"value\":") + c.written + "}}"),
                  std::string::npos)
            << c.written << " in " << text.substr(0, 80);
        // The text goes straight from one record to another without a file, so only the number
        // format is under test.
        Adventure reader;
        reader.GetGameData().Load(text);
        EXPECT_TRUE(std::isfinite(reader.GetCurrency("usd"))) << c.written;
        // Rounding may happen once but must not go on: 0.30000000000000004 is written as 0.3, read
        // as 0.3 and written as 0.3 again.
        EXPECT_EQ(reader.GetGameData().Save(), text) << c.written;
    }
}

TEST_F(SaveFile, FailedWriteKeepsTheOldFileAndIsReported) {
    auto adventure = Start();
    const std::string before = SaveText();
    // Makes the pending save differ from the file. Without a change the comparison with the old
    // text would hold even if the write had gone through.
    adventure->AddCurrency(99, "usd");
    // A folder in the way of the temporary file makes the write fail before the old file is touched.
    std::filesystem::create_directory(Adventure::FileName() + ".tmp");
    EXPECT_FALSE(adventure->Save());
    EXPECT_EQ(SaveText(), before);
    EXPECT_TRUE(Logged("not saved"));
    std::filesystem::remove(Adventure::FileName() + ".tmp");
    // With the obstacle gone the same game saves normally, so a failed write doesn't leave it
    // unable to save, and the added currency reaches the file now.
    EXPECT_TRUE(adventure->Save());
    EXPECT_NE(SaveText(), before);
}

TEST_F(SaveFile, DamagedSaveIsKeptAsideAndAFreshGameStarts) {
    // The 77 usd and the three shop levels are there to be lost: a fresh game must show none of
    // what the damaged file held.
    std::string valid;
    {
        auto adventure = Start();
        adventure->AddCurrency(77, "usd");
        adventure->GetBusiness("shop_a")->AddLevel(3);
        adventure->Save();
        valid = SaveText();
    }
    // The value is JSON text, so a string has to bring its own quotes. Everything else in the save
    // stays valid, which leaves the replaced section as the only reason to reject it.
    auto replace = [&](const std::string& key, const std::string& value) {
        core::Json root = core::ReadJson(valid);
        root[key] = core::ReadJson(value);
        return core::WriteJson(root);
    };
    auto without = [&](const std::string& key) {
        core::Json root = core::ReadJson(valid);
        root.erase(key);
        return core::WriteJson(root);
    };
    // The rows go from texts that are no JSON, through JSON of the wrong kind, to saves with one
    // required section missing or malformed. The nested rows have balanced brackets, so depth is
    // their only oddity; a reader that recurses for each level could run out of stack on them. The
    // binary row gives its length of 12 because its first byte is zero, which would otherwise end
    // the string at once.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"empty", ""},
        {"a list", "[1,2,3]"},
        {"a number", "42"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']')},
        {"deeply nested inside",
         [&] {
             // Inserted right behind the opening bracket of the skills list, so the document as a
             // whole stays well-formed and only the depth inside it is extreme.
             std::string text = valid;
             const std::string skills = "\"skills\":[";
             text.insert(text.find(skills) + skills.size(),
                         std::string(50000, '[') + std::string(50000, ']'));
             return text;
         }()},
        {"no tutorial", without("tutorial")},
        {"no statistics", without("statistics")},
        {"tutorial not a list", replace("tutorial", R"({"id":"tutorial","completed":"tutor_1"})")},
        {"statistics of numbers", replace("statistics", "[1,2]")},
        {"skills not a list", replace("skills", "7")},
        {"spells not an object", replace("spells", "[]")},
        {"unknown spell", replace("spells", R"({"no_such_spell":{"id":"no_such_spell","startedAt":0}})")},
        {"booster without type", replace("boosters", R"({"b":{"id":"b","duration":5}})")},
        {"boss of no row",
         replace(
             "locations",
             R"({"neutral":{"id":0,"boss":{"id":"nobody","health":5},"align":"neutral","locked":true}})")},
        {"business of no row",
         replace("businesses", R"({"ghost":{"id":"ghost","level":3,"activatedAt":0}})")},
        {"level of a text",
         replace("businesses", R"({"shop_a":{"id":"shop_a","level":"many","activatedAt":0}})")},
        {"time stamp of a list", replace("deltatime", R"({"timestamp":[1],"offlinebonustime":0})")},
        {"counter without its text",
         replace("stats",
                 R"({"id":"stats","global":{"gCoins":{"id":"gCoins","value":5}},"savedValues":{}})")},
        {"accum not an object", replace("statistics_accum", "[]")},
        {"binary noise", std::string("\x00\xff{\"version\x01", 12)},
    };
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        // A kept file is not overwritten by the next one, so one left from the previous row would
        // make the comparison below read the wrong text.
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        WriteSave(text);
        ClearLog();
        auto adventure = Start();
        EXPECT_TRUE(Logged("GAME_CLASSES:: Invalid adventure save"));
        EXPECT_EQ(core::ReadFile(Adventure::FileName() + ".damaged").value_or("<none>"), text);
        // Zero and not 77: "truncated" and the rows with one bad section still contain the old
        // amount, and none of it may reach the new game.
        EXPECT_EQ(adventure->GetCurrency("usd"), 0.0);
        EXPECT_TRUE(adventure->IsUpgradeExists("adv.upClothingManagerSkill"));
        EXPECT_TRUE(adventure->IsLocationUnlocked("neutral"));
        EXPECT_EQ(adventure->GetCurrentLocation(), "neutral");
        // The new game is saved beside the kept file and reads back.
        auto again = std::make_unique<Adventure>();
        // The log still holds the error of the first start, which would fail the check below.
        ClearLog();
        again->LoadOrNewGame();
        EXPECT_FALSE(Logged("Invalid adventure save"));
    }
}

TEST_F(SaveFile, SaveThatCannotBeOpenedIsKeptAsideAndAFreshGameStarts) {
    // A socket in the save's place exists and cannot be opened, as a file no one may read.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Bound by its name from inside the folder: a socket's address is short, the folder's path may not be.
    const std::string name = std::filesystem::path(Adventure::FileName()).filename().string();
    // Strictly less, since strcpy also writes the terminating zero and sun_path must have room for
    // it.
    ASSERT_LT(name.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, name.c_str());
    // The working directory belongs to the whole process, so it is remembered here and put back
    // right after the bind.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
    const int bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    std::filesystem::current_path(before);
    // Checked only after the directory is restored, because a failing ASSERT leaves the test at
    // once. Closing the socket below doesn't remove its name from the folder, so Start still finds
    // something there.
    ASSERT_EQ(bound, 0);
    ::close(socket);

    auto adventure = Start();
    EXPECT_TRUE(Logged("GAME_CLASSES:: Invalid adventure save"));
    // Only existence is checked, since a socket has no content to compare. Keeping it aside
    // therefore can't depend on reading it first.
    EXPECT_TRUE(core::FileExists(Adventure::FileName() + ".damaged"));
    EXPECT_TRUE(adventure->IsLocationUnlocked("neutral"));
    EXPECT_TRUE(adventure->IsUpgradeExists("adv.upClothingManagerSkill"));
    ClearLog();
    // A further start finds an ordinary save in the old place, so the fresh game was written there
    // once the socket was out of the way.
    auto again = std::make_unique<Adventure>();
    again->LoadOrNewGame();
    EXPECT_FALSE(Logged("Invalid adventure save"));
}

// Each Start moves the bad text aside and puts a new game in its place, which the next WriteSave
// then replaces with another bad text.
TEST_F(SaveFile, SecondDamagedSaveDoesNotOverwriteTheFirst) {
    WriteSave("first damage");
    Start();
    WriteSave("second damage");
    Start();
    EXPECT_EQ(core::ReadFile(Adventure::FileName() + ".damaged").value_or(""), "first damage");
    // Counts every name containing ".damaged", so the second file is found whatever is added to
    // its name to keep it apart from the first.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        kept += entry.path().filename().string().find(".damaged") != std::string::npos ? 1 : 0;
    EXPECT_EQ(kept, 2);
}

TEST_F(SaveFile, OptionalKeysMayBeMissingAndOddValuesAreTolerated) {
    {
        auto adventure = Start();
        adventure->AddCurrency(5, "usd");
        adventure->Save();
    }
    core::Json root = core::ReadJson(SaveText());
    // Without these keys the load falls back to defaults: the 5 usd saved above read as 0 and the
    // current location as neutral.
    for (const char* key :
         {"currencies", "dailyBonus", "trophies", "skills", "align", "version", "statistics_accum"})
        root.erase(key);
    // A section that is no object at all is passed over, whereas an object naming an unknown
    // business rejects the whole save, as the "business of no row" case above shows.
    root["businesses"] = 5;
    root["click"] = "odd";
    root["managers"] = core::ReadJson(R"({"m":7})");
    WriteSave(core::WriteJson(root));
    auto adventure = Start();
    EXPECT_FALSE(Logged("Invalid adventure save"));
    EXPECT_EQ(adventure->GetCurrency("usd"), 0.0);
    EXPECT_EQ(adventure->GetCurrentLocation(), "neutral");

    root = core::ReadJson(SaveText());
    root["version"] = 3;
    // One bad amount must not take its neighbour with it: usd reads as 0 while coin keeps its
    // 12.5.
    root["currencies"] = core::ReadJson(R"({"usd":{"value":"lots"},"coin":{"value":12.5}})");
    root["align"] = 17;
    WriteSave(core::WriteJson(root));
    ClearLog();
    adventure = Start();
    EXPECT_FALSE(Logged("Invalid adventure save"));
    EXPECT_TRUE(Logged("BaseType"));
    // The version is read through the class and not through a game, so a load sets it for every
    // GameData in the process.
    EXPECT_EQ(GameData::version, 3);
    EXPECT_EQ(adventure->GetCurrency("usd"), 0.0);
    EXPECT_EQ(adventure->GetCurrency("coin"), 12.5);
    EXPECT_EQ(adventure->GetCurrentLocation(), "neutral");
}

// A record written without one of its numbers or texts reads it as none, as the records of older builds
// would be; the rest of the playthrough is not thrown away for it.
TEST_F(SaveFile, NestedRecordsWithoutSomeKeysStillLoad) {
    {
        auto adventure = Start();
        adventure->GetBusiness("shop_a")->AddLevel(4);
        adventure->GetManager("shop_a1");
        adventure->AddCurrency(9, "usd");
        adventure->Collect("click", "", 6);
        adventure->Save();
    }
    core::Json root = core::ReadJson(SaveText());
    root["stats"].erase("savedValues");
    root["businesses"]["shop_a"].erase("activatedAt");
    // A number stored as text is accepted: "4.5" reads as 4.5.
    root["mana"] = core::ReadJson(R"({"id":"mana","value":"4.5"})");
    root["assistant"] = core::ReadJson(R"({"id":"assistant"})");
    root["royal"] = core::ReadJson(R"({"id":"royal_exchange"})");
    root["managers"]["shop_a1"] = core::ReadJson(R"({"id":"shop_a1"})");
    root["upgrades"]["adv.upClothingManagerSkill"].erase("location");
    WriteSave(core::WriteJson(root));
    ClearLog();
    auto adventure = Start();
    EXPECT_FALSE(Logged("Invalid adventure save"));
    // Missing keys lose nothing that was in the file, so no copy is kept; a value of the wrong
    // type is treated differently, as the next test shows.
    EXPECT_FALSE(core::FileExists(Adventure::FileName() + ".damaged"));
    EXPECT_EQ(adventure->GetBusiness("shop_a")->GetLevel(), 4);
    EXPECT_EQ(adventure->GetCurrency("usd"), 9.0);
    EXPECT_FLOAT_EQ(adventure->GetMana().GetValue(), 4.5f);
    EXPECT_TRUE(adventure->IsUpgradeExists("adv.upClothingManagerSkill"));
    // The counter stands beside the erased savedValues in the same section and must still come
    // through with its 6 clicks.
    EXPECT_EQ(adventure->GetStats().Get("gClickTotal"), 6.0);
}

// What a load passes over would be gone with the next save; the file as it was is kept beside.
TEST_F(SaveFile, PartlyReadSaveIsKeptAsideWhileTheGameGoesOn) {
    std::string valid;
    {
        auto adventure = Start();
        adventure->AddCurrency(5, "usd");
        adventure->GetBusiness("shop_a")->AddLevel(4);
        adventure->Save();
        valid = SaveText();
    }
    // An empty value removes the key; anything else is parsed as JSON, which is why the text "odd"
    // is passed with quotes.
    auto changed = [&](const std::string& key, const std::string& value) {
        core::Json root = core::ReadJson(valid);
        if (value.empty())
            root.erase(key);
        else
            root[key] = core::ReadJson(value);
        return core::WriteJson(root);
    };
    struct Case {
        std::string what;
        std::string text;
        bool keptAside;
    };
    // The line is drawn at content that can't be used: a wrong type is kept aside, an absent
    // optional key is not, and an untouched save is the control.
    const Case cases[] = {
        {"businesses of a number", changed("businesses", "5"), true},
        {"a manager of a number", changed("managers", R"({"shop_a1":7})"), true},
        {"click of a text", changed("click", R"("odd")"), true},
        {"an amount of a text", changed("currencies", R"({"usd":{"value":"lots"}})"), true},
        {"location of a number", changed("align", "17"), true},
        {"no optional keys", changed("trophies", ""), false},
        {"as saved", valid, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        WriteSave(c.text);
        ClearLog();
        auto adventure = Start();
        EXPECT_FALSE(Logged("Invalid adventure save"));
        const auto kept = core::ReadFile(Adventure::FileName() + ".damaged");
        EXPECT_EQ(kept.has_value(), c.keptAside);
        // The optional may be read only when a file was kept; has_value above is an EXPECT and
        // doesn't stop the test.
        if (c.keptAside) {
            EXPECT_EQ(*kept, c.text);
        }
        // The save in place holds what was read and reads back whole.
        auto again = std::make_unique<Adventure>();
        // Loads what the first start left in place. If that were still the odd text, it would be
        // kept aside again, under ".damaged.1" because the first name is taken.
        again->LoadOrNewGame();
        EXPECT_FALSE(core::FileExists(Adventure::FileName() + ".damaged.1"));
    }
}

} // namespace
} // namespace playthrough_test
