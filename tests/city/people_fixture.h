#pragma once

#include "city_fixture.h"

#include "city/boss/boss_controller.h"
#include "city/boss/boss_human.h"
#include "city/people/customer_human.h"
#include "city/people/humanoid_spawner.h"
#include "city/people/manager_human.h"
#include "city/people/questman.h"

namespace city_test {

/// The skill window as the manager sees it: keeps the handler of the last opening.
class FakeSkillWindow final : public engine::Component, public city::SkillInfoWindow {
public:
    void Setup(const std::string& skill, bool canActivate, std::function<void(bool)> onClose) override {
        if (handler)
            handler(false);
        shownSkill = skill;
        activate = canActivate;
        handler = std::move(onClose);
    }
    void Answer(bool value) {
        auto h = std::move(handler);
        handler = nullptr;
        if (h)
            h(value);
    }
    std::string shownSkill;
    bool activate = false;
    std::function<void(bool)> handler;
};

/// The city of the small fixture with its people: three shops with volumes, points and a floor, a manager
/// in shop_a (two) and shop_b, a street of points and two spawn points; the crowd's templates are plain
/// figures without a look of their own.
class People : public City {
protected:
    Layout SceneLayout() const override;
    void SetUp() override;
    /// Starts the city with shop_a and shop_b open and the crowd's tutorial step done.
    void StartStreet(bool crowd = false);

    city::HumanoidSpawnerManager& Spawner() const { return *city::HumanoidSpawnerManager::Instance(); }
    /// A shopper sent running into a shop, once it stands inside.
    city::CustomerHuman& CustomerInShop(const std::string& shop, bool diamond = false);
    city::ManagerHuman& ManagerOf(const std::string& name) { return Get<city::ManagerHuman>(name); }
    Business& B(const std::string& id) { return *adventure->GetBusiness(id); }
    /// Moves the wall clock on without running frames, so a tap gate opens.
    void Wait(int64_t ms) { clock->Advance(ms); }
};

} // namespace city_test
