/*
 * Finds the city's figures for a scripted tap, tells afterwards whether the tap took effect, and
 * carries out the dev commands that arrange a scene. The figures are reached through the city's
 * singletons (humanoid spawner, boss controller, quest giver controller), whose Instance() may be
 * null. The lookups answer that with nullptr, -1, 0 or false, while Develop throws
 * std::runtime_error where it needs a singleton, manager or boss and finds none. A BossHealth
 * reading taken before the tap has to be handed to Reacted after it.
 */
#include "people.h"

#include "city/boss/boss_controller.h"
#include "city/boss/boss_human.h"
#include "city/city_host.h"
#include "city/people/customer_human.h"
#include "city/people/humanoid_spawner.h"
#include "city/people/manager_human.h"
#include "city/people/questman.h"
#include "city/street/gifts.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/location.h"
#include "state/mana.h"
#include "state/manager.h"
#include "state/quest.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace drive {

namespace {
// The world is reached through the spawner, so without a spawner there is nothing to search.
engine::World* TheWorld() {
    auto* spawner = city::HumanoidSpawnerManager::Instance();
    return spawner ? &spawner->GetWorld() : nullptr;
}

// Scans the world's managers for the one with this shop's ID and index 1; a shop that only has
// managers with other indexes yields nullptr. It does not look at whether the manager is active,
// so callers that care check that themselves, as FindFigure does.
city::ManagerHuman* ManagerOf(const std::string& shop) {
    engine::World* world = TheWorld();
    if (!world)
        return nullptr;
    for (auto* manager : world->FindComponents<city::ManagerHuman>())
        if (manager->BusinessID() == shop && manager->Index() == 1)
            return manager;
    return nullptr;
}
} // namespace

// A null result means that nothing suitable stands there now. An unknown kind throws, but only
// once the spawner exists, because that check comes first.
engine::Object* FindFigure(const std::string& kind, const std::string& shop) {
    auto* spawner = city::HumanoidSpawnerManager::Instance();
    if (!spawner)
        return nullptr;
    if (kind == "customer" || kind == "diamond") {
        // One who came for the shop first: a passer-by crossing its front may walk out of it before the tap.
        engine::Object* passing = nullptr;
        for (const auto& ref : spawner->Customers())
            if (city::CustomerHuman* c = ref.Get(); c && c->IsReadyToBuy() && c->CurrentShopID() == shop &&
                                                    c->IsDiamondMan() == (kind == "diamond")) {
                // A shopper who is not walking wins at once, wherever it is in the list. With a
                // walking A before a standing B the result is B; with walking A and C alone it is
                // A, the first one kept as the fallback.
                if (c->GetState() != city::CustomerHuman::State::Walking)
                    return &c->GetObject();
                passing = passing ? passing : &c->GetObject();
            }
        return passing;
    }
    if (kind == "manager") {
        city::ManagerHuman* manager = ManagerOf(shop);
        // An inactive manager counts as absent.
        return manager && manager->GetObject().ActiveInHierarchy() ? &manager->GetObject() : nullptr;
    }
    if (kind == "boss") {
        auto* controller = city::BossController::Instance();
        city::BossHuman* boss = controller ? controller->BossCurrent() : nullptr;
        // A boss that is not ready to buy is treated as not there, whatever shop was asked for. An
        // empty shop name skips the next check and accepts the boss in any place.
        if (!boss || !boss->IsReadyToBuy())
            return nullptr;
        // Named, the shop must be the one the boss stands in: a boss in a shop off screen cannot be hit.
        if (!shop.empty() && (!boss->Behaviour() || boss->Behaviour()->CurrentShopID() != shop))
            return nullptr;
        return &boss->GetObject();
    }
    if (kind == "questman") {
        auto* controller = city::QuestmanController::Instance();
        if (!controller)
            return nullptr;
        // A giver with a finished quest first, for that is the one a tap pays.
        engine::Object* open = nullptr;
        for (city::QuestmanHuman* giver : controller->GetQuestmansForBusiness(shop)) {
            // Givers that are on their way out or hold no quest are passed over.
            if (giver->IsDespawning() || !giver->GetQuest())
                continue;
            if (giver->GetQuest()->IsCompleted())
                return &giver->GetObject();
            // Keeps the first giver with an unfinished quest and goes on looking, since a later
            // one may have a completed quest.
            open = open ? open : &giver->GetObject();
        }
        return open;
        return nullptr;
    }
    throw std::runtime_error("no figure kind '" + kind + "'");
}

