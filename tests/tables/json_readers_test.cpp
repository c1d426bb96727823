/*
 * Pins down how the JSON readers treat absent, empty, malformed and rejected input, which depends
 * on the container. Records under keys are kept even when FromDict rejects them, while rejected
 * records in a list are dropped. Where a factory is used, it picks the class from the id and may
 * return null. The counting record shows whether a reader called FromDict at all.
 */
#include "table_fixture.h"

#include "tables/json_readers.h"

#include <nlohmann/json.hpp>

namespace {

using namespace GameUtils;

/// A record that counts its reads and rejects one whose "ok" is false.
struct Counter : IJSONable {
    int reads = 0;
    // Stays at -1 only while FromDict has not run, since FromDict stores 0 when there is no value
    // to read.
    int64_t value = -1;
    core::Json ToDict() const override { return {{"value", value}}; }
    bool FromDict(const core::Json& dict) override {
        ++reads;
        value = dict.is_object() && dict.contains("value") ? dict["value"].get<int64_t>() : 0;
        // The verdict comes after the value is stored, so a rejected record still carries what it
        // read. That is why entry "c" below shows 3.
        return !(dict.is_object() && dict.contains("ok") && !dict["ok"].get<bool>());
    }
};

/// Another class, for a factory that makes the wrong one.
struct Other : IJSONable {
    core::Json ToDict() const override { return {}; }
    bool FromDict(const core::Json&) override { return true; }
};

// Offers one id for each failure: "other" makes an object that is no Counter, and "unknown" makes
// none. The remaining ids make a Counter.
std::shared_ptr<IJSONable> Make(const std::string& id) {
    if (id == "other")
        return std::make_shared<Other>();
    if (id == "unknown")
        return nullptr;
    return std::make_shared<Counter>();
}

TEST(JsonReaders, SingleRecordIsReadOnlyWhenItHasEntries) {
    const core::Json empty = core::Json::object();
    const core::Json full = {{"value", 5}};
    EXPECT_EQ(ObjectFromDict<Counter>(nullptr).reads, 0);
    EXPECT_EQ(ObjectFromDict<Counter>(&empty).reads, 0);
    EXPECT_EQ(ObjectFromDict<Counter>(&full).value, 5);
}

TEST(JsonReaders, KeyedRecordsKeepRejectedAndMalformedEntries) {
    const core::Json dict = {{"a", {{"value", 1}}}, {"b", 7}, {"c", {{"value", 3}, {"ok", false}}}};
    auto read = ObjectsFromDict<Counter>(&dict);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read["a"].value, 1);
    EXPECT_EQ(read["b"].reads, 0) << "a value that is no record makes a default object";
    EXPECT_EQ(read["c"].value, 3);
    EXPECT_TRUE(ObjectsFromDict<Counter>(nullptr).empty());

    auto made = ObjectsFromDictFromFactory<Counter>(&dict, Make);
    EXPECT_EQ(made.size(), 3u);
    // With a factory even the bare number 7 is passed to FromDict, so "b" counts one read here
    // against none above.
    EXPECT_EQ(made["b"]->reads, 1);
    // A null dictionary is an error for the factory reader, although ObjectsFromDict turns it into
    // an empty map.
    EXPECT_THROW(ObjectsFromDictFromFactory<Counter>(nullptr, Make), JsonReadError);
    const core::Json wrong = {{"other", core::Json::object()}};
    EXPECT_THROW(ObjectsFromDictFromFactory<Counter>(&wrong, Make), JsonReadError);
}

TEST(JsonReaders, ListedRecordsDropRejectedAndUnknownOnes) {
    fixture::ErrorLog log;
    const core::Json list = core::Json::array({{{"id", "x"}, {"value", 1}},
                                               {{"id", "unknown"}},
                                               {{"id", "y"}, {"ok", false}},
                                               {{"id", "z"}, {"value", 3}}});
    auto read = ObjectsFromListFromFactory<Counter>(&list, Make);
    ASSERT_EQ(read.size(), 2u);
    // The result closes its gaps: "z" moves from position 3 to 1, so positions no longer match the
    // source list.
    EXPECT_EQ(read[1]->value, 3);
    // Only the id the factory does not know is logged; the rejected "y" goes silently.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ObjectsFromListFromFactory parse error: unknown"}));
    const core::Json noId = core::Json::array({{{"value", 1}}});
    EXPECT_THROW(ObjectsFromListFromFactory<Counter>(&noId, Make), JsonReadError);
    EXPECT_TRUE(ObjectsFromListFromFactory<Counter>(nullptr, Make).empty());

    // No factory is involved here, so the id "unknown" means nothing special and its entry becomes
    // an ordinary Counter.
    auto records = ReadList<Counter>(&list, true);
    EXPECT_EQ(records.size(), 3u) << "only the rejected record is dropped";
}

TEST(JsonReaders, PlainListsRequireTheirElementType) {
    const core::Json texts = core::Json::array({"a", "b"});
    const core::Json mixed = core::Json::array({"a", 1});
    EXPECT_EQ(ReadList<std::string>(&texts), (std::vector<std::string>{"a", "b"}));
    EXPECT_THROW(ReadList<std::string>(&mixed), JsonReadError);
    EXPECT_THROW(ReadList<std::string>(nullptr), JsonReadError);
    const core::Json numbers = core::Json::array({1, 2.5});
    // An integer is accepted where a double is wanted, but 2.5 is refused as an int64_t below
    // rather than truncated.
    EXPECT_EQ(ReadList<double>(&numbers), (std::vector<double>{1, 2.5}));
    EXPECT_THROW(ReadList<int64_t>(&numbers), JsonReadError);
    const core::Json record = {{"list", texts}};
    // The pointer leads into the parent object and is no copy, so it is valid only as long as the
    // parent's entry is.
    EXPECT_EQ(JsonChild(&record, "list"), &record["list"]);
    EXPECT_EQ(JsonChild(&record, "none"), nullptr);
}

} // namespace
