/*
 * Holds the one reporter in a heap slot that outlives static destruction; emptying it on a test
 * reset makes the next Instance() build a fresh AnalyticsReport.
 */
#include "sdk/report/LmReportMgr.h"

#include "engine/core/TestReset.h"
#include "sdk/report/AnalyticsReport.h"

std::unique_ptr<IReport>& LmReportMgr::Slot() {
    static auto* instance = [] {
        auto* slot = new std::unique_ptr<IReport>();
        engine::TestReset::Register([slot] { slot->reset(); });
        return slot;
    }();
    return *instance;
}

IReport& LmReportMgr::Instance() {
    std::unique_ptr<IReport>& slot = Slot();
    if (!slot) slot = std::make_unique<AnalyticsReport>();
    return *slot;
}
