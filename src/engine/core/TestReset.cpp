/*
 * Keeps reset hooks in one function-local list and runs them newest first.
 */
#include "engine/core/TestReset.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void TestReset::Register(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void TestReset::RunAll() {
    auto& hooks = Hooks();
    // Decrementing inside the test keeps the unsigned index from wrapping.
    for (size_t i = hooks.size(); i-- > 0;) hooks[i]();
}

}  // namespace engine
