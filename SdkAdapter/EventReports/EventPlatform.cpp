/*
 * Converts platforms to and from their names through one shared table, which keeps both directions
 * in step; a new enum value needs a row here.
 */
#include "SdkAdapter/EventReports/EventPlatform.h"

#include <array>
#include <utility>

namespace
{

constexpr std::array<std::pair<EventPlatform, std::string_view>, 5> kNames = {{
    {EventPlatform::All, "All"},
    {EventPlatform::Firebase, "Firebase"},
    {EventPlatform::Facebook, "Facebook"},
    {EventPlatform::Adjust, "Adjust"},
    {EventPlatform::TDAnalytics, "TDAnalytics"},
}};

} // namespace

// A value without a row gives "Unknown", a text that ParseEventPlatform turns into nullopt.
std::string_view ToString(EventPlatform platform)
{
    for (const auto& [value, name] : kNames)
        if (value == platform)
            return name;
    return "Unknown";
}

std::optional<EventPlatform> ParseEventPlatform(std::string_view name)
{
    for (const auto& [value, text] : kNames)
        if (text == name)
            return value;
    return std::nullopt;
}
