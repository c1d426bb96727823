/*
 * Keeps a count per royal id and turns it into a multiplier that compounds with each unit, then
 * folds the entries into one overall multiplier and total. Those two are cached: Add and FromDict
 * change the entries only, and ReCalc brings the cache up to date. When an affect changes, the
 * entry multipliers are rebuilt first and the cache after them.
 */
#include "state/royal_exchange.h"

#include "state/extensions.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {
constexpr double kCostFactor = 20.0;
} // namespace

void RoyalExchange::Clear() {
    _multiplier = 1.0;
    _total = 0;
    royaldata.clear();
}

RoyalExchange::RoyalData* RoyalExchange::Find(const std::string& id) {
    for (auto& royal : royaldata)
        if (royal.id == id)
            return &royal;
    return nullptr;
}

const RoyalExchange::RoyalData* RoyalExchange::Find(const std::string& id) const {
    for (const auto& royal : royaldata)
        if (royal.id == id)
            return &royal;
    return nullptr;
}

void RoyalExchange::Add(const std::string& id, int count) {
    RoyalData* royal = Find(id);
    if (!royal)
        royal = &royaldata.emplace_back(RoyalData{id, 0, 1.0});
    royal->count += count;
    royal->multiplier = CalcMultiplier(royal->count);
}

int RoyalExchange::GetCount(const std::string& id) const {
    const RoyalData* royal = Find(id);
    return royal ? royal->count : 0;
}

// The affect bonus joins the base before the power, so it compounds too: a base of 1.02 and a
// bonus of 0.03 with count 2 give 1.05 * 1.05 = 1.1025. Count 0 gives 1.
double RoyalExchange::CalcMultiplier(int count) const {
    return std::pow(CalcBonus("bonus", "*") + data::general::royal::bonus, count);
}

double RoyalExchange::CalcBaseMultiplier() const { return data::general::royal::bonus; }

// Grows with the base alone, without affect bonuses: a base of 1.1 and 2 held give floor(1.21 *
// 20) = 24.
double RoyalExchange::GetCost(const std::string& id) const {
    return std::floor(std::pow(data::general::royal::bonus, GetCount(id)) * kCostFactor);
}

void RoyalExchange::OnAffectChanged() {
    for (auto& royal : royaldata)
        royal.multiplier = CalcMultiplier(royal.count);
    ReCalc();
}

void RoyalExchange::ReCalc() {
    _multiplier = 1.0;
    _total = 0;
    for (const auto& royal : royaldata) {
        _multiplier *= royal.multiplier;
        _total += royal.count;
    }
}

nlohmann::ordered_json RoyalExchange::ToDict() const {
    auto royals = nlohmann::ordered_json::object();
    for (const auto& royal : royaldata)
        royals[royal.id] = {{"id", royal.id}, {"count", royal.count}};
    return {{"id", ID}, {"royals", royals}};
}

bool RoyalExchange::FromDict(const nlohmann::ordered_json& d) {
    ID = ObjectExtensionsClass::TextAt(d, "id");
    royaldata.clear();
    const auto royals = d.find("royals");
    if (royals == d.end() || royals->is_null())
        return true;
    if (!royals->is_structured())
        throw std::invalid_argument("royal exchange: \"royals\" is not a collection");
    for (const auto& entry : *royals) {
        // The multiplier stays 1.0 until OnAffectChanged or Add computes it; ReCalc multiplies the
        // entries as they stand.
        RoyalData royal{ObjectExtensionsClass::TextAt(entry, "id"),
                        ObjectExtensionsClass::IntAt(entry, "count"), 1.0};
        // For a repeated id the first entry wins.
        if (!Find(royal.id))
            royaldata.push_back(std::move(royal));
    }
    return true;
}
