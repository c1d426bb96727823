/*
 * Fills the list of currency amounts, either replacing it with one pair or extending it from price
 * texts.
 */
#include "state/cost.h"

#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"

void Cost::Setup(const std::string& currency, double value) { _currencies = {Currency{currency, value}}; }

// Earlier pairs are kept. With "usd" as default, "250" becomes 250 usd and "gems:5" becomes 5
// gems.
void Cost::Setup(const std::vector<std::string>& strcurs, const std::string& defaultCurrency) {
    for (const auto& text : strcurs) {
        const auto colon = text.find(':');
        if (colon == std::string::npos)
            _currencies.push_back({defaultCurrency, GameUtils::str2double(text)});
        else
            _currencies.push_back({text.substr(0, colon), GameUtils::str2double(text.substr(colon + 1))});
    }
}

void Cost::Reset() { _currencies = {Currency{"usd", 0.0}}; }
