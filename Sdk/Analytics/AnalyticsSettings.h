#pragma once
// How the analytics stand-ins behave, from the optional file "<data>/sdk/analytics.json":
//   {"firebase":     {"dependencyStatus": "Available", "checkLatencyMs": 100, "instanceIdFailures": 0,
//                     "instanceIdLatencyMs": 20, "throwOnLog": false},
//    "thinkingdata": {"throwOnTrack": false},
//    "adjust":       {"attribution": {"network": "Organic", ...} | null, "attributionLatencyMs": 50,
//                     "throwOnTrack": false},
//    "facebook":     {"initLatencyMs": 30, "throwOnLog": false}}
// Absent means every service works. Each member is checked for kind and range; a bad file or member logs one line
// and keeps the default. Read once per world (World::Reset forgets it).
#include <nlohmann/json.hpp>
#include <string>

namespace Sdk::Analytics
{

struct AnalyticsSettings
{
    struct Firebase
    {
        std::string dependencyStatus = "Available";
        int checkLatencyMs = 100;
        int instanceIdFailures = 0; // the first N id requests fail
        int instanceIdLatencyMs = 20;
        bool throwOnLog = false;
    };
    struct ThinkingData
    {
        bool throwOnTrack = false;
    };
    struct Adjust
    {
        nlohmann::ordered_json attribution = {{"network", "Organic"}}; // null: the SDK answers none
        int attributionLatencyMs = 50;
        bool throwOnTrack = false;
    };
    struct Facebook
    {
        int initLatencyMs = 30;
        bool throwOnLog = false;
    };

    Firebase firebase;
    ThinkingData thinkingData;
    Adjust adjust;
    Facebook facebook;

    static AnalyticsSettings Current();
    static std::string FilePath();
};

} // namespace Sdk::Analytics
