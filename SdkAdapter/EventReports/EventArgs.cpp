/*
 * Turns an event value into text by visiting the variant with one overload for each type it can
 * hold.
 */
#include "SdkAdapter/EventReports/EventArgs.h"

#include "LumoFramework/Scripts/Tools/InvariantNumber.h"

std::string ToDefaultText(const EventValue& value)
{
    struct Visitor
    {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(const std::string& text) const { return text; }
        // Without this overload a bool would be promoted to int and come out as "1" or "0".
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(int number) const { return std::to_string(number); }
        std::string operator()(std::int64_t number) const { return std::to_string(number); }
        // std::to_string would write 2.5 as "2.500000".
        std::string operator()(double number) const { return Lumo::InvariantNumber::ToText(number); }
    };
    return std::visit(Visitor{}, value);
}
