#pragma once

#include "core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Business;

namespace city {

class MainController;

/// A manager figure behind a shop's counter, as its shop sees it.
class CrewMember {
public:
    virtual ~CrewMember() = default;
    virtual const std::string& BusinessID() const = 0;
    /// The figure's 1-based place in its shop's crew.
    virtual void SetIndex(int index) = 0;
    virtual void AddCustomer(engine::Object& customer) = 0;
    virtual void RemoveCustomer(engine::Object& customer) = 0;
};

/// Collects the scene's manager figures and hands each shop its crew.
class BusinessManagerController final : public engine::Singleton<BusinessManagerController> {
public:
    std::vector<CrewMember*> GetCrew(const std::string& businessId) const;

private:
    void Wake() override;

    std::vector<engine::Ref<engine::Component>> _managers;
};

/// A business's shop in the location scene: shows its props up to the business's progress level, drops the
/// newest one in when a purchase reaches it, and sends a stream of customers while a sellout runs.
class BusinessMono final : public engine::Component {
public:
    static constexpr double kSelloutSpawnDelayMs = 750;
    static constexpr double kCelebrationSeconds = 30;

    /// Asks the customer spawner for one customer near the shop of that business.
    static inline core::Signal<const std::string&> OnSpawnCustomerNearShop;

    void Describe(engine::Fields& fields) override {
        fields("id", id)("upgradeList", upgradeList)("selloutSpawnDelay", selloutSpawnDelay);
    }

    const std::string& Id() const { return id; }
    Business* Get() const { return business.get(); }
    void Init();
    void Upgrade(int levelCount);
    void SetSelloutActivate(bool value) { sellout += value ? 1 : -1; }
    /// Passed on to every crew figure that is active in the scene.
    void AddCustomer(engine::Object& human);
    void RemoveCustomer(engine::Object& human);
    const std::vector<CrewMember*>& GetCrew() const { return _crewList; }
    /// A value that changes only once a new one has held for two seconds, or at once when forced.
    int GetPower() const { return power; }
    bool IsPowerChanged(int newPower, bool force);
    /// Shops stand still; kept for scenes that call it.
    void EnableMovement() {}
    int Sellout() const { return sellout; }
    /// The prop objects, in progress order.
    const std::vector<engine::Ref<engine::Object>>& Props() const { return upgradeList; }

private:
    void Wake() override;
    void Step() override;
    engine::Routine Celebrate();
    void ShowProps(int progressLevel, bool animateNewest);
    void ShowCrew();

    std::string id;
    // Shared, so that a view reading the shop between an abdication and the shop's next Init still reads a
    // whole business.
    std::shared_ptr<Business> business;
    std::vector<engine::Ref<engine::Object>> upgradeList;
    std::vector<CrewMember*> _crewList;
    int sellout = 0;
    /// Milliseconds between two customers of a sellout's stream.
    double selloutSpawnDelay = kSelloutSpawnDelayMs;
    double tillNextSelloutSpawn = 0;
    int power = -1;
    int tempPower = -1;
    int64_t powerChangeTimestamp = 0;
};

/// Sets a level from 0 to 3 by how much is earned per second, for looks that grow with the profit.
class ProfitPerSec final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    static int LevelFor(double profitPerSecond);
    int Level() const { return level; }

private:
    void Start() override;
    void FixedStep() override;

    engine::Ref<MainController> main;
    engine::Ref<engine::Component> animator;
    bool totalProfit = false;
    int level = 0;
};

} // namespace city
