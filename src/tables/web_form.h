#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

/// The fields of a form POST, in the order they were added.
class WebForm {
public:
    struct Field {
        std::string name;
        std::string value;
        bool isFile = false;
        bool operator==(const Field&) const = default;
    };

    void AddField(std::string name, std::string value) {
        fields_.push_back({std::move(name), std::move(value)});
    }
    void AddField(std::string name, int32_t value) { AddField(std::move(name), std::to_string(value)); }
    /// A file field holding these bytes.
    void AddBinaryData(std::string name, std::vector<uint8_t> bytes);

    const std::vector<Field>& Fields() const { return fields_; }
    /// The body as application/x-www-form-urlencoded.
    std::string UrlEncoded() const;

private:
    std::vector<Field> fields_;
};

/// A value of a form field dictionary.
using FormValue = std::variant<std::vector<uint8_t>, int32_t, std::vector<int32_t>, std::vector<std::string>,
                               std::string, int64_t, double, bool>;
using FormFields = std::vector<std::pair<std::string, FormValue>>;

namespace GameUtils {

/// Adds every entry in order: bytes as a file field, lists as one "name[]" field per element, booleans as
/// "True" or "False", numbers as their invariant text.
void FillForm(WebForm& form, const FormFields& args);

/// Percent-encoding of a form text (blanks become "+").
std::string UrlEncode(std::string_view text);

} // namespace GameUtils
