/*
 * Walks the catalog twice, first decoding each file into its table, then resolving rows, so that a
 * row's ResolveRef is handed tables that are all built.
 */
#include "tables/Tables.h"

#include "tables/CfgError.h"
#include "tables/TableCatalog.h"

namespace cfgs {

Tables::Tables(const CfgLoader& loader) {
    ForEachTable([&](auto def) {
        const std::string name(def.Name);
        auto bytes = loader(name);
        if (!bytes) throw CfgError(name, 0, "data file missing");
        CfgBuf buf(std::move(*bytes), name);
        def.Of(*this) = decltype(def)::Table::Build(buf);
    });
    ResolveRef();
}

void Tables::ResolveRef() {
    ForEachTable([&](auto def) { def.Of(*this).ResolveRef(*this); });
}

}  // namespace cfgs
