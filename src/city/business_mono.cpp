#include "city/business_mono.h"

#include "city/city_host.h"
#include "city/main_controller.h"
#include "city/upgrade_object.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/stats.h"

namespace city {

void BusinessMono::Wake() {
    Follow(MainController::OnBusinessOpenedEvent, [this](Business&) {
        auto* main = MainController::Instance();
        BusinessMono* selected = main ? main->GetCurrentBusines() : nullptr;
        if (selected && selected->id == id && !CityHost::Current().IsTutorialActive())
            Run(Celebrate());
    });
}

engine::Routine BusinessMono::Celebrate() {
    SetSelloutActivate(true);
    co_await engine::Seconds(kCelebrationSeconds);
    SetSelloutActivate(false);
}

void BusinessMono::ShowProps(int progressLevel, bool animateNewest) {
    for (int i = 0; i < static_cast<int>(upgradeList.size()); ++i) {
        engine::Object* prop = upgradeList[i].Get();
        if (!prop)
            continue;
        const bool shown = i <= progressLevel;
        const bool wasHidden = !prop->IsActive();
        prop->SetActive(shown);
        if (animateNewest && shown && wasHidden && i == progressLevel)
            if (auto* drop = prop->GetComponent<UpgradeObject>())
                drop->Animate();
    }
}

void BusinessMono::Init() {
    business = Playthrough().GetBusiness(id);
    float progress = 0;
    int current = 0, need = 0;
    business->GetProgressValues(progress, current, need);
    ShowProps(business->GetProgressLevel(), false);
}

void BusinessMono::Upgrade(int) {
    if (!business)
        return;
    ShowProps(business->GetProgressLevel(), true);
    Playthrough().Save();
}

void BusinessMono::Step() {
    if (sellout <= 0)
        return;
    tillNextSelloutSpawn -= Time().delta * 1000.0;
    if (tillNextSelloutSpawn <= 0) {
        tillNextSelloutSpawn = kSelloutSpawnDelayMs;
        OnSpawnCustomerNearShop.Raise(id);
    }
}

int ProfitPerSec::LevelFor(double x) {
    if (x > 10000000)
        return 3;
    if (x > 10000)
        return 2;
    if (x > 0)
        return 1;
    return 0;
}

void ProfitPerSec::FixedStep() {
    Adventure* game = CityHost::Current().GetAdventure();
    if (!game)
        return;
    double x = 0;
    if (totalProfit) {
        x = game->GetStats().Get("ProfitPerSec");
    } else if (auto* controller = main.Get()) {
        // The profit of one whole cycle, read without running the business's production on.
        if (BusinessMono* shop = controller->GetCurrentBusines();
            shop && shop->Get() && shop->Get()->GetLevel() > 0)
            x = shop->Get()->GetProfit();
    }
    level = LevelFor(x);
}

} // namespace city
