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
// - The list keeps the last kMaxKeptEvents events of all services, so a long run does not grow memory.
// - World::Reset clears the list and closes the files (tests point the data folder elsewhere).
#include <cstddef>
#include <initializer_list>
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
    std::string text; // the whole JSON line

    nlohmann::ordered_json line() const { return nlohmann::ordered_json::parse(text); }
};

// A member added to a line as JSON text written beforehand (a service's unchanged state is serialised once).
struct RawMember
{
    std::string_view key;
    std::string_view json;
};

class AnalyticsRecorder
{
public:
    static constexpr std::size_t kMaxKeptEvents = 10000;

    // `params` is an array of {"name", "type", "value"}; `extra` members are added to the line.
    static void Record(std::string_view service, std::string_view name, const nlohmann::ordered_json& params,
                       const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());
    static void Record(std::string_view service, std::string_view name, const nlohmann::ordered_json& params,
                       std::initializer_list<RawMember> extra);

    // One parameter entry with its type taken from the JSON value.
    static nlohmann::ordered_json Param(std::string_view name, const nlohmann::ordered_json& value);
    // The entries of an object's members, in member order.
    static nlohmann::ordered_json ParamsOf(const nlohmann::ordered_json& object);

    static std::vector<RecordedEvent> Events(std::string_view service);
    static std::vector<std::string> EventNames(std::string_view service);
    static std::string FilePath(std::string_view service);
    // Compact JSON text; invalid UTF-8 becomes U+FFFD.
    static std::string Dump(const nlohmann::ordered_json& value);

private:
    static void Write(std::string_view service, std::string_view name, const nlohmann::ordered_json& params,
                      const std::vector<RawMember>& extra);
};

} // namespace Sdk::Analytics
