#pragma once

#include <string>
#include <vector>

namespace balance {

/// One amount of the economy at the level cap, named for the line that reports it.
struct CapAmount {
    std::string what;
    double value;
};

/// The largest amounts that a playthrough can hold at the level cap. Prices are taken with no affect,
/// since the design's affects only ever flatten the price growth. Everything else is taken with every
/// location open, every business at the cap, every upgrade of the design, every spell, booster and
/// manager skill running at once, and the angels held plus those that a week at the cap earns: the
/// design's affects only ever raise those, so no player holds more. The playthrough is saved in `folder`.
std::vector<CapAmount> AmountsAtTheCap(const std::string& folder, double angelsHeld);

} // namespace balance
