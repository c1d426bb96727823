/*
 * Declares a singleton that holds two lists of shared upgrades and offers several ways to buy from
 * them, by object, by id or from a viewer. Scene events drive it: CollectData runs UpdateList, and
 * the step before a scene unloads runs ClearList. Beside it stands a component whose shown flag
 * can be read from outside and which keeps a handle to its routine.
 */
#pragma once

#include "city/scene_load.h"
#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Upgrade;
namespace data {
struct upgrade;
}

namespace city {

/// Keeps the upgrades on offer for the selected business, regular and advanced, and carries out their
/// purchase.
class UpgradesManager final : public engine::Singleton<UpgradesManager>,
                              public SceneLoadListener,
                              public DataCollector {
public:
    using List = std::vector<std::shared_ptr<Upgrade>>;

    std::function<void(const List&, const List&)> OnUpdateList;

    // The reference follows later changes to the list, so copy it before looping over anything
    // that may update or clear it.
    const List& UpgradeList() const { return _upgradeList; }
    const List& UpgradeAdvancedList() const { return _upgradeAdvancedList; }
    // Two string keys lead to plain pointers, which own nothing and are valid only as long as the
    // records they point to.
    const std::map<std::string, std::map<std::string, std::vector<const data::upgrade*>>>&
    ThreadDict() const {
        return _threadDict;
    }

    void UpdateList();
    void ClearList();
    void BuyUpgrade(const std::shared_ptr<Upgrade>& upgrade);
    void BuyUpgrade(const std::string& id);
    void BuyUpgradeFromViewer();
    std::shared_ptr<Upgrade> GetUpgradeByID(const std::string& id) const;

    void CollectData() override { UpdateList(); }
    void OnLoadScene(const std::string&) override {}
    void OnBeforeUnloadScene() override { ClearList(); }
    void OnUnloadScene() override {}

private:
    void Wake() override;
    void Start() override;
    void OnUpgradeDisappeared(Upgrade& upgrade);

    List _upgradeList, _upgradeAdvancedList;
    std::map<std::string, std::map<std::string, std::vector<const data::upgrade*>>> _threadDict;
};

/// The HUD marker that bounces while a newly unlocked upgrade waits to be seen.
class ExPoint final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("animationWaitTime", _animationWaitTime); }

    void SetEnabled(bool enabled);
    bool IsShown() const { return shown; }

private:
    void Start() override;
    engine::Routine Bounce();

    std::vector<engine::Ref<engine::Object>> parts;
    engine::RoutineHandle _bounce;
    // The value until Describe's visitor sets another one.
    float _animationWaitTime = 2.0f;
    bool shown = false;
};

} // namespace city
