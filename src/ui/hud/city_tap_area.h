#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

class Spell;
namespace city {
class MoneyAnimationMono;
}

namespace ui {

/// The city view's taps and drags turned into the game: the mana of a tap, taps on what the finger
/// touched, and otherwise a tap on the business that pays the tap income. It also credits every tap
/// income, the automatic taps of a manager's skill included.
class ClickMono final : public engine::Component {
public:
    /// How far an empty tap may land and still show its effect.
    static constexpr float kEmptyClickReach = 200.0f;
    /// The finger is a sphere swept along the camera ray.
    static constexpr float kFingerRadius = 0.5f;
    static constexpr float kFingerReach = 50.0f;

    void Describe(engine::Fields& fields) override { fields("posToSpawn", posToSpawn_); }

    /// Taps what the finger touches in the city; true when anything was touched.
    bool CheckFinger(bool isDrag);
    void OnClicked();
    void OnDrag() { CheckFinger(true); }
    static void DoClick(const std::string& currency, double amount, bool nosound);
    /// The floating money label of `count` taps worth `amount` together: a new label while none is on
    /// screen, else the amount joins the living one.
    void ClickAnimation(int count, double amount);

    /// Where a ray from the camera through a screen point meets the ground, within reach.
    static std::optional<glm::vec3> GroundHit(glm::vec3 origin, glm::vec3 direction, float reach);

protected:
    void Start() override;

private:
    engine::Ref<engine::Object> posToSpawn_;
    engine::Ref<city::MoneyAnimationMono> spawnedClick_;
    /// Kept from the start for the tap spell's sake; the taps themselves do not read it.
    Spell* holyLight_ = nullptr;
};

} // namespace ui
