#pragma once

#include <string>

class Adventure;

// What the affect formulas read from the playthrough at the moment they are evaluated. Each gives 0
// without a playthrough, so an affect built for a text preview evaluates without one.
double TrophyCount(Adventure* adventure);
double AssistantCount(Adventure* adventure);
double ProfitPerSecond(Adventure* adventure);
double BusinessLevel(Adventure* adventure, const std::string& businessId);
double StatValue(Adventure* adventure, const std::string& statId);
/// The price of as many next levels of the business as the current location's money pays for (at least one).
double AffordableLevelsPrice(Adventure* adventure, const std::string& businessId);