// The result is also null when the figure is a person whose Model() is null.
engine::Object* BodyOf(engine::Object& figure) {
    auto* person = figure.GetComponent<city::BasicHuman>();
    return person ? person->Model() : nullptr;
}

// Gives -1 when there is no boss or the boss has no data, so that a vanished boss compares lower
// than one with any health left.
double BossHealth() {
    auto* controller = city::BossController::Instance();
    city::BossHuman* boss = controller ? controller->BossCurrent() : nullptr;
    return boss && boss->BossData() ? boss->BossData()->GetHealth() : -1;
}

// Each kind has its own sign of success: a shopper is no longer alive or is trapped, a giver is
// despawning or inactive. Only the boss needs healthBefore.
bool Reacted(const std::string& kind, engine::Object& figure, double healthBefore) {
    if (kind == "customer" || kind == "diamond") {
        auto* c = figure.GetComponent<city::CustomerHuman>();
        return c && (!c->IsAlive() || c->IsTrapped());
    }
    // The current boss is read, not the figure passed in. From 50 before the tap, both 40 and the
    // -1 of a boss that is gone count as a hit; without a boss before and after, -1 < -1 is false.
    if (kind == "boss")
        return BossHealth() < healthBefore;
    if (kind == "questman") {
        auto* giver = figure.GetComponent<city::QuestmanHuman>();
        return giver && (giver->IsDespawning() || !figure.ActiveInHierarchy());
    }
    // Other kinds, the manager among them, have no check here and count as having reacted.
    return true;
}

namespace {

/// The city's one copy of T; a command given before the city is loaded fails instead of reaching nothing.
template <typename T>
T& InCity(const char* what) {
    T* instance = T::Instance();
    if (!instance)
        throw std::runtime_error(std::string("no ") + what + " yet: the city is not loaded");
    return *instance;
}

} // namespace

