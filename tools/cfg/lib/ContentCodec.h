#pragma once
// Encoding of a content set into the sixteen data files (shortest compact forms), and the
// way back: decoding encoded files into Tables exactly as the game does.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cfg/lib/ContentSet.h"
#include "tables/CfgEncoder.h"
#include "tables/CfgWriter.h"
#include "tables/Tables.h"

namespace cfgtool {

using DataFiles = std::map<std::string, std::vector<uint8_t>>;

class ContentCodec {
public:
    static DataFiles Encode(const ContentSet& content);
    // One table's rows as a data file.
    template <class Row>
    static std::vector<uint8_t> EncodeRows(const std::vector<Row>& rows) {
        cfgs::CfgWriter out;
        out.WriteInt(static_cast<int32_t>(rows.size()));
        for (const Row& row : rows) cfgs::CfgEncoder::Write(out, row);
        return out.Take();
    }
    // Raises CfgError like the game's loader.
    static cfgs::Tables Decode(const DataFiles& files);
    static cfgs::CfgLoader LoaderOver(const DataFiles& files);
};

}  // namespace cfgtool
