/*
 * Runs a timed affect against the wall clock. Init builds the affect signature from the design
 * row, OnActivate applies it to the playthrough under the booster's id, and Update takes it off
 * once the time has run out. The start stamp is in milliseconds and the duration in seconds, and a
 * start of 0 means not started. The ended flag starts true, so a loaded booster has its affect
 * applied only by a later activation such as Reactivate.
 */
#include "state/booster.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/number_format.h"
#include "state/adventure.h"
#include "state/extensions.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {
int64_t Now() { return core::Clock::Current().NowMs(); }
} // namespace

std::shared_ptr<Booster> Booster::Create(Adventure* adventure, const std::string& id, const std::string& type,
                                         int64_t duration, float affectValue) {
    auto booster = std::make_shared<Booster>(adventure);
    booster->Init(id, type, duration, affectValue);
    return booster;
}

void Booster::Init(const std::string& id, const std::string& type, int64_t duration, float affectValue) {
    _id = id;
    _type = type;
    _duration = duration;
    _affectValue = affectValue;
    _booster = data::booster::get(type, true);
    _affects.clear();
    // The signature carries the value with the precision of a single float, as "2" or "1.5".
    const std::string affectName = _booster ? _booster->affectName : std::string();
    _affects.push_back(affectName + ":" + core::FormatGeneral(_affectValue));
    _icon = _booster ? _booster->icon : std::string();
    Update();
}

int64_t Booster::ComputeLeft() {
    // With a start of 1000000 and a duration of 60, a clock of 1045000 leaves 15000 ms.
    _leftTime = _starterAt + _duration * 1000 - Now();
    return _leftTime;
}

void Booster::OnActivate() {
    // An existing start is kept, so activating a loaded booster again does not give it its full
    // time back.
    if (_starterAt == 0)
        _starterAt = Now();
    _ended = false;
    if (!_adventure)
        return;
    for (const auto& signature : _affects)
        if (!signature.empty())
            _adventure->ApplyAffect(signature, _id);
}

void Booster::OnDeactivate() {
    if (!_adventure)
        return;
    // Removal passes the same signature and id as activation, so neither may change while the
    // affect is applied.
    for (const auto& signature : _affects)
        if (!signature.empty())
            _adventure->RemoveAffect(signature, _id);
}

void Booster::Update() {
    if (_starterAt == 0)
        return;
    // The flag makes the removal happen once, though Update keeps being called after the end.
    if (ComputeLeft() < 0 && !_ended) {
        OnDeactivate();
        _ended = true;
    }
}

void Booster::AddDuration(int64_t seconds) {
    if (_ended) {
        // The start is set before OnActivate, which would otherwise keep the old stamp and leave
        // the new time partly or wholly used up.
        _starterAt = Now();
        _duration = seconds;
        OnActivate();
    } else {
        // The start stays put, so 30 added to a 60 second booster makes it end 90 seconds after it
        // began.
        _duration += seconds;
    }
}

void Booster::Reactivate() {
    if (ComputeLeft() > 0) {
        _ended = false;
        OnActivate();
    }
}

void Booster::ResetTimer() {
    _starterAt = Now();
    core::Log::Info("reset {}", _starterAt);
}

bool Booster::IsActive() { return ComputeLeft() > 0; }

int64_t Booster::GetLeftTime() { return ComputeLeft(); }

float Booster::GetProgress() const {
    // A booster granted for no time has nothing left to show, rather than a fill that is no number.
    if (_duration <= 0)
        return 0.0f;
    // Gives the share of time left: 15 seconds into 60 is 0.75. The value is not clamped once time
    // is up.
    return 1.0f - static_cast<float>(Now() - _starterAt) / 1000.0f / static_cast<float>(_duration);
}

nlohmann::ordered_json Booster::ToDict() const {
    // Stores the start and not the time left, so the booster keeps running down while the game is
    // closed. Icon and signature are left out because Init rebuilds them from the type.
    return {{"id", _id},
            {"type", _type},
            {"duration", _duration},
            {"startedAt", _starterAt},
            {"affectValue", _affectValue}};
}

bool Booster::FromDict(const nlohmann::ordered_json& d) {
    // The type names the design row the booster is rebuilt from; a booster without one cannot be read.
    if (!d.contains("type"))
        throw std::invalid_argument("booster without a type");
    const auto id = ObjectExtensionsClass::TextAt(d, "id");
    const auto type = ObjectExtensionsClass::TextAt(d, "type");
    // Read before Init, whose closing Update works out the time left from this stamp.
    _starterAt = ObjectExtensionsClass::LongAt(d, "startedAt");
    const auto duration = ObjectExtensionsClass::LongAt(d, "duration");
    const auto affectValue = ObjectExtensionsClass::FloatAt(d, "affectValue");
    Init(id, type, duration, affectValue);
    return true;
}
