/*
 * Shows an amount as a rising label and returns it to the pool after 1.2 seconds. Setup starts a
 * new life with its own Float routine, while AddValue raises the sum on the same label without
 * restarting that clock, so a caller should check IsAlive before adding.
 */
#include "city/people/customer_info_hit.h"

#include "engine/motion/tween.h"
#include "engine/render/drawn_components.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tables/number_text.h"

namespace city {

namespace {
const engine::Colour kDiamondColour{0.9f, 0.29f, 1.0f, 1.0f};
const engine::Colour kMoneyColour{1.0f, 0.93f, 0.35f, 1.0f};

engine::WorldText* TextOf(const engine::Object& object) {
    return object.GetComponentInChildren<engine::WorldText>(engine::Include::Inactive);
}
} // namespace

void CustomerInfoHit::Wake() {}

void CustomerInfoHit::Show() {
    if (engine::WorldText* text = TextOf(GetObject())) {
        text->SetText((diamond ? "\U0001F48E" : "+") + GameUtils::GetFormattedNumber(_money));
        text->SetColour(diamond ? kDiamondColour : kMoneyColour);
    }
}

void CustomerInfoHit::Setup(double amount, bool isDiamond) {
    engine::Tweens::Kill(GetTransform());
    _money = amount;
    diamond = isDiamond;
    alive = true;
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    Show();
    // A Float still running from an earlier Setup would return the label to the pool too early.
    Stop(floating);
    floating = Run(Float());
}

void CustomerInfoHit::AddValue(double amount) {
    engine::Tweens::Kill(GetTransform());
    _money += amount;
    Show();
    // An interrupted punch can leave the scale off 1, and the next one would start from there.
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::PunchScale(GetTransform(), glm::vec3(0.1f), 0.2f, 10, 1.0f);
}

engine::Routine CustomerInfoHit::Float() {
    engine::Tweens::Move(GetTransform(), GetTransform().Position() + glm::vec3(0, kRise, 0), kShowSeconds)
        .SetEase(engine::Ease::OutQuad);
    co_await engine::Seconds(kShowSeconds);
    alive = false;
    GetWorld().Pool().Return(GetObject());
}

void CustomerInfoHit::OnDisable() { alive = false; }

} // namespace city
