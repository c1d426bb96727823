/*
 * Owns a list of affects and answers what they add up to for a parameter and tag. AddAffect keeps
 * one entry per combination of type, action, parameter and tag, passing further values to the one
 * it finds. Additions and removals end in OnAffectChanged.
 */
#include "state/upgradable.h"

#include <algorithm>

double Upgradable::CalcBonus(const std::string& param, const std::string& tag) const {
    double sum = 0.0;
    for (const auto& affect : _affects)
        if (affect->IsParam(Affect::act_bonus, param) && affect->IsTag(tag))
            sum += affect->GetResultValue();
    return sum;
}

// Starts at 1, so no match leaves a value unchanged; results of 2 and 3 give 6, where CalcBonus
// would give 5.
double Upgradable::CalcMultiplier(const std::string& param, const std::string& tag) const {
    double product = 1.0;
    for (const auto& affect : _affects)
        if (affect->IsParam(Affect::act_multiplier, param) && affect->IsTag(tag))
            product *= affect->GetResultValue();
    return product;
}

void Upgradable::AddAffect(const data::affect& afdata, double value, const std::string& tag,
                           Adventure* adventure) {
    AddAffect(AffectSpec::From(afdata), value, tag, adventure);
}

void Upgradable::AddAffect(const AffectSpec& spec, double value, const std::string& tag,
                           Adventure* adventure) {
    Affect* affect = GetAffect(spec, tag);
    if (affect) {
        affect->Add(value);
    } else {
        auto created = AffectFactory::Create(spec, value, adventure);
        // When the factory makes nothing, the list is unchanged and no change is announced.
        if (!created)
            return;
        created->SetTag(tag);
        // Taken before the move empties the owner; the affect itself stays put when the list
        // grows.
        affect = created.get();
        _affects.push_back(std::move(created));
        affect->OnValueChanged();
    }
    affect->Changed();
    OnAffectChanged();
}

Affect* Upgradable::GetAffect(const data::affect& afdata, const std::string& tag) const {
    return GetAffect(AffectSpec::From(afdata), tag);
}

Affect* Upgradable::GetAffect(const AffectSpec& spec, const std::string& tag) const {
    for (const auto& affect : _affects)
        if (affect->IsSame(spec.type, spec.action, spec.param, tag))
            return affect.get();
    return nullptr;
}

// Destroys the matching affects, so pointers to them from GetAffect must not be kept.
void Upgradable::removeAffect(const std::string& tag) {
    std::erase_if(_affects, [&](const std::unique_ptr<Affect>& affect) { return affect->IsTag(tag); });
    OnAffectChanged();
}

void Upgradable::ClearAffects() {
    _affects.clear();
    OnAffectChanged();
}

std::string Upgradable::ToString() const {
    std::string text;
    for (const auto& affect : _affects)
        text += affect->ToString() + "\n";
    return text;
}
