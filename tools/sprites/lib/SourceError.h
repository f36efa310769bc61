#pragma once
// A fault in a content source: which file, which line (1-based; 0 when the fault is
// about the file as a whole) and why. Every compiler error is one of these, so the
// build always names where to look.
#include <stdexcept>
#include <string>

namespace sprites {

class SourceError : public std::runtime_error {
public:
    SourceError(std::string file, int line, std::string reason)
        : std::runtime_error(Format(file, line, reason)), File(std::move(file)), Line(line), Reason(std::move(reason)) {}

    std::string File;
    int Line;
    std::string Reason;

private:
    static std::string Format(const std::string& file, int line, const std::string& reason) {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
    }
};

}  // namespace sprites
