#include "core/log.h"
#include "core/number_format.h"
#include "core/safe_file.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/tables.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <cmath>
#include <limits>
#include <type_traits>

namespace tables {

void ReportMissing(std::string_view document, std::string_view table, std::string_view id) {
    core::Log::Error("{}::{}: key not found '{}'", document, table, id);
}

void ReportDuplicate(std::string_view document, std::string_view table, std::string_view id) {
    core::Log::Error("{}::{}: already contains key '{}'", document, table, id);
}

} // namespace tables

namespace {

using tables::LoadError;

/// A parsed table document and the name its errors carry.
struct Document {
    pugi::xml_document xml;
    std::string file;
    pugi::xml_node root;
};

void Parse(Document& document, std::string_view text, std::string_view file) {
    document.file = std::string(file);
    // Comments and processing instructions are kept so that one inside a section can be refused.
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
    pugi::xml_parse_result result = document.xml.load_buffer(text.data(), text.size(), options);
    if (!result)
        throw LoadError(
            fmt::format("{}: not well-formed XML at byte {}: {}", file, result.offset, result.description()));
    document.root = document.xml.document_element();
    if (!document.root)
        throw LoadError(fmt::format("{}: no root element", file));
}

pugi::xml_node FindSection(pugi::xml_node root, std::string_view name) {
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (name == child.name())
            return child;
        if (pugi::xml_node found = FindSection(child, name))
            return found;
    }
    return {};
}

const char* NodeKind(pugi::xml_node node) {
    switch (node.type()) {
    case pugi::node_comment:
        return "comment";
    case pugi::node_pi:
        return "processing instruction";
    case pugi::node_pcdata:
    case pugi::node_cdata:
        return "text";
    default:
        return "non-element node";
    }
}

std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            items.emplace_back(text.substr(start));
            return items;
        }
        items.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

/// Converts an attribute text by the field's type; false only when an integer list holds a bad item.
bool Convert(std::string_view text, std::string& out) {
    out = std::string(text);
    return true;
}
bool Convert(std::string_view text, int32_t& out) {
    out = core::ParseInt32(text).value_or(0);
    return true;
}
bool Convert(std::string_view text, double& out) {
    out = core::ParseDouble(text).value_or(0.0);
    return true;
}
bool Convert(std::string_view text, float& out) {
    double value = core::ParseDouble(text).value_or(0.0);
    out = std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : 0.0f;
    return true;
}
bool Convert(std::string_view text, bool& out) {
    out = text == "1";
    return true;
}
bool Convert(std::string_view text, std::vector<std::string>& out) {
    out = SplitList(text);
    return true;
}
bool Convert(std::string_view text, std::vector<int32_t>& out) {
    out.clear();
    for (const std::string& item : SplitList(text)) {
        auto value = core::ParseInt32(item);
        if (!value)
            return false;
        out.push_back(*value);
    }
    return true;
}

std::string RowName(pugi::xml_node row, int number) {
    pugi::xml_attribute id = row.attribute("id");
    return id ? fmt::format("row {} (id '{}')", number, id.value()) : fmt::format("row {}", number);
}

template <typename Table>
void ReadTable(const Document& document) {
    Table::clear();
    pugi::xml_node section = FindSection(document.root, Table::kTable);
    if (!section)
        throw LoadError(fmt::format("{}: table '{}' is missing", document.file, Table::kTable));
    int number = 0;
    for (pugi::xml_node child : section.children()) {
        ++number;
        if (child.type() != pugi::node_element)
            throw LoadError(fmt::format("{}: table '{}', row {}: a {} is not a row", document.file,
                                        Table::kTable, number, NodeKind(child)));
        Table row;
        Table::VisitFields(row, [&](const char* name, auto& field) {
            pugi::xml_attribute attribute = child.attribute(name);
            if (!attribute)
                throw LoadError(fmt::format("{}: table '{}', {}: attribute '{}' is missing", document.file,
                                            Table::kTable, RowName(child, number), name));
            if (!Convert(attribute.value(), field))
                throw LoadError(fmt::format(
                    "{}: table '{}', {}: attribute '{}' is not a list of integers: '{}'", document.file,
                    Table::kTable, RowName(child, number), name, attribute.value()));
        });
        Table::add(std::move(row));
    }
}

/// The first settings row whose "id" is `key`; every row before it must be an element with an "id".
pugi::xml_node FindSubNode(const Document& document, pugi::xml_node section, const std::string& key) {
    int number = 0;
    for (pugi::xml_node child : section.children()) {
        ++number;
        if (child.type() != pugi::node_element)
            throw LoadError(fmt::format("{}: settings '{}', row {}: a {} is not a row", document.file,
                                        section.name(), number, NodeKind(child)));
        pugi::xml_attribute id = child.attribute("id");
        if (!id)
            throw LoadError(fmt::format("{}: settings '{}', row {}: attribute 'id' is missing", document.file,
                                        section.name(), number));
        if (key == id.value())
            return child;
    }
    return {};
}

