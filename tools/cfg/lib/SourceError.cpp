/*
 * Builds the one-line message for a source fault from whichever parts of its location are known.
 */
#include "cfg/lib/SourceError.h"

namespace cfgtool {

// The base class is initialised first, so Format reads the arguments before the member
// initialisers move them away.
SourceError::SourceError(std::string file, int row, std::string field, std::string problem)
    : std::runtime_error(Format(file, row, field, problem)),
      _file(std::move(file)),
      _row(row),
      _field(std::move(field)),
      _problem(std::move(problem)) {}

std::string SourceError::Format(const std::string& file, int row, const std::string& field,
                                const std::string& problem) {
    std::string text = file.empty() ? "source" : file;
    if (row > 0) text += ": row " + std::to_string(row);
    if (!field.empty()) text += ": field " + field;
    return text + ": " + problem;
}

}  // namespace cfgtool
