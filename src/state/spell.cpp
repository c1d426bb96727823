/*
 * Runs spells against the clock: a cast fires the subclass hooks, which mostly apply affects to
 * the playthrough under the spell's id, and the first Update after the time is up fires the hook
 * that removes them. Init loads the row and has to come before a cast, since subclasses read that
 * row in OnActivate. Durations are kept in seconds, while the start and the time left are in
 * milliseconds. A factory table at the end maps ids to the spell classes.
 */
#include "state/spell.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/number_format.h"
#include "core/numeric.h"
#include "state/adventure.h"
#include "state/assistant.h"
#include "state/business.h"
#include "state/extensions.h"
#include "state/mana.h"
#include "state/stats.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

constexpr int64_t msPerSecond = 1000;
const std::string anyTag = "*";

int64_t Now() { return core::Clock::Current().NowMs(); }

// Text that does not parse counts as 0.
float RowFloat(const std::string& text) { return static_cast<float>(core::ParseDouble(text).value_or(0.0)); }

// Nearest whole number, halves to the even one.
float RoundEven(float value) { return std::nearbyint(value); }
double RoundEven(double value) { return std::nearbyint(value); }

std::string Signature(const std::string& affect, float value) {
    return affect + ":" + core::FormatGeneral(value);
}

} // namespace

void Spell::Init(const std::string& id) {
    _id = id;
    _row = data::spell::get(id, true);
    if (!_row)
        return;
    _baseCost = _row->mana;
    _baseDuration = _row->duration;
    _duration = CalcDuration();
    _cost = CalcCost();

    // Init runs a second time when a stored spell is loaded, so the old condition and its
    // subscription are dropped first. _isUnlocked is left as it is, which keeps the unlocked event
    // to once per object.
    _recheck.Clear();
    _unlockConditions.Clear();
    _unlockConditions.OnConditionCompleteEvent.Connect(_recheck, [this] { Check(); });
    if (!_row->condition.empty())
        _unlockConditions.AddCondition(
            ConditionFactory::Create(_adventure, _row->condition, ConditionFactory::param));
    Check();
    Update();
}

void Spell::Check() {
    if (!_unlockConditions.IsCompleted() || _isUnlocked)
        return;
    _isUnlocked = true;
    OnSpellUnlockedEvent(*this);
}

// Seconds: a base of 60 with bonus 10 and multiplier 1.5 gives 105.
int64_t Spell::CalcDuration() const {
    const auto bonus = static_cast<float>(CalcBonus("duration", anyTag));
    const auto multiplier = static_cast<float>(CalcMultiplier("duration", anyTag));
    return core::SaturatingCast<int64_t>((bonus + static_cast<float>(_baseDuration)) * multiplier);
}

// The multiplier divides here, so a larger one makes the spell cheaper: base 100, bonus 20 and
// multiplier 2 give 60.
int Spell::CalcCost() const {
    const auto bonus = static_cast<float>(CalcBonus("cost", anyTag));
    const double multiplier = CalcMultiplier("cost", anyTag);
    return core::SaturatingCast<int>(static_cast<double>(bonus + static_cast<float>(_baseCost)) / multiplier);
}

void Spell::Update() {
    _cost = CalcCost();
    // Example: a 30 s run started at 1000000 ms has 20000 left at 1010000 and -1 at 1030001, where
    // it ends.
    _leftTime = (_duration + _addedDuration) * msPerSecond + _starterAt - Now();
    // _ended lets OnDeactivate run once per run, although the time left stays negative on later
    // updates.
    if (_leftTime < 0 && !_ended) {
        OnDeactivate();
        _duration = CalcDuration();
        _ended = true;
    }
}

// Only compares; Activate neither checks nor spends mana, so that is up to the caller.
bool Spell::CanCast() const { return _adventure.GetMana().GetValue() >= static_cast<float>(_cost); }

void Spell::Activate() {
    _duration = CalcDuration();
    OnPreActivate();
    // Affects are applied only when a run starts. A cast during a run just lengthens it, so the
    // same affect is not applied a second time, while OnPreActivate above has its effect on every
    // cast.
    if (_ended) {
        OnActivate();
        _addedDuration = 0;
        _starterAt = Now();
    } else {
        // The start stays put and the total grows: a second cast of a 30 s spell after 10 s leaves
        // 50 s.
        _addedDuration += _duration;
    }
    _ended = false;
}

