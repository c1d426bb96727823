#pragma once

#include "core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

#include <cstdint>
#include <string>
#include <vector>

class Business;

namespace city {

class MainController;

/// A business's shop in the location scene: shows its props up to the business's progress level, drops the
/// newest one in when a purchase reaches it, and sends a stream of customers while a sellout runs.
class BusinessMono final : public engine::Component {
public:
    static constexpr double kSelloutSpawnDelayMs = 750;
    static constexpr double kCelebrationSeconds = 30;

    /// Asks the customer spawner for one customer near the shop of that business.
    static inline core::Signal<const std::string&> OnSpawnCustomerNearShop;

    void Describe(engine::Fields& fields) override { fields("id", id)("upgradeList", upgradeList); }

    const std::string& Id() const { return id; }
    Business* Get() const { return business; }
    void Init();
    void Upgrade(int levelCount);
    void SetSelloutActivate(bool value) { sellout += value ? 1 : -1; }
    int Sellout() const { return sellout; }
    /// The prop objects, in progress order.
    const std::vector<engine::Ref<engine::Object>>& Props() const { return upgradeList; }

private:
    void Wake() override;
    void Step() override;
    engine::Routine Celebrate();
    void ShowProps(int progressLevel, bool animateNewest);

    std::string id;
    Business* business = nullptr;
    std::vector<engine::Ref<engine::Object>> upgradeList;
    int sellout = 0;
    double tillNextSelloutSpawn = 0;
};

/// Sets a level from 0 to 3 by how much is earned per second, for looks that grow with the profit.
class ProfitPerSec final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("main", main)("totalProfit", totalProfit); }

    static int LevelFor(double profitPerSecond);
    int Level() const { return level; }

private:
    void FixedStep() override;

    engine::Ref<MainController> main;
    bool totalProfit = false;
    int level = 0;
};

} // namespace city
