// Coverage-guided fuzzing of the table decoder (clang's libFuzzer). The input's first byte
// picks one of the sixteen data files; the rest replaces that file among the real ones, and
// all tables are built and resolved. A clean build or a CfgError is fine; a crash, another
// exception, a sanitizer report or an allocation past libFuzzer's limit is a fault.
//
// The real data files are read once from $TANKGAME_CFG_DIR (build/assets/cfg). When
// $TANKGAME_FUZZ_SEEDS names a folder, it first receives one seed per data file (its
// index, then its real bytes). scripts/attack-tables builds and runs it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tables/CfgError.h"
#include "tables/TableCatalog.h"
#include "tables/Tables.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<std::string> Names() {
    std::vector<std::string> names;
    cfgs::ForEachTable([&](auto def) { names.emplace_back(def.Name); });
    return names;
}

std::map<std::string, Bytes> RealFiles() {
    const char* dir = std::getenv("TANKGAME_CFG_DIR");
    if (!dir) {
        std::fprintf(stderr, "FuzzTables: set TANKGAME_CFG_DIR to the built assets/cfg folder\n");
        std::abort();
    }
    std::map<std::string, Bytes> files;
    for (const std::string& name : Names()) {
        std::ifstream in(std::string(dir) + "/" + name + ".bytes", std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "FuzzTables: no %s.bytes in %s\n", name.c_str(), dir);
            std::abort();
        }
        files[name] = Bytes(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

void WriteSeeds(const std::string& folder) {
    const std::map<std::string, Bytes> real = RealFiles();
    const std::vector<std::string> names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        std::ofstream out(folder + "/" + names[i], std::ios::binary);
        out.put(static_cast<char>(i));
        const Bytes& bytes = real.at(names[i]);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("TANKGAME_FUZZ_SEEDS")) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> names = Names();
    static const std::map<std::string, Bytes> real = RealFiles();
    if (size == 0) return 0;
    const std::string& target = names[data[0] % names.size()];
    Bytes mutant(data + 1, data + size);
    cfgs::CfgLoader loader = [&](const std::string& name) -> std::optional<Bytes> {
        if (name == target) return mutant;
        auto it = real.find(name);
        if (it == real.end()) return std::nullopt;
        return it->second;
    };
    try {
        cfgs::Tables tables(loader);
    } catch (const cfgs::CfgError&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FuzzTables: %s: not a decode error: %s\n", target.c_str(), e.what());
        std::abort();
    }
    return 0;
}
