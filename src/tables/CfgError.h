#pragma once
// A data file that cannot be decoded: truncated, malformed, missing, or breaking a
// table rule (repeated key, no global row). Always names the file and a byte offset.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace cfgs {

class CfgError : public std::runtime_error {
public:
    CfgError(std::string file, size_t offset, const std::string& problem);

    const std::string& File() const { return _file; }
    size_t Offset() const { return _offset; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _file;
    size_t _offset;
    std::string _problem;
};

}  // namespace cfgs
