#pragma once
// The one door to saved data: LmSaveMgr::Instance() is the ISave every owner uses. It is
// created on first use as a SaveLocal and kept for the run; a test reset drops it.
#include <memory>

#include "framework/save/ISave.h"

class LmSaveMgr {
public:
    static ISave& Instance();

private:
    static void Reset();
    static std::unique_ptr<ISave> _instance;
};