template <typename Group>
void ReadSettings(const Document& document, pugi::xml_node section) {
    Group::VisitFields([&](const char* name, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_arithmetic_v<Field>)
            field = Field{};
        const std::string key = fmt::format("{}.{}", Group::kGroup, name);
        pugi::xml_node row = FindSubNode(document, section, key);
        if (!row)
            throw LoadError(
                fmt::format("{}: settings '{}', row '{}' is missing", document.file, section.name(), key));
        pugi::xml_attribute value = row.attribute("value");
        if (!value)
            throw LoadError(fmt::format("{}: settings '{}', row '{}': attribute 'value' is missing",
                                        document.file, section.name(), key));
        if (!Convert(value.value(), field))
            throw LoadError(
                fmt::format("{}: settings '{}', row '{}': attribute 'value' is not a list of integers: '{}'",
                            document.file, section.name(), key, value.value()));
    });
}

pugi::xml_node RequireSettingsSection(const Document& document, std::string_view name) {
    pugi::xml_node section = FindSection(document.root, name);
    if (!section)
        throw LoadError(fmt::format("{}: settings '{}' are missing", document.file, name));
    return section;
}

void Read_debug(const Document& document) {
    pugi::xml_node section = RequireSettingsSection(document, "debug");
#define MARROWBY_READ_GROUP(group) ReadSettings<data::debug::group>(document, section);
    DEBUG_GROUPS(MARROWBY_READ_GROUP)
#undef MARROWBY_READ_GROUP
}

void Read_general(const Document& document) {
    pugi::xml_node section = RequireSettingsSection(document, "general");
#define MARROWBY_READ_GROUP(group) ReadSettings<data::general::group>(document, section);
    GENERAL_GROUPS(MARROWBY_READ_GROUP)
#undef MARROWBY_READ_GROUP
}

#define MARROWBY_READ_TABLE(table) ReadTable<data::table>(d);
#define MARROWBY_READ_SETTINGS(section) Read_##section(d);
void ReadDataDocument(const Document& d) { DATA_DOCUMENT(MARROWBY_READ_TABLE, MARROWBY_READ_SETTINGS) }
#undef MARROWBY_READ_TABLE
#undef MARROWBY_READ_SETTINGS

#define MARROWBY_READ_TABLE(table) ReadTable<local::table>(d);
void ReadLocalDocument(const Document& d){LOCAL_DOCUMENT(MARROWBY_READ_TABLE)}
#undef MARROWBY_READ_TABLE

std::string ReadDocumentFile(const std::string& path) {
    auto text = core::ReadFile(path);
    if (!text)
        throw LoadError(fmt::format("{}: cannot be read", path));
    return *text;
}

} // namespace

namespace data {

void init_from_text(std::string_view xml, std::string_view fileName) {
    Document document;
    Parse(document, xml, fileName);
    ReadDataDocument(document);
}

void init(const std::string& folder) {
    const std::string path = folder + "/data.xml";
    init_from_text(ReadDocumentFile(path), path);
}

#define MARROWBY_CLEAR_TABLE(table) data::table::clear();
#define MARROWBY_SKIP_SETTINGS(section)
void free() { DATA_DOCUMENT(MARROWBY_CLEAR_TABLE, MARROWBY_SKIP_SETTINGS) }
#undef MARROWBY_CLEAR_TABLE
#undef MARROWBY_SKIP_SETTINGS

} // namespace data

namespace local {

void init_from_text(std::string_view xml, std::string_view fileName) {
    Document document;
    Parse(document, xml, fileName);
    ReadLocalDocument(document);
}

void init(const std::string& folder) {
    const std::string path = folder + "/local.xml";
    init_from_text(ReadDocumentFile(path), path);
}

#define MARROWBY_CLEAR_TABLE(table) local::table::clear();
void free() { LOCAL_DOCUMENT(MARROWBY_CLEAR_TABLE) }
#undef MARROWBY_CLEAR_TABLE

} // namespace local

namespace GameUtils {

std::string GetLocalString(std::string_view id) {
    if (const local::general* row = local::general::get(id))
        return row->text;
    return fmt::format("--{}--", id);
}

} // namespace GameUtils

namespace tables {

void LoadAll(const std::string& folder) {
    data::init(folder);
    local::init(folder);
    Common::PostInitData();
}

} // namespace tables
