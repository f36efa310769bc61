#include "sdk/report/AnalyticsReport.h"

#include "engine/core/Log.h"
#include "sdk/report/LocalAnalyticsSdk.h"
#include "sdk/report/SdkSettings.h"

AnalyticsReport::AnalyticsReport() {
    std::string error;
    std::optional<SdkSettings::Analytics> account = SdkSettings::ReadAnalytics(&error);
    if (!account) {
        // The SDK cannot start without its key: events are dropped, the game goes on.
        engine::Log::Error("analytics: " + error + "; events will not be recorded");
        return;
    }
    LocalAnalyticsSdk::Init(account->AppKey, account->Channel, "");
    LocalAnalyticsSdk::Start();
}

void AnalyticsReport::OnEvent(const std::string& eventId, const ReportParams& parameters) {
    LocalAnalyticsSdk::OnEventObject(eventId, parameters);
}
