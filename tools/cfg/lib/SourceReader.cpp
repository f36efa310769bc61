/*
 * Loads each catalogued table from its JSON file into typed rows and rejects repeated keys before
 * storing the rows in the set. ParseFile turns the text into a document, ReadRows turns the
 * document into rows and adds the location to field errors, and ReadFolder runs both for one table
 * after another. The first fault ends the whole read by exception, so no partly filled set is
 * returned.
 */
#include "cfg/lib/SourceReader.h"

#include <fstream>
#include <map>
#include <sstream>

#include "cfg/lib/JsonRowReader.h"
#include "cfg/lib/SourceError.h"
#include "tables/TableCatalog.h"

namespace cfgtool {
namespace {

// The name of the field of `row` that lives at `target` (used for key fields).
class FieldNameFinder {
public:
    explicit FieldNameFinder(const void* target) : _target(target) {}
    template <class T>
    void operator()(const char* name, const T& field) {
        // Comparing addresses works only while Describe passes references to the row's own fields.
        // With no match Found stays empty, and the error message then leaves the field out.
        if (static_cast<const void*>(&field) == _target) Found = name;
    }
    std::string Found;

private:
    const void* _target;
};

template <class Row, class Table>
std::string KeyFieldNames(const Row& row) {
    auto nameAt = [&](const void* address) {
        FieldNameFinder finder(address);
        Row::Describe(row, finder);
        return finder.Found;
    };
    // A pair key lives in two separate fields, so each is looked up on its own and the names are
    // joined with a slash.
    if constexpr (Table::PairKey) {
        return nameAt(&Table::FirstKeyOf(row)) + "/" + nameAt(&Table::SecondKeyOf(row));
    } else {
        return nameAt(&Table::KeyOf(row));
    }
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return "\"" + key + "\"";
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else {
        return "(" + std::to_string(key.first) + ", " + std::to_string(key.second) + ")";
    }
}

nlohmann::json ParseFile(const std::filesystem::path& path, const std::string& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(file, 0, "", "source file missing");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's exception is turned into a SourceError, so bad syntax reaches the caller in
        // the same form as a bad field.
        throw SourceError(file, 0, "", std::string("invalid JSON: ") + e.what());
    }
}

}  // namespace

template <class Row>
std::vector<Row> SourceReader::ReadRows(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_array()) throw SourceError(file, 0, "", "expected an array of row objects");
    std::vector<Row> rows;
    rows.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        try {
            JsonRowReader::Fill(doc[i], rows.emplace_back());
        } catch (const SourceError& e) {
            throw e.WithLocation(file, static_cast<int>(i + 1));
        }
    }
    return rows;
}

ContentSet SourceReader::ReadFolder(const std::filesystem::path& folder) {
    ContentSet set;
    cfgs::ForEachTable([&](auto def) {
        using Def = decltype(def);
        using Row = typename Def::Row;
        using Table = typename Def::Table;
        const std::string name(def.Name);
        const std::filesystem::path path = folder / (name + Extension);
        const std::string file = path.string();
        auto rows = ReadRows<Row>(ParseFile(path, file), file);
        // Keys must be unique, as the decoder will insist; say so here with the row.
        std::map<typename Table::KeyType, size_t> firstRow;
        for (size_t i = 0; i < rows.size(); ++i) {
            auto key = Table::KeyOf(rows[i]);
            // emplace leaves an existing entry alone, so it->second is still the first row: key 7
            // in rows 2 and 5 is reported at row 5 as "repeated key 7, first in row 2".
            auto [it, fresh] = firstRow.emplace(key, i + 1);
            if (!fresh)
                throw SourceError(file, static_cast<int>(i + 1), KeyFieldNames<Row, Table>(rows[i]),
                                  "repeated key " + KeyText(key) + ", first in row " + std::to_string(it->second));
        }
        set.template Rows<Row>() = std::move(rows);
    });
    return set;
}

}  // namespace cfgtool
