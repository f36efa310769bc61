#pragma once
// IReport over the analytics SDK (here its local stand-in, LocalAnalyticsSdk). Creating it
// initialises the SDK with the account's application key and channel (from the settings
// file) and an empty custom string, then starts it.
#include "sdk/report/IReport.h"

class AnalyticsReport : public IReport {
public:
    AnalyticsReport();
    // Forwards to the SDK's custom-event call, with no extra data.
    void OnEvent(const std::string& eventId, const ReportParams& parameters) override;
};
