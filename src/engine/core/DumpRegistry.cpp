/*
 * Maps dump names to provider callbacks in one function-local static map, built on first use.
 */
#include "engine/core/DumpRegistry.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, DumpRegistry::Provider>& Providers() {
    static std::map<std::string, DumpRegistry::Provider> providers;
    return providers;
}
}  // namespace

void DumpRegistry::Register(const std::string& name, Provider provider) { Providers()[name] = std::move(provider); }

// The pointer leads into the map; registering other names leaves it valid, since std::map entries
// do not move.
const DumpRegistry::Provider* DumpRegistry::Find(const std::string& name) {
    auto it = Providers().find(name);
    return it == Providers().end() ? nullptr : &it->second;
}

// Names come out sorted, following the map's key order.
std::vector<std::string> DumpRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, provider] : Providers()) names.push_back(name);
    return names;
}

}  // namespace engine
