#pragma once

#include "city/effects/effect_targets.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/widgets/graphic.h"

#include <map>
#include <memory>
#include <string>

class Booster;

namespace engine {
class HorizontalLayoutGroup;
} // namespace engine

namespace ui {

/// One running booster in the HUD's row: its icon and the time it has left; it grows in when the booster
/// runs and shrinks away back to the pool when it has run out.
class BoosterMono final : public engine::Component {
public:
    static constexpr float animationTimeShow = 0.6f;
    static constexpr float animationDelay = 0.3f;
    static constexpr float animationTimeHide = 0.3f;

    void Describe(engine::Fields& fields) override { fields("icon", _icon)("time", _time); }
    void Setup(std::shared_ptr<Booster> booster);
    const std::string& Id() const { return id; }
    bool IsShown() const { return _isActive; }
    /// Where the icon stands on the screen.
    glm::vec3 GetIconPosition() const;

private:
    void Start() override;
    void Step() override;
    void Show(bool running);

    std::string id;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Label> _time;
    std::shared_ptr<Booster> _booster;
    bool _isActive = false;
};

/// The HUD's row of running boosters, where a newly granted booster's flight lands.
class UIBoosterMono final : public engine::Component, public city::BoosterTarget {
public:
    void Describe(engine::Fields& fields) override {
        fields("iconTemplate", iconTemplate)("targetPositionOfNewBooster", targetPositionOfNewBooster);
    }
    void BoosterActivated(Booster& booster);
    void BoosterDeactivated(Booster& booster);
    glm::vec3 GetTargetPosition() const override;
    /// The gap between icons: 5 while they fit, less (overlapping) once they do not.
    static float SpacingFor(int count, float rowWidth, float iconWidth);
    std::size_t Count() const { return _spawnedBoosters.size(); }

private:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void UpdateSpacing();

    engine::Prefab iconTemplate;
    engine::Ref<engine::Object> targetPositionOfNewBooster;
    std::map<std::string, engine::Ref<BoosterMono>> _spawnedBoosters;
    engine::Ref<engine::HorizontalLayoutGroup> _layoutGroup;
    int _widthChild = 45;
    core::Subscriptions events;
};

} // namespace ui