// The operation is w[1] and its arguments start at w[2]; w[0] is not looked at. Failures come out
// as exceptions, either the usage text or a message naming what is absent.
void Develop(const std::vector<std::string>& w) {
    // The number counts the leading word and the operation too, so need(3) asks for exactly one
    // argument and need(4) for two.
    auto need = [&](std::size_t n) {
        if (w.size() != n)
            throw std::runtime_error(
                "usage: dev diamond SHOP | shopper SHOP | boss ID | lure SHOP | skill SHOP ID | gift "
                "SHOP | mana N | bosshealth N | rest SHOP | where | shoppers");
    };
    if (w.size() < 2)
        need(0);
    const std::string& what = w[1];
    if (what == "diamond") {
        need(3);
        InCity<city::HumanoidSpawnerManager>("crowd").SpawnDiamondHumanForShop(w[2]);
    } else if (what == "shopper") {
        need(3);
        InCity<city::HumanoidSpawnerManager>("crowd").SpawnRandomCustomerNearShop(w[2]);
    } else if (what == "boss") {
        need(3);
        InCity<city::BossController>("boss controller").SpawnBoss(w[2]);
    } else if (what == "lure") {
        need(3);
        city::BossHuman* boss = InCity<city::BossController>("boss controller").BossCurrent();
        if (!boss)
            throw std::runtime_error("no boss to lure");
        boss->AttrackToShop(w[2]);
    } else if (what == "skill") {
        need(4);
        city::ManagerHuman* manager = ManagerOf(w[2]);
        if (!manager || !manager->GetManager())
            throw std::runtime_error("no manager in " + w[2]);
        Manager& m = *manager->GetManager();
        // The cooldown comes first even if the manager already holds the wanted skill, so the loop
        // below starts from the same state each time.
        m.ChangeState(Manager::State::Cooldown, 1, false);
        // Which skill the manager holds can change with a move to Ready, so the move is repeated
        // until the wanted one is there and ready. The limit of 1000 ends the search for an ID
        // that this manager does not draw.
        for (int i = 0; i < 1000 && (m.GetSkillScript() != w[3] || !m.IsReady()); ++i)
            m.ChangeState(Manager::State::Ready, 60, true);
        if (m.GetSkillScript() != w[3])
            throw std::runtime_error("the manager never drew " + w[3]);
    } else if (what == "rest") {
        need(3);
        city::ManagerHuman* manager = ManagerOf(w[2]);
        if (!manager || !manager->GetManager())
            throw std::runtime_error("no manager in " + w[2]);
        // The skill command makes the same change with 1 and then moves on to Ready; here the
        // manager is left in its cooldown.
        manager->GetManager()->ChangeState(Manager::State::Cooldown, 600, false);
    } else if (what == "gift") {
        need(3);
        InCity<city::GiftSpawnerManager>("gift spawner").SpawnGiftForShop(w[2]);
    } else if (what == "where") {
        need(2);
        city::BossHuman* boss = InCity<city::BossController>("boss controller").BossCurrent();
        if (!boss)
            throw std::runtime_error("no boss");
        const glm::vec3 p = boss->GetTransform().Position();
        // The position is given as x and z, leaving out the height, and the state as the plain
        // number of its enum value. A boss without a behaviour shows "-" for its shop.
        std::printf("boss %s at %.1f %.1f, state %d, in shop '%s', buying %d, health %.0f\n",
                    boss->BossData()->GetId().c_str(), p.x, p.z, static_cast<int>(boss->StateMovement()),
                    boss->Behaviour() ? boss->Behaviour()->CurrentShopID().c_str() : "-",
                    boss->IsReadyToBuy(), boss->BossData()->GetHealth());
    } else if (what == "shoppers") {
        need(2);
        // Diamond shoppers are listed wherever they are, the others only while they have a current
        // shop.
        for (const auto& ref : InCity<city::HumanoidSpawnerManager>("crowd").Customers())
            if (city::CustomerHuman* c = ref.Get(); c && (c->IsDiamondMan() || !c->CurrentShopID().empty())) {
                const glm::vec3 p = c->GetTransform().Position();
                std::printf("shopper%s at %.1f %.1f in '%s' state %d buying %d\n",
                            c->IsDiamondMan() ? " (diamond)" : "", p.x, p.z, c->CurrentShopID().c_str(),
                            static_cast<int>(c->GetState()), c->IsReadyToBuy());
            }
    } else if (what == "bosshealth") {
        need(3);
        city::BossHuman* boss = InCity<city::BossController>("boss controller").BossCurrent();
        if (!boss)
            throw std::runtime_error("no boss");
        // std::stof throws when the word does not begin with a number and ignores anything after
        // one, so "50x" sets 50.
        boss->BossData()->SetHealth(std::stof(w[2]));
    } else if (what == "mana") {
        need(3);
        // Mana belongs to the playthrough and not to a figure, so no city singleton is asked for.
        city::Playthrough().GetMana().Set(std::stof(w[2]));
    } else {
        // At this point w holds at least the operation word, so a count of zero cannot match and
        // an unknown operation ends in the usage text.
        need(0);
    }
}

// Looks at the same manager that FindFigure taps, the one with index 1; a shop without it reports
// false.
bool SkillRuns(const std::string& shop) {
    city::ManagerHuman* manager = ManagerOf(shop);
    return manager && manager->SkillCurrent().IsActivated;
}

int Defeats() {
    auto* controller = city::BossController::Instance();
    return controller ? controller->DefeatsCompleted() : 0;
}

// Objects are counted in the world passed in, inactive ones included, while shoppers and visits
// come from the spawner singleton. Without a spawner those two stay at zero and empty.
Census TakeCensus(engine::World& world) {
    Census census;
    world.VisitObjects(engine::Include::Inactive, [&](const engine::Object&) {
        ++census.objects;
        return true;
    });
    if (auto* spawner = city::HumanoidSpawnerManager::Instance()) {
        census.customers = spawner->Customers().size();
        // Every opened business of the current location gets an entry, also one whose visit count
        // is zero.
        for (const auto& business : city::Playthrough().GetOpenedBusinessesAtCurrentLocation())
            census.visits[business->GetID()] = spawner->VisitsTo(business->GetID());
    }
    return census;
}

} // namespace drive
