#pragma once
// A fault in a sound source: file, line (1-based; 0 for the file as a whole) and reason.
#include <stdexcept>
#include <string>

namespace sounds {

class SoundError : public std::runtime_error {
public:
    SoundError(std::string file, int line, std::string reason)
        : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason),
          File(std::move(file)), Line(line), Reason(std::move(reason)) {}
    std::string File;
    int Line;
    std::string Reason;
};

}  // namespace sounds
