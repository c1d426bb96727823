#pragma once

#include <string>
#include <vector>

/// A price made of one or more (currency, amount) pairs.
class Cost {
public:
    /// One (currency id, amount) pair; also the payload of the tap-currency event.
    struct Currency {
        std::string id;
        double value = 0.0;

        bool IsValid() const { return !id.empty(); }
    };

    void Setup(const std::string& currency, double value);
    /// Appends one pair per price text; a text without a currency is in `defaultCurrency`.
    void Setup(const std::vector<std::string>& strcurs, const std::string& defaultCurrency);
    void Reset();

    const std::vector<Currency>& GetCurrencies() const { return _currencies; }
    const Currency& Get(int index) const { return _currencies.at(static_cast<std::size_t>(index)); }
    std::string ToString() const { return "COSTTOSTRINGNOTIMPLEMENTED"; }

private:
    std::vector<Currency> _currencies;
};
