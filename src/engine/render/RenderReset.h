#pragma once
// One test-reset hook for every render singleton, registered once on first use of any
// of them. (A hook must not register others while the hooks run.)
namespace engine {

class RenderReset {
public:
    static void EnsureRegistered();
};

}  // namespace engine
