#pragma once
// A single-key lookup of a key the table does not hold. Callers only ask for keys the
// data guarantees, so this marks a content or code fault, not a normal outcome.
#include <stdexcept>
#include <string>

namespace cfgs {

class CfgKeyError : public std::out_of_range {
public:
    CfgKeyError(const std::string& table, const std::string& key)
        : std::out_of_range(table + ": no row with key " + key) {}
};

}  // namespace cfgs
