#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tables {

// The C++ type of a field decides how its attribute text converts (see table_loader.cpp).
using Text = std::string;
using Int = int32_t;
using Float = float;
using Double = double;
using Bool = bool;
using TextList = std::vector<std::string>;
using IntList = std::vector<int32_t>;

/// Stops the start when a table document is broken; what() is one line naming the file, the table, the row
/// and the attribute.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void ReportMissing(std::string_view document, std::string_view table, std::string_view id);
void ReportDuplicate(std::string_view document, std::string_view table, std::string_view id);

/// Lookup by id, document order and neighbour links, shared by every row class of a table document.
/// `Self` declares `kDocument` ("data" or "local") and `kTable` (the section name).
template <typename Self>
struct Row {
    const Self* _prev = nullptr;
    const Self* _next = nullptr;

    /// The rows in document order; a row keeps its address until the table is emptied.
    inline static std::deque<Self> items;

    /// The first row with this id, or nullptr; a miss logs "<document>::<table>: key not found '<id>'"
    /// unless `showError` is false.
    static const Self* get(std::string_view id, bool showError = true) {
        auto found = index_.find(std::string(id));
        if (found != index_.end())
            return found->second;
        if (showError)
            ReportMissing(Self::kDocument, Self::kTable, id);
        return nullptr;
    }

    /// Empties the table.
    static void clear() {
        items.clear();
        index_.clear();
    }

    /// Appends a row unless its id is taken (then logs "already contains key" and returns false).
    static bool add(Self row) {
        if (get(row.id, false)) {
            ReportDuplicate(Self::kDocument, Self::kTable, row.id);
            return false;
        }
        Self* last = items.empty() ? nullptr : &items.back();
        Self& added = items.emplace_back(std::move(row));
        added._prev = last;
        added._next = nullptr;
        if (last)
            last->_next = &added;
        index_.emplace(added.id, &added);
        return true;
    }

private:
    inline static std::unordered_map<std::string, const Self*> index_;
};

} // namespace tables

// A table is declared once as a list of (type, attribute) pairs; the list expands into the row's fields and
// into the visit that the loader uses to read them in declaration order.
#define MARROWBY_ROW_FIELD(type, name) ::tables::type name{};
#define MARROWBY_ROW_VISIT(type, name) visit(#name, row.name);

#define MARROWBY_TABLE(document, table, FIELDS)                                                              \
    struct table : ::tables::Row<table> {                                                                    \
        static constexpr std::string_view kDocument = #document;                                             \
        static constexpr std::string_view kTable = #table;                                                   \
        FIELDS(MARROWBY_ROW_FIELD)                                                                           \
        template <typename Row, typename Visitor>                                                            \
        static void VisitFields(Row& row, Visitor&& visit) {                                                 \
            FIELDS(MARROWBY_ROW_VISIT)                                                                       \
        }                                                                                                    \
    };
