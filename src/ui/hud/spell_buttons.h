#pragma once

#include "engine/render/drawn_components.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"

#include <string>

class Spell;

namespace ui {

/// The cast button of one spell, with its countdown; hidden until the spell unlocks.
class SpellMono final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Activate();
    /// Looked up anew each time: an abdication replaces the playthrough's spells.
    Spell* GetSpell() const;

protected:
    void Start() override;
    void FixedStep() override { Refresh(); }

private:
    void Refresh();
    void OnUnlocked();

    std::string id_;
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Image> cooldown_;
    engine::Ref<engine::Label> time_;
    core::Subscriptions unlock_;
};

/// The burst of coins over the city whenever a spell is cast.
class SpellEffects final : public engine::Component {
public:
    static constexpr int kMoneyShot = 50;
    static constexpr glm::vec3 kAboveShop{0, 8, 4};

    void Describe(engine::Fields& fields) override { fields("moneyShot", moneyShot_); }

protected:
    void Start() override;

private:
    engine::Ref<engine::Particles> moneyShot_;
};

} // namespace ui