// Keeps the stored start and extension, unlike Activate. The signature is not saved, so OnActivate
// works it out again from the current stats.
void Spell::Reactivate() {
    _ended = false;
    OnActivate();
}

float Spell::GetProgress() const {
    const auto total = static_cast<float>(_duration + _addedDuration);
    if (total <= 0.0f)
        return 0.0f;
    const auto elapsed = static_cast<float>(Now() - _starterAt) / 1000.0f;
    return 1.0f - elapsed / total;
}

void Spell::ResetTimer() {
    _addedDuration = 0;
    _starterAt = Now();
}

// The signature carries the strength computed at cast time. Removal has to name the same text, so
// it is stored rather than computed again from stats that may have moved during the run.
void Spell::ApplySignature(const std::string& sig) {
    _sig = sig;
    _adventure.ApplyAffect(_sig, _id);
}

void Spell::RemoveSignature() { _adventure.RemoveAffect(_sig, _id); }

nlohmann::ordered_json Spell::ToDict() const {
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    dict["id"] = _id;
    dict["startedAt"] = _starterAt;
    // A run extended by casting again keeps its extension across a restart; a plain run stores only its
    // start.
    if (_addedDuration > 0 && !_ended)
        dict["addedDuration"] = _addedDuration;
    return dict;
}

bool Spell::FromDict(const nlohmann::ordered_json& dict) {
    _id = ObjectExtensionsClass::TextAt(dict, "id");
    _starterAt = ObjectExtensionsClass::LongAt(dict, "startedAt");
    _addedDuration = ObjectExtensionsClass::LongAt(dict, "addedDuration");
    // A stored run that is still going resumes; Reactivate applies its affects at start-up.
    _ended = true;
    // Has to follow the loading of the times, because Init ends in Update, which derives the time
    // left from them. With _ended still true, a run that expired meanwhile does not call
    // OnDeactivate for affects that were never applied.
    Init(_id);
    return true;
}

void TaxCollectionSpell::OnActivate() {
    Adventure& adventure = GetAdventure();
    const int seconds = core::ParseInt32(Row().value2).value_or(0);
    adventure.AddCurrency(adventure.GetStats().Get("ProfitPerSec") * seconds,
                          adventure.GetCurrentLocationCurrency());
    adventure.GetAssistant().Update(static_cast<double>(seconds) * msPerSecond);
}

float CallToArmSpell::GetDescValue(Adventure& adventure) {
    const data::spell* row = data::spell::get(ID, true);
    if (!row)
        return 0.0f;
    const float builds = static_cast<float>(adventure.GetStats().Get("gAllBuild"));
    // Example: value1 of 2, 50 builds and value2 of 0.5 give sqrt(100) / 100 + 1 = 1.1.
    return std::pow(RowFloat(row->value1) * builds, RowFloat(row->value2)) / 100.0f + 1.0f;
}

void CallToArmSpell::OnActivate() {
    ApplySignature(Signature("upAllBusiness", GetDescValue(GetAdventure())));
}

void HollyLight::OnActivate() { ApplySignature("upTreasure:" + Row().value1); }

void BloodFrenzySpell::OnActivate() { ApplySignature("upApocalypseBusiness:" + Row().value1); }

