#pragma once
// What the analytics stand-ins received: every event becomes one JSON line in "<data>/analytics/<service>.jsonl"
//   {"name": "...", "params": [{"name": "...", "type": "string|long|double|bool|null", "value": ...}], "time": ms}
// (plus service-specific members such as the product-analytics super properties), and one entry of an in-memory
// list that tests read.
//
// Decisions:
// - Any thread may record; one lock guards the list and the open files. Each service's file stays open and each
//   line is flushed at once, so a crash loses nothing that was recorded.
// - A file that cannot be written logs one line per service and the event stays in memory.
// - World::Reset clears the list and closes the files (tests point the data folder elsewhere).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk::Analytics
{

struct RecordedEvent
{
    std::string service;
    std::string name;
    nlohmann::ordered_json line; // the whole JSON line
};

class AnalyticsRecorder
{
public:
    // `params` is an array of {"name", "type", "value"}; `extra` members are added to the line.
    static void Record(std::string_view service, std::string_view name, nlohmann::ordered_json params,
                       nlohmann::ordered_json extra = nlohmann::ordered_json::object());

    // One parameter entry with its type taken from the JSON value.
    static nlohmann::ordered_json Param(std::string_view name, const nlohmann::ordered_json& value);
    // The entries of an object's members, in member order.
    static nlohmann::ordered_json ParamsOf(const nlohmann::ordered_json& object);

    static std::vector<RecordedEvent> Events(std::string_view service);
    static std::vector<std::string> EventNames(std::string_view service);
    static std::string FilePath(std::string_view service);
};

} // namespace Sdk::Analytics
