/*
 * Looks up effect prefabs by currency and fires the particle systems of spawned effects. The
 * template component joins its parallel lists into rows when it wakes and registers itself as the
 * instance that the static getters read, so lookups find nothing before that. The effect
 * components share one burst routine.
 */
#include "city/effects/fountains.h"

#include "core/log.h"
#include "engine/render/drawn_components.h"

namespace city {

namespace {
constexpr float kPreSimulate = 0.0001f;

// Clearing comes first, so that particles left from an earlier use of the effect vanish and the
// new ones are not wiped.
void Burst(engine::Particles* system, int count) {
    if (!system)
        return;
    system->Clear();
    system->Simulate(kPreSimulate, true, true);
    system->Emit(count);
}
} // namespace

void FountainsTemplates::Wake() {
    rows.clear();
    // `currencies` sets the number of rows. A shorter list yields empty prefabs: with three
    // currencies and two boss hits, the third row has no boss hit.
    auto at = [](const std::vector<engine::Prefab>& list, std::size_t i) {
        return i < list.size() ? list[i] : engine::Prefab{};
    };
    for (std::size_t i = 0; i < currencies.size(); ++i)
        rows.push_back({currencies[i], at(fontains, i), at(fontainsX3, i), at(bossHits, i), at(oneShots, i)});
    instance = engine::Ref<FountainsTemplates>(this);
}

// The first row wins when a currency is listed twice. The pointer leads into `rows`, so it must
// not be kept beyond the next Wake, which rebuilds them. A missing instance is logged just like an
// unknown currency.
const FountainsTemplates::FountainData* FountainsTemplates::Row(const std::string& currency,
                                                                const char* lookup) {
    if (auto* self = instance.Get())
        for (const FountainData& row : self->rows)
            if (row.currency == currency)
                return &row;
    core::Log::Error("{} for currency not found: {}", lookup, currency);
    return nullptr;
}

// An empty prefab means either an unknown currency, which is logged, or a slot left unfilled,
// which is not.
engine::Prefab FountainsTemplates::GetFontain(const std::string& currency) {
    const FountainData* row = Row(currency, "GetFontain");
    return row ? row->fontain : engine::Prefab{};
}

engine::Prefab FountainsTemplates::GetFontainX3(const std::string& currency) {
    const FountainData* row = Row(currency, "GetFontainX3");
    return row ? row->fontainX3 : engine::Prefab{};
}

engine::Prefab FountainsTemplates::GetBossHit(const std::string& currency) {
    const FountainData* row = Row(currency, "GetBossHit");
    return row ? row->bossHit : engine::Prefab{};
}

engine::Prefab FountainsTemplates::GetOneShot(const std::string& currency) {
    const FountainData* row = Row(currency, "GetOneShot");
    return row ? row->oneShot : engine::Prefab{};
}

void MoneyFountainMono::Describe(engine::Fields& fields) { fields("s1", s1)("s2", s2)("s3", s3); }

// The count applies to each system: 10 with all three set lets out 30 particles.
void MoneyFountainMono::Emit(int count) {
    for (auto* system : {s1.Get(), s2.Get(), s3.Get()})
        Burst(system, count);
}

void MoneyFountainMono::Stop() {
    for (auto* system : {s1.Get(), s2.Get(), s3.Get()})
        if (system)
            system->Clear();
}

void DustEffect::Describe(engine::Fields& fields) { fields("s", s)("s2", s2); }

void DustEffect::Emit() {
    Burst(s.Get(), kParticles);
    Burst(s2.Get(), kParticles);
}

void DustEffect::Stop() {
    for (auto* system : {s.Get(), s2.Get()})
        if (system)
            system->Clear();
}

} // namespace city
