/*
 * Holds the store in a static pointer that Instance fills whenever it is empty.
 */
#include "framework/save/LmSaveMgr.h"

#include "engine/core/TestReset.h"
#include "framework/save/SaveLocal.h"

std::unique_ptr<ISave> LmSaveMgr::_instance;

ISave& LmSaveMgr::Instance() {
    if (!_instance) {
        // Runs once per process, so a store recreated after a reset does not register again.
        static const bool registered = [] {
            engine::TestReset::Register([] { Reset(); });
            return true;
        }();
        (void)registered;
        _instance = std::make_unique<SaveLocal>();
    }
    return *_instance;
}

void LmSaveMgr::Reset() { _instance.reset(); }
