/*
 * Walks the table catalogue to turn typed rows into named byte buffers, and serves such buffers
 * back through the loader interface for decoding.
 */
#include "cfg/lib/ContentCodec.h"

#include "tables/TableCatalog.h"

namespace cfgtool {

DataFiles ContentCodec::Encode(const ContentSet& content) {
    DataFiles files;
    cfgs::ForEachTable([&](auto def) {
        using Row = typename decltype(def)::Row;
        files[std::string(def.Name)] = EncodeRows(content.template Rows<Row>());
    });
    return files;
}

// The loader keeps a reference to files, so the map must outlive it; an unknown name gives
// nullopt.
cfgs::CfgLoader ContentCodec::LoaderOver(const DataFiles& files) {
    return [&files](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

cfgs::Tables ContentCodec::Decode(const DataFiles& files) { return cfgs::Tables(LoaderOver(files)); }

}  // namespace cfgtool
