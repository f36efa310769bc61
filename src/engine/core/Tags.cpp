/*
 * Numbers tag names in order of first use; the seeded empty name makes the next 1.
 */
#include "engine/core/Tags.h"

#include <unordered_map>

namespace engine {

TagId Tags::Intern(const std::string& name) {
    static auto* ids = new std::unordered_map<std::string, TagId>{{"", 0}};
    return ids->try_emplace(name, static_cast<TagId>(ids->size())).first->second;
}

}  // namespace engine
