#pragma once
// The game's own table sources, read and encoded once per test program.
#include <string>

#include "cfg/lib/ContentCodec.h"
#include "cfg/lib/ContentSet.h"
#include "cfg/lib/SourceReader.h"

namespace cfgtool {

class RealContent {
public:
    static std::string SourceDir() { return std::string(TANKGAME_SOURCE_DIR) + "/content/tables"; }
    static const ContentSet& Sources() {
        static const ContentSet content = SourceReader::ReadFolder(SourceDir());
        return content;
    }
    static const DataFiles& Files() {
        static const DataFiles files = ContentCodec::Encode(Sources());
        return files;
    }
};

}  // namespace cfgtool
