#pragma once
#include <string>

#include "analytics/AnalyticsTransport.h"

// Chooses the analytics collector of this launch and installs the service that
// sends to it. The URL (with whatever query parameters the collector needs) comes
// from the command line, else the environment, else the content's main
// configuration; none means nothing is sent and events stay in the spool.
class AnalyticsSetup {
public:
    static constexpr const char* URL_VARIABLE = "KROVELA_ANALYTICS_URL";

    static std::string ChooseUrl(const std::string& commandLine, const char* environment,
                                 const std::string& content);
    // Empty: no collector. A URL that cannot be used, or a platform with no way to
    // post, is said once and sends nothing. Returns whether a sender was installed.
    static bool Install(const std::string& url, const AnalyticsTransport& transport);
};
