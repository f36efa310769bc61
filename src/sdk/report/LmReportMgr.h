#pragma once
// The one door to analytics: LmReportMgr::Instance() is the IReport every reporter uses,
// created on first use as an AnalyticsReport (which starts the analytics SDK) and kept for
// the run. A test reset drops it.
//
//     LmReportMgr::Instance().OnEvent("强化", {{"强化id", id}});
#include <memory>

#include "sdk/report/IReport.h"

class LmReportMgr {
public:
    LmReportMgr() = delete;
    static IReport& Instance();

private:
    static std::unique_ptr<IReport>& Slot();
};
