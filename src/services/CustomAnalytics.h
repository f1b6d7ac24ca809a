#pragma once
#include <string>

// Design events: names without parameters, sent to the analytics SDK. Failures stay here.
class CustomAnalytics {
public:
    // Spaces become underscores; the name is sent, then logged as "Analytics: <name>".
    static void logDesignEvent(std::string eventName);
};
