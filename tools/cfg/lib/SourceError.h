#pragma once
// A fault in a readable table source: names the file, the row (1-based; 0 for the whole
// file) and the field path (for example "Boss[0].SlotList[2]").
#include <stdexcept>
#include <string>

namespace cfgtool {

class SourceError : public std::runtime_error {
public:
    SourceError(std::string file, int row, std::string field, std::string problem);
    // A field-level error raised while reading a row, before the row is known.
    static SourceError InField(std::string field, std::string problem) { return {"", 0, std::move(field), std::move(problem)}; }

    SourceError WithLocation(std::string file, int row) const { return {std::move(file), row, _field, _problem}; }

    const std::string& File() const { return _file; }
    int Row() const { return _row; }
    const std::string& Field() const { return _field; }
    const std::string& Problem() const { return _problem; }

private:
    static std::string Format(const std::string& file, int row, const std::string& field, const std::string& problem);

    std::string _file;
    int _row;
    std::string _field;
    std::string _problem;
};

}  // namespace cfgtool
