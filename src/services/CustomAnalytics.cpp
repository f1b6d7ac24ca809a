/*
 * Sends a named event to the analytics SDK under a guard.
 */
#include "services/CustomAnalytics.h"

#include "platform/Analytics.h"
#include "platform/SdkError.h"
#include "services/RunningService.h"
#include "services/ServiceLog.h"

#include <algorithm>

// Taken by value because the replacement edits the copy: "Level 3" is sent as "Level_3".
void CustomAnalytics::logDesignEvent(std::string eventName) {
    std::replace(eventName.begin(), eventName.end(), ' ', '_');
    ServiceLog::guard("Analytics: logEvent", [&] {
        auto* sdk = runningService<platform::Analytics>();
        if (!sdk)
            throw platform::SdkError("the analytics SDK is not running");
        sdk->logEvent(eventName);
    });
    // Written even when sending failed, so this line alone does not prove delivery.
    ServiceLog::write("Analytics: " + eventName);
}
