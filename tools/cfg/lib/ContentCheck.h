#pragma once
// The consistency check the build runs on compiled content: every rule the game's systems
// rely on but the file format cannot express (links between tables, complete level rows,
// positive weights, reachable unlocks). Each problem names the table, the row and the field.
#include <string>
#include <vector>

#include "tables/Tables.h"

namespace cfgtool {

class ContentCheck {
public:
    // Empty when the content is consistent.
    static std::vector<std::string> Run(const cfgs::Tables& tables);
};

}  // namespace cfgtool
