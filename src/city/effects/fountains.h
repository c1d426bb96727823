#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

#include <string>
#include <vector>

namespace engine {
class Particles;
}

namespace city {

/// The coin fountain, spray and burst effects of each currency, so that every location pays in its own
/// coins.
class FountainsTemplates final : public engine::Component {
public:
    struct FountainData {
        std::string currency;
        engine::Prefab fontain, fontainX3, bossHit, oneShot;
    };

    /// Parallel lists, one entry per currency.
    void Describe(engine::Fields& fields) override {
        fields("currencies", currencies)("fontains", fontains)("fontainsX3", fontainsX3)(
            "bossHits", bossHits)("oneShots", oneShots);
    }

    static FountainsTemplates* Instance() { return instance.Get(); }
    static engine::Prefab GetFontain(const std::string& currency);
    static engine::Prefab GetFontainX3(const std::string& currency);
    static engine::Prefab GetBossHit(const std::string& currency);
    static engine::Prefab GetOneShot(const std::string& currency);

private:
    void Wake() override;
    static const FountainData* Row(const std::string& currency, const char* lookup);

    static inline engine::Ref<FountainsTemplates> instance;
    std::vector<std::string> currencies;
    std::vector<engine::Prefab> fontains, fontainsX3, bossHits, oneShots;
    std::vector<FountainData> rows;
};

/// Sits on a fountain, spray or burst and lets out its particles at once.
class MoneyFountainMono final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Emit(int count);
    void Stop();

private:
    engine::Ref<engine::Particles> s1, s2, s3;
};

/// The ring of dust where a shop's new part lands.
class DustEffect final : public engine::Component {
public:
    static constexpr int kParticles = 20;
    void Describe(engine::Fields& fields) override;
    void Emit();
    void Stop();

private:
    engine::Ref<engine::Particles> s, s2;
};

} // namespace city
