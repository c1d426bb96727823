/*
 * Supplies the affect formulas with numbers read live from the playthrough, turning a missing
 * playthrough or business into 0. The two business readers go through FindBusiness, which also
 * absorbs lookup exceptions, so one bad id does not stop an evaluation.
 */
#include "state/affect_inputs.h"

#include "core/log.h"
#include "state/adventure.h"
#include "state/assistant.h"
#include "state/business.h"
#include "state/stats.h"

#include <exception>

double TrophyCount(Adventure* adventure) {
    return adventure ? static_cast<double>(adventure->GetTrophies().size()) : 0.0;
}

double AssistantCount(Adventure* adventure) { return adventure ? adventure->GetAssistant().GetCount() : 0.0; }

double ProfitPerSecond(Adventure* adventure) { return adventure ? adventure->GetProfitPerSecond() : 0.0; }

namespace {
// A business without a design row gives no business, which the formulas read as level 0.
Business* FindBusiness(Adventure* adventure, const std::string& businessId) {
    if (!adventure)
        return nullptr;
    // The exception is logged and becomes a null result, which both callers check.
    try {
        return adventure->GetBusiness(businessId);
    } catch (const std::exception& e) {
        core::Log::Exception(e, "affect formula");
        return nullptr;
    }
}
} // namespace

double BusinessLevel(Adventure* adventure, const std::string& businessId) {
    const Business* business = FindBusiness(adventure, businessId);
    return business ? business->GetLevel() : 0.0;
}

double StatValue(Adventure* adventure, const std::string& statId) {
    return adventure ? adventure->GetStats().Get(statId) : 0.0;
}

double AffordableLevelsPrice(Adventure* adventure, const std::string& businessId) {
    const Business* business = FindBusiness(adventure, businessId);
    // This also covers a null adventure, for which FindBusiness returns null, so the dereference
    // below is reached only with a playthrough.
    if (!business)
        return 0.0;
    double price = 0.0;
    int count = 0;
    // The -1 asks for as many levels as the money covers; the count is needed by the call but
    // dropped here.
    business->GetCountAndPrice(price, count, -1,
                               adventure->GetCurrency(adventure->GetCurrentLocationCurrency()));
    return price;
}
