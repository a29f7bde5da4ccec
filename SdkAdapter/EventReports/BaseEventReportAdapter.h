#pragma once
// Base of the four analytics adapters. `inited` is true once the adapter reports straight to its SDK (each
// adapter sets it at its own moment); `platform` is the value it was initialised with. The manager calls Init
// exactly once, right after construction.
#include "SdkAdapter/EventReports/EventPlatform.h"
#include "SdkAdapter/EventReports/ILogEventFunc.h"

#include <string>

class BaseEventReportAdapter : public ILogEventFunc
{
public:
    bool inited = false;
    EventPlatform platform = EventPlatform::All;

    using ILogEventFunc::ReportEvent;
    virtual void Init(EventPlatform plat, const std::string& appId) = 0;

protected:
    BaseEventReportAdapter() = default;
};
