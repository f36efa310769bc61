#include "tables/CfgText.h"

#include <charconv>
#include <cmath>

namespace cfgs {

std::string CfgText::FormatFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

void CfgText::AppendName(const char* pascalName) {
    // Field names are described in PascalCase; the text form lowers the first letter.
    if (*pascalName >= 'A' && *pascalName <= 'Z') {
        _out += static_cast<char>(*pascalName - 'A' + 'a');
        ++pascalName;
    }
    _out += pascalName;
}

}  // namespace cfgs
