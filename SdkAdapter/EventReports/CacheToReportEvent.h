#pragma once
// One event held back by an adapter that cannot report yet. Single-parameter events hold a new map of their one
// pair; map events (T = EventValue) hold the caller's map itself.
#include "SdkAdapter/EventReports/EventArgs.h"

#include <memory>
#include <string>

template <class T>
struct CacheToReportEvent
{
    std::string eventName;
    std::shared_ptr<ArgMap<T>> args;
};
