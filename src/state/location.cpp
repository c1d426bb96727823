/*
 * Keeps a location's bosses as a chain: the design rows whose location matches Align, in table
 * order, with BossID as the index of the next or current one. FetchBossData rebuilds that list,
 * IsCanSpawnBoss asks whether the indexed row may appear at a business, CreateBoss makes it
 * current, and KillBoss drops it and moves the index on. Saves hold the index and the live boss's
 * health and diamonds, while its other traits are read from the design row again on load.
 */
#include "state/location.h"

#include "core/json.h"
#include "core/log.h"
#include "state/extensions.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

using nlohmann::ordered_json;

Boss::Boss(const data::boss* row) {
    if (!row) {
        core::Log::Error("Boss Data is Null!");
        return;
    }
    Id = row->id;
    Behaviour = row->script;
    Currency = row->currency;
    HealthMax = GameUtils::str2float(row->health);
    _health = HealthMax;
    Attraction = row->attraction;
    PrefabName = row->prefab;
}

// The inner max keeps the upper bound from falling below zero, since std::clamp needs its bounds
// in order; a maximum of -5 gives the range 0 to 0.
void Boss::SetHealth(float value) { _health = std::clamp(value, 0.0f, std::max(HealthMax, 0.0f)); }

bool Boss::AddDiamond(const std::string& busId) {
    for (auto& [id, count] : _droppedDiamonds)
        if (id == busId) {
            // The first drop stores 1, the next two raise it to 2 and 3, and a fourth finds 3 here
            // and is refused.
            if (count > 2)
                return false;
            ++count;
            return true;
        }
    _droppedDiamonds.emplace_back(busId, 1);
    return true;
}

int Boss::GetDroppedDiamonds(const std::string& busId) const {
    for (const auto& [id, count] : _droppedDiamonds)
        if (id == busId)
            return count;
    return 0;
}

ordered_json Boss::ToDict() const {
    ordered_json dropped = ordered_json::object();
    for (const auto& [id, count] : _droppedDiamonds)
        dropped[id] = count;
    return ordered_json{{"id", Id},
                        {"health", core::JsonFloat(_health)},
                        {"healthmax", core::JsonFloat(HealthMax)},
                        {"dropped_diamonds", std::move(dropped)}};
}

bool Boss::FromDict(const ordered_json& dict) {
    Id = ObjectExtensionsClass::TextAt(dict, "id");
    const data::boss* row = data::boss::get(Id, true);
    if (!row)
        throw std::invalid_argument("boss without a design row: " + Id);
    _health = ObjectExtensionsClass::FloatAt(dict, "health");
    HealthMax = ObjectExtensionsClass::FloatAt(dict, "healthmax");
    PrefabName = row->prefab;
    Attraction = row->attraction;
    Behaviour = row->script;
    Currency = row->currency;
    _droppedDiamonds.clear();
    if (const auto* dropped = ExtensionsClass::GetValueOrDefault(dict, "dropped_diamonds"))
        for (const auto& [id, count] : dropped->items())
            _droppedDiamonds.emplace_back(id, ObjectExtensionsClass::ToInt(count));
    return true;
}

// An empty Align returns before the clear, so the earlier list stays. The pointers refer to the
// table's own rows, and reordering those rows changes which boss a saved BossID means.
void Location::FetchBossData() {
    if (Align.empty())
        return;
    _bossData.clear();
    for (const auto& row : data::boss::items)
        if (row.location == Align)
            _bossData.push_back(&row);
}

bool Location::IsCanSpawnBoss(const std::string& business) {
    FetchBossData();
    return !_bossData.empty() && BossID >= 0 && static_cast<size_t>(BossID) < _bossData.size() &&
           !BossCurrent && _bossData[static_cast<size_t>(BossID)]->business == business;
}

// Each call builds a new boss at full health and replaces the current one; BossID stays put, so a
// second call repeats the same row.
std::shared_ptr<Boss> Location::CreateBoss() {
    FetchBossData();
    if (BossID < 0 || static_cast<size_t>(BossID) >= _bossData.size())
        return nullptr;
    BossCurrent = std::make_shared<Boss>(_bossData[static_cast<size_t>(BossID)]);
    return BossCurrent;
}

// With three rows the index runs 0, 1, 2 and then 3, where CreateBoss returns nullptr and
// IsCanSpawnBoss false.
void Location::KillBoss() {
    BossCurrent.reset();
    BossID += 1;
}

ordered_json Location::ToDict() const {
    // The key "locked" carries the Unlocked flag, so true means open; FromDict reads it in the
    // same sense.
    return ordered_json{{"id", BossID},
                        {"deltatime", Time->ToDict()},
                        {"boss", BossCurrent ? BossCurrent->ToDict() : ordered_json(nullptr)},
                        {"align", Align},
                        {"locked", Unlocked}};
}

bool Location::FromDict(const ordered_json& dict) {
    Align = ObjectExtensionsClass::TextAt(dict, "align");
    Time = std::make_unique<DeltaTime>();
    if (const auto* time = ExtensionsClass::GetValueOrDefault(dict, "deltatime"); time && !time->empty())
        Time->FromDict(*time);
    BossID = ObjectExtensionsClass::IntAt(dict, "id");
    auto locked = dict.find("locked");
    Unlocked = locked != dict.end() && locked->is_boolean() && locked->get<bool>();
    BossCurrent.reset();
    if (const auto* boss = ExtensionsClass::GetValueOrDefault(dict, "boss"); boss && !boss->empty()) {
        auto read = std::make_shared<Boss>();
        read->FromDict(*boss);
        // A boss saved with no health left is not restored, and BossID is unchanged, so the same
        // row can spawn again.
        if (read->GetHealth() > 0.0f)
            BossCurrent = std::move(read);
    }
    return true;
}
