/*
 * Gathers form fields and writes them out as one request body. FillForm visits each entry's
 * variant, the FieldAdder overload for the held type passes it on as text or bytes, and UrlEncoded
 * joins the stored fields in the order they were added.
 */
#include "tables/web_form.h"

#include "core/number_format.h"

#include <fmt/format.h>

void WebForm::AddBinaryData(std::string name, std::vector<uint8_t> bytes) {
    // The bytes are copied one to one, zero bytes included, since the string carries its own
    // length.
    fields_.push_back({std::move(name), std::string(bytes.begin(), bytes.end()), true});
}

std::string WebForm::UrlEncoded() const {
    std::string body;
    for (const Field& field : fields_) {
        // Even an empty field adds "=", so the body is empty here only before the first field.
        if (!body.empty())
            body += '&';
        body += GameUtils::UrlEncode(field.name) + "=" + GameUtils::UrlEncode(field.value);
    }
    return body;
}

namespace GameUtils {
namespace {

/// Adds one entry by the kind of its value.
struct FieldAdder {
    WebForm& form;
    const std::string& name;

    void operator()(const std::vector<uint8_t>& bytes) const { form.AddBinaryData(name, bytes); }
    void operator()(int32_t value) const { form.AddField(name, value); }
    void operator()(const std::vector<int32_t>& values) const {
        // {3, 5} under "ids" ends up in the body as "ids%5B%5D=3&ids%5B%5D=5"; an empty list adds
        // no field at all.
        for (int32_t value : values)
            form.AddField(name + "[]", value);
    }
    void operator()(const std::vector<std::string>& values) const {
        for (const std::string& value : values)
            form.AddField(name + "[]", value);
    }
    void operator()(const std::string& value) const { form.AddField(name, value); }
    void operator()(int64_t value) const { form.AddField(name, std::to_string(value)); }
    void operator()(double value) const { form.AddField(name, core::FormatGeneral(value, 15)); }
    void operator()(bool value) const { form.AddField(name, std::string(value ? "True" : "False")); }
};

} // namespace

void FillForm(WebForm& form, const FormFields& args) {
    for (const auto& [name, value] : args)
        std::visit(FieldAdder{form, name}, value);
}

std::string UrlEncode(std::string_view text) {
    std::string out;
    // Read as unsigned, a byte above 127 stays positive, so UTF-8 "é" comes out as "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '*')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

} // namespace GameUtils