// Splits value1 at the commas, so "a:2,b:3" applies "a:2" and "b:3"; spaces are not trimmed.
// ApplySignature remembers only the last one, hence the separate _applied list for the end of the
// run.
void FaireChantingSpell::OnActivate() {
    _applied.clear();
    const std::string& list = Row().value1;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        _applied.push_back(
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        ApplySignature(_applied.back());
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

void FaireChantingSpell::OnDeactivate() {
    for (const std::string& sig : _applied)
        GetAdventure().RemoveAffect(sig, ID);
    _applied.clear();
}

// A logarithm to base 3.1, so growth slows with the clicks: 0 clicks give 1, 30 give about 3.035 *
// 1.75 + 1 = 6.31.
float MoonBlessingSpell::GetDescValue(Adventure& adventure) {
    const double clicks = adventure.GetStats().Get("gClickTotal");
    return static_cast<float>(std::max(std::log(clicks + 1.0) / std::log(3.1) * 1.75 + 1.0, 1.0));
}

void MoonBlessingSpell::OnActivate() {
    ApplySignature(Signature("upAllBusiness", GetDescValue(GetAdventure())));
}

float GodsHandSpell::GetDescValue(Adventure& adventure) {
    const data::spell* row = data::spell::get(ID, true);
    if (!row)
        return 0.0f;
    return static_cast<float>(adventure.GetMana().CalcRegen() * GameUtils::str2double(row->value1));
}

void GodsHandSpell::OnActivate() { ApplySignature(Signature("upAllBusiness", GetDescValue(GetAdventure()))); }

void NightTimeSpell::OnActivate() {
    const auto level = static_cast<float>(GetAdventure().GetBusiness("furniture")->GetLevel());
    // Level 100 with value1 of 0.02 gives 3; level 0 gives a neutral 1.
    ApplySignature(Signature("spNightTime", level * RowFloat(Row().value1) + 1.0f));
}

// Example: 32 trophies give 32^0.8 = 16, then (3200 + 1) / 100 + 1 = 33.01. With none the result
// is 1.01.
float HellfireBlastSpell::GetDescValue(Adventure& adventure) {
    const auto trophies = static_cast<float>(adventure.GetTrophies().size());
    return (RoundEven(std::pow(trophies, 0.8f) * 200.0f) + 1.0f) / 100.0f + 1.0f;
}

void HellfireBlastSpell::OnActivate() {
    ApplySignature(Signature("spHellfireBlast", GetDescValue(GetAdventure())));
}

// The amount of faction currency per cast, a rounded logarithm to base 2.8: 100 angels give 4.48,
// so 4, and 0 angels give 0.
float GoblinsGreedSpell::GetDescValue(Adventure& adventure) {
    return static_cast<float>(RoundEven(std::log(adventure.GetCurrency("angels") + 1.0) / std::log(2.8)));
}

// The profit multiplier, 0.75 percent per step of a logarithm to base 3.15: a treasure of 99 gives
// about 4.01 steps, so 1.03.
float GoblinsGreedSpell::GetDescValue2(Adventure& adventure) {
    const auto treasure =
        static_cast<float>(std::log(adventure.GetStats().Get("gTreasure") + 1.0) / std::log(3.15));
    return treasure * 0.75f / 100.0f + 1.0f;
}

void GoblinsGreedSpell::OnPreActivate() {
    GetAdventure().GetAssistant().AddRandomFactionCurrency(GetDescValue(GetAdventure()), 1);
}

void GoblinsGreedSpell::OnActivate() {
    ApplySignature(Signature("upAllBusiness", GetDescValue2(GetAdventure())));
}

namespace {

template <typename T>
std::unique_ptr<Spell> Make(Adventure& adventure) {
    // Init can raise OnSpellUnlockedEvent, so listeners may see the spell before the caller of the
    // factory holds it.
    auto spell = std::make_unique<T>(adventure);
    spell->Init(T::ID);
    return spell;
}

struct FactoryEntry {
    // A reference, so it must name a string that outlives the table, as the static ID members do.
    const std::string& id;
    std::unique_ptr<Spell> (*method)(Adventure&);
};

const std::vector<FactoryEntry>& FactoryData() {
    static const std::vector<FactoryEntry> entries = {
        {TaxCollectionSpell::ID, &Make<TaxCollectionSpell>},
        {CallToArmSpell::ID, &Make<CallToArmSpell>},
        {HollyLight::ID, &Make<HollyLight>},
        {BloodFrenzySpell::ID, &Make<BloodFrenzySpell>},
        {FaireChantingSpell::ID, &Make<FaireChantingSpell>},
        {MoonBlessingSpell::ID, &Make<MoonBlessingSpell>},
        {GodsHandSpell::ID, &Make<GodsHandSpell>},
        {NightTimeSpell::ID, &Make<NightTimeSpell>},
        {HellfireBlastSpell::ID, &Make<HellfireBlastSpell>},
        {GoblinsGreedSpell::ID, &Make<GoblinsGreedSpell>},
    };
    return entries;
}

} // namespace

std::unique_ptr<Spell> SpellFactory::Create(Adventure& adventure, const std::string& id) {
    for (const FactoryEntry& entry : FactoryData())
        if (entry.id == id)
            return entry.method(adventure);
    core::Log::Error("SpellFactory: uknown spell: {}", id);
    return nullptr;
}

std::vector<std::string> SpellFactory::Ids() {
    std::vector<std::string> ids;
    for (const FactoryEntry& entry : FactoryData())
        ids.push_back(entry.id);
    return ids;
}
