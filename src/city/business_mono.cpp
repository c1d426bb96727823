/*
 * Keeps what the scene shows of a shop in step with its saved business: props, crew, customers and
 * an animated profit level. The manager controller gathers crew members once on waking, and each
 * shop's Init asks it for those with its own id, so the controller must wake before Init for the
 * shop to have a crew. Init also fetches the business that Upgrade and ShowCrew later read.
 * Separately, the profit display turns an income figure into a small integer for its animator on
 * each fixed step.
 */
#include "city/business_mono.h"

#include "city/city_host.h"
#include "city/main_controller.h"
#include "city/upgrade_object.h"
#include "engine/motion/animator.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/delta_time.h"
#include "state/stats.h"

namespace city {

namespace {
constexpr int64_t kPowerSettleMs = 2000;

engine::Object& ObjectOf(CrewMember* member) { return dynamic_cast<engine::Component&>(*member).GetObject(); }
} // namespace

void BusinessManagerController::Wake() {
    Singleton::Wake();
    _managers.clear();
    // Inactive children are included because ShowCrew switches off the crew of a shop at level
    // zero, and a search of active objects alone could miss them.
    for (CrewMember* member : GetObject().GetComponentsInChildren<CrewMember>(engine::Include::Inactive))
        _managers.emplace_back(&dynamic_cast<engine::Component&>(*member));
}

std::vector<CrewMember*> BusinessManagerController::GetCrew(const std::string& businessId) const {
    std::vector<CrewMember*> crew;
    for (const auto& ref : _managers)
        if (auto* member = dynamic_cast<CrewMember*>(ref.Get()); member && member->BusinessID() == businessId)
            crew.push_back(member);
    return crew;
}

void BusinessMono::Wake() {
    Follow(MainController::OnBusinessOpenedEvent, [this](Business&) {
        // The opened business itself is ignored: each shop hears the event, and the one whose id
        // matches the current selection celebrates, unless a tutorial is running.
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
        // The level is an inclusive index, so level 2 shows props 0, 1 and 2, and a negative level
        // hides them all.
        const bool shown = i <= progressLevel;
        // Must be read before SetActive, or a prop just revealed would look as if it had been
        // visible already. If the level jumps from 1 to 3, props 2 and 3 both appear but only 3
        // drops in.
        const bool wasHidden = !prop->IsActive();
        prop->SetActive(shown);
        if (animateNewest && shown && wasHidden && i == progressLevel)
            if (auto* drop = prop->GetComponent<UpgradeObject>())
                drop->Animate();
    }
}

void BusinessMono::Init() {
    business = Playthrough().GetBusinessShared(id);
    float progress = 0;
    int current = 0, need = 0;
    business->GetProgressValues(progress, current, need);
    ShowProps(business->GetProgressLevel(), false);
    auto* managers = BusinessManagerController::Instance();
    _crewList = managers ? managers->GetCrew(id) : std::vector<CrewMember*>{};
    // Crew indices start at 1 and follow the order in which GetCrew returns the members.
    for (std::size_t i = 0; i < _crewList.size(); ++i)
        _crewList[i]->SetIndex(static_cast<int>(i) + 1);
    ShowCrew();
}

void BusinessMono::ShowCrew() {
    for (CrewMember* member : _crewList)
        ObjectOf(member).SetActive(business && business->GetLevel() > 0);
}

void BusinessMono::AddCustomer(engine::Object& human) {
    for (CrewMember* member : _crewList)
        if (ObjectOf(member).ActiveInHierarchy())
            member->AddCustomer(human);
}

void BusinessMono::RemoveCustomer(engine::Object& human) {
    for (CrewMember* member : _crewList)
        if (ObjectOf(member).ActiveInHierarchy())
            member->RemoveCustomer(human);
}

// Debounces power: a new value is accepted only after it has been passed in unchanged for
// kPowerSettleMs. With power at 5, passing 8 at 0 ms returns false, 8 at 1999 ms still false, and
// 8 at 2000 ms stores it and returns true; a 9 in between restarts the wait. Forcing skips the
// wait, yet still returns false if the value equals the current power.
bool BusinessMono::IsPowerChanged(int newPower, bool force) {
    // Here -1 means not yet set, so the first reading becomes the baseline and isn't reported as a
    // change.
    if (power == -1)
        power = newPower;
    const int64_t now = DeltaTime::TimeStampMS();
    if (force) {
        tempPower = newPower;
    } else {
        if (newPower != tempPower) {
            tempPower = newPower;
            powerChangeTimestamp = now;
            return false;
        }
        if (now - powerChangeTimestamp < kPowerSettleMs)
            return false;
    }
    powerChangeTimestamp = now;
    const int old = power;
    power = tempPower;
    return power != old;
}

void BusinessMono::Upgrade(int) {
    if (!business)
        return;
    ShowProps(business->GetProgressLevel(), true);
    Playthrough().Save();
    ShowCrew();
}

void BusinessMono::Step() {
    if (sellout <= 0)
        return;
    tillNextSelloutSpawn -= Time().delta * 1000.0;
    if (tillNextSelloutSpawn <= 0) {
        // The countdown restarts from the full delay, dropping any overshoot, so a long frame
        // raises one customer at most.
        tillNextSelloutSpawn = selloutSpawnDelay;
        OnSpawnCustomerNearShop.Raise(id);
    }
}

void ProfitPerSec::Describe(engine::Fields& fields) { fields("main", main)("totalProfit", totalProfit); }

// Bounds are exclusive: exactly 10000 gives 1, anything just above gives 2, and zero or a loss
// gives 0.
int ProfitPerSec::LevelFor(double profitPerSecond) {
    if (profitPerSecond > 10000000)
        return 3;
    if (profitPerSecond > 10000)
        return 2;
    if (profitPerSecond > 0)
        return 1;
    return 0;
}

void ProfitPerSec::Start() { animator = engine::Ref<engine::Component>(GetComponent<engine::Animator>()); }

void ProfitPerSec::FixedStep() {
    Adventure* game = CityHost::Current().GetAdventure();
    if (!game)
        return;
    double x = 0;
    if (totalProfit) {
        // This branch reads a per-second statistic, while the other uses profit per cycle; both go
        // through the same thresholds. With no shop selected, or one at level zero, x stays 0 and
        // so does the level.
        x = game->GetStats().Get("ProfitPerSec");
    } else if (auto* controller = main.Get()) {
        // The profit of one whole cycle, read without running the business's production on.
        if (BusinessMono* shop = controller->GetCurrentBusines();
            shop && shop->Get() && shop->Get()->GetLevel() > 0)
            x = shop->Get()->GetProfit();
    }
    level = LevelFor(x);
    if (auto* a = dynamic_cast<engine::Animator*>(animator.Get()))
        a->SetInteger("profit_value", level);
}

} // namespace city
