/*
 * Turns each analytics event into one line of JSON, appends it to the service's file and keeps a
 * copy in memory for queries. Both Record overloads meet in Write, which builds the text first and
 * takes the lock only to store it. Append opens a service's file on first use and remembers the
 * services whose file could not be opened. One recorder holds the list, the open files and those
 * failures under a single mutex, and a world reset empties all three.
 */
#include "Sdk/Analytics/AnalyticsRecorder.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace Sdk::Analytics
{

namespace
{

struct Recorder
{
    std::mutex mutex;
    std::deque<RecordedEvent> events;
    // The transparent comparison lets a string_view be looked up without building a std::string
    // for it.
    std::map<std::string, std::ofstream, std::less<>> files;
    std::set<std::string, std::less<>> failed;
};

Recorder& State()
{
    static Recorder recorder;
    return recorder;
}

void Reset()
{
    Recorder& recorder = State();
    std::lock_guard lock(recorder.mutex);
    recorder.events.clear();
    // Destroying the streams closes the files; the next event opens its file again from a freshly
    // computed path.
    recorder.files.clear();
    // Services that failed to open get another attempt after the reset.
    recorder.failed.clear();
}

void EnsureResetRegistered()
{
    static std::once_flag once;
    std::call_once(once, [] { Engine::World::RegisterReset("Sdk.Analytics.Recorder", Reset); });
}

std::int64_t NowMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(Engine::Time::Now().time_since_epoch()).count();
}

// Called with the lock held.
void Append(Recorder& recorder, std::string_view service, const std::string& text)
{
    // One failed open stops further attempts, and further error lines, for this service until the
    // reset.
    if (recorder.failed.contains(service))
        return;
    auto file = recorder.files.find(service);
    if (file == recorder.files.end())
    {
        const std::string path = AnalyticsRecorder::FilePath(service);
        std::error_code error;
        // The error code only keeps this from throwing; whether the file can be used is decided by
        // the open below.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        // Append mode keeps the lines of earlier runs, and binary mode keeps '\n' as a single byte
        // on every platform.
        std::ofstream out(path, std::ios::app | std::ios::binary);
        if (!out)
        {
            Engine::Debug::LogError("[Analytics] cannot write " + path);
            recorder.failed.emplace(service);
            return;
        }
        file = recorder.files.emplace(std::string(service), std::move(out)).first;
    }
    file->second << text << '\n';
    file->second.flush();
}

} // namespace

void AnalyticsRecorder::Record(std::string_view service, std::string_view name, const nlohmann::ordered_json& params,
                               const nlohmann::ordered_json& extra)
{
    // RawMember holds only views, so this vector owns the texts until Write returns. All texts are
    // stored before the first view is taken, because a growing vector would move the strings and
    // leave the views dangling.
    std::vector<std::string> texts;
    std::vector<RawMember> members;
    texts.reserve(extra.size());
    for (auto member = extra.begin(); member != extra.end(); ++member)
        texts.push_back(Dump(member.value()));
    std::size_t i = 0;
    for (auto member = extra.begin(); member != extra.end(); ++member)
        members.push_back({member.key(), texts[i++]});
    Write(service, name, params, members);
}

void AnalyticsRecorder::Record(std::string_view service, std::string_view name, const nlohmann::ordered_json& params,
                               std::initializer_list<RawMember> extra)
{
    Write(service, name, params, std::vector<RawMember>(extra));
}

void AnalyticsRecorder::Write(std::string_view service, std::string_view name, const nlohmann::ordered_json& params,
                              const std::vector<RawMember>& extra)
{
    EnsureResetRegistered();
    std::string text = "{\"name\":" + Dump(nlohmann::ordered_json(name));
    text += ",\"params\":";
    // Anything but an array is written as an empty list, so the line always has a params array.
    text += params.is_array() ? Dump(params) : "[]";
    for (const RawMember& member : extra)
    {
        text += ',';
        text += Dump(nlohmann::ordered_json(member.key));
        text += ':';
        // Inserted unchanged, so it must already be valid JSON; otherwise RecordedEvent::line
        // cannot parse the line.
        text += member.json;
    }
    text += ",\"time\":" + std::to_string(NowMillis()) + "}";

    Recorder& recorder = State();
    std::lock_guard lock(recorder.mutex);
    // Has to come before the text is moved into the list. An event whose file failed is still kept
    // there.
    Append(recorder, service, text);
    // Dropping the oldest entry before adding keeps the size at the limit: with 10000 kept, one
    // goes and one comes.
    if (recorder.events.size() >= AnalyticsRecorder::kMaxKeptEvents)
        recorder.events.pop_front();
    recorder.events.push_back({std::string(service), std::string(name), std::move(text)});
}

std::string AnalyticsRecorder::Dump(const nlohmann::ordered_json& value)
{
    // The indent of -1 puts everything on one line, and line breaks inside strings are escaped, so
    // one event stays one line. The replace handler keeps invalid UTF-8 from throwing.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json AnalyticsRecorder::Param(std::string_view name, const nlohmann::ordered_json& value)
{
    const char* type = "null";
    if (value.is_string())
        type = "string";
    else if (value.is_boolean())
        type = "bool";
    else if (value.is_number_integer())
        type = "long";
    else if (value.is_number())
        type = "double";
    else if (!value.is_null())
        type = "json";
    return {{"name", name}, {"type", type}, {"value", value}};
}

nlohmann::ordered_json AnalyticsRecorder::ParamsOf(const nlohmann::ordered_json& object)
{
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    // Any other JSON type, null included, gives an empty array.
    if (object.is_object())
        for (const auto& [key, value] : object.items())
            params.push_back(Param(key, value));
    return params;
}

std::vector<RecordedEvent> AnalyticsRecorder::Events(std::string_view service)
{
    // Returns copies made under the lock, oldest first, so the caller can read them while other
    // threads record.
    Recorder& recorder = State();
    std::lock_guard lock(recorder.mutex);
    std::vector<RecordedEvent> found;
    for (const RecordedEvent& event : recorder.events)
        if (event.service == service)
            found.push_back(event);
    return found;
}

std::vector<std::string> AnalyticsRecorder::EventNames(std::string_view service)
{
    std::vector<std::string> names;
    for (const RecordedEvent& event : Events(service))
        names.push_back(event.name);
    return names;
}

std::string AnalyticsRecorder::FilePath(std::string_view service)
{
    return Engine::Application::persistentDataPath() + "/analytics/" + std::string(service) + ".jsonl";
}

} // namespace Sdk::Analytics
