#pragma once
// Reads the readable table sources: one JSON file per table, SRC_DIR/<data file name>.json,
// each an array of row objects whose keys are the fields' names.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "cfg/lib/ContentSet.h"

namespace cfgtool {

class SourceReader {
public:
    static constexpr const char* Extension = ".json";

    // Raises SourceError naming the file, the row and the field.
    static ContentSet ReadFolder(const std::filesystem::path& folder);

    // One table's rows from a parsed document; `file` names it in errors.
    template <class Row>
    static std::vector<Row> ReadRows(const nlohmann::json& doc, const std::string& file);
};

}  // namespace cfgtool
