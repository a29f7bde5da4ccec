#pragma once
// The analytics services an event can be routed to. The text form is the identifier itself; it appears in log
// lines and in the once-only marks.
#include <optional>
#include <string_view>

enum class EventPlatform : int
{
    All = 0,
    Firebase = 1,
    Facebook = 2,
    Adjust = 3,
    TDAnalytics = 4,
};

std::string_view ToString(EventPlatform platform);
// The platform of that exact (case-sensitive) name, nullopt for any other text.
std::optional<EventPlatform> ParseEventPlatform(std::string_view name);
