#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class Object;
class World;
} // namespace engine

namespace drive {

/// A figure of the city that a scenario taps, found by what it is and where it stands: "customer" or
/// "diamond" (a shopper ready to pay in the shop), "manager" (the shop's first manager), "boss" (the boss
/// while it is inside a shop) and "questman" (the quest giver of the shop, standing at its point).
engine::Object* FindFigure(const std::string& kind, const std::string& shop);
/// Whether what the tap should have done to the figure happened: a shopper paid, a boss lost health.
bool Reacted(const std::string& kind, engine::Object& figure, double healthBefore);
double BossHealth();
/// The figure's model, which a tap aims at; nullptr for an object that is no figure.
engine::Object* BodyOf(engine::Object& figure);

/// The developer panel's operations that scenarios use to set a scene up.
void Develop(const std::vector<std::string>& words);

/// Whether a manager's skill runs in the shop, and how many boss defeats the city has completed.
bool SkillRuns(const std::string& shop);
int Defeats();

/// What idling watches: every object of the world, the shoppers alive, and the visits of each open shop of
/// the location.
struct Census {
    std::size_t objects = 0;
    std::size_t customers = 0;
    std::map<std::string, int> visits;
};
Census TakeCensus(engine::World& world);

} // namespace drive
