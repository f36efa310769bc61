#pragma once
// Tags compared by number: a name keeps its id for the whole process, so code that tests a
// tag every frame (the collider gather, contact handlers) compares integers, not strings.
#include <cstdint>
#include <string>

namespace engine {

using TagId = uint32_t;

class Tags {
public:
    // The id of `name`, the same on every call; the empty tag is 0.
    static TagId Intern(const std::string& name);
};

}  // namespace engine
