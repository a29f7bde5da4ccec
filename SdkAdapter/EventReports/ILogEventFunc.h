/*
 * Lets callers such as the cache flush report events without knowing the concrete adapter. The
 * overloads differ only in their arguments, so the static type of the value decides which is
 * called.
 */
#pragma once
// The six reporting operations every analytics adapter offers, in this slot order.
#include "SdkAdapter/EventReports/EventArgs.h"

#include <cstdint>
#include <string>

class ILogEventFunc
{
public:
    virtual ~ILogEventFunc() = default;

    virtual void ReportEvent(const std::string& eventName) = 0;
    virtual void ReportEvent(const std::string& eventName, const std::string& argName, const std::string& argValue) = 0;
    virtual void ReportEvent(const std::string& eventName, const std::string& argName, int argValue) = 0;
    virtual void ReportEvent(const std::string& eventName, const std::string& argName, double argValue) = 0;
    virtual void ReportEvent(const std::string& eventName, const std::string& argName, std::int64_t argValue) = 0;
    // args can be null, so an implementation must check before dereferencing.
    virtual void ReportEvent(const std::string& eventName, const EventArgs& args) = 0;
};
