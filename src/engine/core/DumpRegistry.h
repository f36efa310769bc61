#pragma once
// Named state snapshots for automation: the script command {"cmd":"dump","what":NAME}
// prints the JSON a provider returns. Managers register a provider once at start
// (like component classes); a provider reads the live state each time it is called.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class DumpRegistry {
public:
    using Provider = std::function<nlohmann::json()>;
    // Replaces any provider of the same name.
    static void Register(const std::string& name, Provider provider);
    // nullptr when nothing of that name is registered.
    static const Provider* Find(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace engine
