// Decoding all sixteen data files of the game's content, from bytes in memory to built
// Tables (every row, every index, the resolve pass), as the boot does once.
#include <benchmark/benchmark.h>

#include "cfg/lib/ContentCodec.h"
#include "cfg/lib/SourceReader.h"
#include "tables/TableCatalog.h"

namespace {

const cfgtool::DataFiles& Files() {
    static const cfgtool::DataFiles files =
        cfgtool::ContentCodec::Encode(cfgtool::SourceReader::ReadFolder(std::string(TANKGAME_SOURCE_DIR) + "/content/tables"));
    return files;
}

size_t TotalBytes() {
    size_t total = 0;
    for (const auto& [name, bytes] : Files()) total += bytes.size();
    return total;
}

// The loader hands out a copy per file, as the asset cache does when it wraps an asset.
void BM_DecodeAllTables(benchmark::State& state) {
    const cfgs::CfgLoader loader = cfgtool::ContentCodec::LoaderOver(Files());
    size_t rows = 0;
    for (auto _ : state) {
        cfgs::Tables tables(loader);
        rows = 0;
        cfgs::ForEachTable([&](auto def) { rows += def.Of(tables).DataList().size(); });
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
    state.counters["bytes_per_load"] = static_cast<double>(TotalBytes());
    state.counters["rows_per_load"] = static_cast<double>(rows);
}
BENCHMARK(BM_DecodeAllTables)->Unit(benchmark::kMicrosecond);

// The largest file alone, to see where the time goes.
void BM_DecodeWeaponAttr(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = Files().at("tbweaponattr");
    for (auto _ : state) {
        cfgs::CfgBuf buf(bytes, "tbweaponattr");
        auto table = decltype(cfgs::Tables::TbWeaponAttr)::Build(buf);
        benchmark::DoNotOptimize(table.DataList().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeWeaponAttr)->Unit(benchmark::kMicrosecond);

}  // namespace


