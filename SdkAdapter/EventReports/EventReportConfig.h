#pragma once
// One entry of the analytics configuration "Config/event_config_and": whether a service is on, its platform's
// name (case-sensitive) and the application id or app token handed to its adapter.
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "SdkAdapter/EventReports/EventPlatform.h"

#include <optional>
#include <string>

struct EventReportConfig
{
    bool enable = false;
    std::string platformName;
    std::string appId;

    // Converted at each read; nullopt for a name that is none of the five.
    std::optional<EventPlatform> platform() const { return ParseEventPlatform(platformName); }

    LUMO_JSON_FIELDS(enable, platformName, appId)
};
