/*
 * Backs the notification plugin's Java calls with a JSON state file and works out which configured
 * notifications have fallen due. Register loads the state, binds the instance and static methods
 * to it and hooks a check into the end of the frame. Instance methods change the state and save
 * it. CheckDue compares the configured times with the span since the last check and passes what is
 * due to Show, which logs and records it. The bound methods own the state; the device-side
 * functions reach it through a weak pointer.
 */
#include "Sdk/Notification/DesktopNotifications.h"

#include "Engine/Android/JavaObject.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Android/Permission.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Sdk/Android/AndroidServices.h"

#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iomanip>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace Sdk
{

using Engine::JavaArgs;
using Engine::JavaKind;
using Engine::JavaValue;
using json = nlohmann::ordered_json;
using Clock = Engine::Time::WallClock;

namespace
{

constexpr size_t kMaxShown = 100;
// Android 13 (API level 33) made posting notifications a runtime permission.
constexpr int kFirstRuntimePermissionSdk = 33;

// Holds every key the code reads later, so state[...] finds a member and does not insert one.
// References into the state, such as config in CheckDue, rely on that: an ordered_json object
// keeps its members in a vector, which an insertion may move. A new member needs its default here,
// or Load will ignore it.
json FreshState()
{
    return json{{"appEnabled", true},    {"settingsAnswer", true}, {"initialized", false},  {"started", false},
                {"enable", false},       {"installTime", ""},      {"skipHour", 0},         {"language", "English"},
                {"launches", 0},         {"config", nullptr},      {"done", json::array()}, {"skipped", json::array()},
                {"shown", json::array()}};
}

// What the bound methods share. The lock guards state, calls and lastCheck and is not recursive;
// path and sdkInt are set before the object is shared and stay fixed. Save, Allowed and Show
// expect the caller to hold the lock.
struct Plugin
{
    std::mutex lock;
    std::string path;
    int sdkInt = 0;
    json state = FreshState();
    std::vector<std::string> calls;
    // Empty until the first check, which only sets the starting point and shows nothing.
    std::optional<Clock::time_point> lastCheck;

    // Called before the plugin is shared, so it takes no lock. A missing or unreadable file leaves
    // the defaults in place.
    void Load()
    {
        std::ifstream in(path);
        if (!in)
            return;
        json read = json::parse(in, nullptr, false);
        if (!read.is_object())
        {
            Engine::Debug::LogWarning("[UnityNotification] unreadable " + path + ", starting afresh");
            return;
        }
        // Unknown members and members of another type than the default are ignored. The config is
        // exempt because its default is null while a stored one is an object.
        for (auto& [key, value] : read.items())
            if (state.contains(key) && (state[key].type() == value.type() || key == "config"))
                state[key] = value;
    }

    void Save() const
    {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        // Writing beside the old file and renaming over it keeps the previous state whole if the
        // write fails. The inner block closes the stream before the rename.
        const std::string temp = path + ".tmp";
        {
            std::ofstream out(temp, std::ios::trunc);
            out << state.dump(2) << "\n";
            if (!out)
            {
                Engine::Debug::LogWarning("[UnityNotification] cannot write " + path);
                return;
            }
        }
        std::filesystem::rename(temp, path, ec);
    }

    // The app switch must be on, and from API level 33 the runtime permission must be granted too;
    // at level 32 the permission is not looked at.
    bool Allowed() const
    {
        return state["appEnabled"].get<bool>() &&
               (sdkInt < kFirstRuntimePermissionSdk ||
                Engine::Permission::HasUserAuthorizedPermission(DesktopNotifications::kPermission));
    }

    // Records a call and applies `change` to the saved state.
    template <class F>
    void Change(const char* method, F change)
    {
        // Held through the save, so changes from several threads reach the file in the order they
        // were applied. The change itself must not take this lock again.
        std::lock_guard guard(lock);
        calls.emplace_back(method);
        change(state);
        Save();
    }

    void CheckDue(Clock::time_point now);
    void Show(const json& entry, Clock::time_point now);
};

// Guards only the pointer below; the plugin it leads to has its own lock.
std::mutex s_CurrentLock;
// Weak because the lambdas bound to the Java class hold the owning pointers. Once they are gone,
// Current returns null and the device-side functions do nothing.
std::weak_ptr<Plugin> s_Current;

std::shared_ptr<Plugin> Current()
{
    std::lock_guard guard(s_CurrentLock);
    return s_Current.lock();
}

std::tm LocalTime(Clock::time_point moment)
{
    const std::time_t seconds = Clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string LocalText(Clock::time_point moment)
{
    const std::tm local = LocalTime(moment);
    std::ostringstream text;
    text << std::put_time(&local, "%Y-%m-%dT%H:%M:%S");
    return text.str();
}

// The moment of hour:minute on the local day of `day`.
Clock::time_point At(Clock::time_point day, int hour, int minute)
{
    std::tm local = LocalTime(day);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // Lets mktime decide whether daylight saving applies at the new hour. The flag copied from the
    // given day could be an hour off on the day the clocks change.
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

// The install time as the game passes it: local "yyyyMMddHHmmss" (or the ISO form).
std::optional<Clock::time_point> ParseLocal(const std::string& text)
{
    // The ISO form fails the first pattern at the dash after the year and goes on to the second.
    // With no match there is no install time, and CheckDue applies no quiet period.
    for (const char* format : {"%Y%m%d%H%M%S", "%Y-%m-%dT%H:%M:%S"})
    {
        std::tm local{};
        std::istringstream in(text);
        in >> std::get_time(&local, format);
        if (in.fail())
            continue;
        local.tm_isdst = -1;
        return Clock::from_time_t(std::mktime(&local));
    }
    return std::nullopt;
}

bool Contains(const json& list, int id)
{
    for (const json& item : list)
        if (item.is_number_integer() && item.get<int>() == id)
            return true;
    return false;
}

// Takes out one occurrence only, so each skipNotification call cancels one showing; two calls for
// the same id cancel two.
void Remove(json& list, int id)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->is_number_integer() && it->get<int>() == id)
        {
            list.erase(it);
            return;
        }
}

// A moment is due when it lies after the last check and not after now, so successive checks do not
// deliver it twice. With checks at 08:59:59, 09:00:00 and 09:00:01, a 09:00 entry is due in the
// second and no longer in the third.
void Plugin::CheckDue(Clock::time_point now)
{
    std::lock_guard guard(lock);
    const std::optional<Clock::time_point> since = lastCheck;
    // Moved on even when the conditions below fail, so moments that pass while notifications are
    // off or not allowed are not caught up later.
    lastCheck = now;
    const json& config = state["config"];
    if (!since || !state["initialized"].get<bool>() || !state["started"].get<bool>() || !state["enable"].get<bool>() ||
        !Allowed() || !config.is_object() || !config.contains("notifications") || !config["notifications"].is_array())
        return;
    const std::optional<Clock::time_point> installed = ParseLocal(state["installTime"].get<std::string>());
    const auto quiet = std::chrono::hours(state["skipHour"].get<int>());
    bool changed = false;
    for (const json& entry : config["notifications"])
    {
        if (!entry.is_object() || !entry.value("id", json()).is_number_integer())
            continue;
        const int id = entry["id"].get<int>();
        const bool loop = entry.value("loop", false);
        // Example across midnight: with checks at 23:58:30 and 00:01:30, an entry for 23:59 is due
        // on the first day and one for 00:01 on the second.
        const Clock::time_point first = At(*since, entry.value("hour", 0), entry.value("minute", 0));
        const Clock::time_point second = At(now, entry.value("hour", 0), entry.value("minute", 0));
        // The due moments of the last check's day and of today; one when both are the same day.
        std::vector<Clock::time_point> moments{first};
        if (second != first)
            moments.push_back(second);
        for (const Clock::time_point due : moments)
        {
            if (due <= *since || due > now || (!loop && Contains(state["done"], id)))
                continue;
            // Installed at 10:00 with skipHour 24, the next day's 09:00 moment is only 23 hours in
            // and is dropped. It is not marked done, so a one-time entry can still show the day
            // after.
            if (installed && due < *installed + quiet)
                continue;
            changed = true;
            // Marked before the skip test, so a one-time entry that is skipped counts as done and
            // does not come back the next day.
            if (!loop)
                state["done"].push_back(id);
            if (Contains(state["skipped"], id))
            {
                // The skip is used up by the moment it cancels; a looping entry shows again at its
                // next one.
                Remove(state["skipped"], id);
                continue;
            }
            Show(entry, due);
        }
    }
    // One save covers the whole pass, since Show changes memory only.
    if (changed)
        Save();
}

// Runs under the lock CheckDue holds. A notification without a matching message or text is still
// logged and recorded, with empty title and message.
void Plugin::Show(const json& entry, Clock::time_point due)
{
    const int id = entry["id"].get<int>();
    const std::string language = state["language"].get<std::string>();
    std::string title;
    std::string message;
    std::vector<const json*> candidates;
    const json& config = state["config"];
    if (config.contains("messages") && config["messages"].is_array())
        for (const json& item : config["messages"])
            if (item.is_object() && item.value("notification", -1) == id)
                candidates.push_back(&item);
    if (!candidates.empty())
    {
        // The launch count rotates through the messages: with 3 candidates, a count of 4 picks
        // index 1. The check above keeps the divisor from being zero.
        const json& chosen = *candidates[static_cast<size_t>(state["launches"].get<int>()) % candidates.size()];
        const json* english = nullptr;
        const json* wanted = nullptr;
        static const json kNone = json::array();
        const json& contents =
            chosen.contains("contents") && chosen["contents"].is_array() ? chosen["contents"] : kNone;
        for (const json& content : contents)
        {
            if (!content.is_object())
                continue;
            // There is no early exit, so the last match wins when a language is listed twice.
            // English is used only if the wanted language has no entry.
            if (content.value("language", "") == language)
                wanted = &content;
            if (content.value("language", "") == "English")
                english = &content;
        }
        if (const json* content = wanted ? wanted : english)
        {
            title = content->value("title", "");
            message = content->value("message", "");
        }
    }
    Engine::Debug::Log(
        fmt::format("[UnityNotification] show id={} at {}: {} - {}", id, LocalText(due), title, message));
    json& shown = state["shown"];
    shown.push_back({{"id", id}, {"time", LocalText(due)}, {"title", title}, {"message", message}});
    // Drops the oldest first: when the 101st is added, the first one goes.
    while (shown.size() > kMaxShown)
        shown.erase(shown.begin());
}

Engine::JavaObjectPtr MakeInstance(const std::shared_ptr<Plugin>& plugin)
{
    auto instance = std::make_shared<Engine::JavaObject>(DesktopNotifications::kClassName);
    // Puts a context object in front of the declared parameters, so a body finds its own arguments
    // from index 1: for updateEnable, args[0] is the context and args[1] the flag. The context
    // check comes before the call is recorded and applied.
    auto method = [&](const char* name, std::vector<JavaKind> params, std::function<void(const JavaArgs&, json&)> body)
    {
        params.insert(params.begin(), JavaKind::Object);
        std::string where = std::string(DesktopNotifications::kClassName) + "." + name;
        // The name is captured as a bare pointer, so it must be a string literal or otherwise
        // outlive the method.
        instance->AddMethod(name, std::move(params),
                            [plugin, name, where, body](const JavaArgs& args)
                            {
                                RequireContext(args, where.c_str());
                                plugin->Change(name, [&](json& state) { body(args, state); });
                                return JavaValue();
                            });
    };
    method("initNotification", {JavaKind::String, JavaKind::Int, JavaKind::Bool, JavaKind::String},
           [](const JavaArgs& args, json& state)
           {
               state["initialized"] = true;
               state["installTime"] = args[1].AsStringOrEmpty();
               state["skipHour"] = args[2].AsInt();
               state["enable"] = args[3].AsBool();
               state["language"] = args[4].AsStringOrEmpty();
           });
    method("startNotification", {}, [](const JavaArgs&, json& state) { state["started"] = true; });
    method("updateEnable", {JavaKind::Bool},
           [](const JavaArgs& args, json& state) { state["enable"] = args[1].AsBool(); });
    method("setNotificationConfig", {JavaKind::String},
           [](const JavaArgs& args, json& state)
           {
               // Bad JSON comes back as a discarded value instead of an exception. Storing null in
               // its place replaces any earlier config, so nothing shows until a good one is set.
               json config = json::parse(args[1].AsStringOrEmpty(), nullptr, false);
               if (!config.is_object())
               {
                   Engine::Debug::LogWarning("[UnityNotification] setNotificationConfig: not a JSON object");
                   config = nullptr;
               }
               state["config"] = std::move(config);
           });
    method("skipNotification", {JavaKind::Int},
           [](const JavaArgs& args, json& state) { state["skipped"].push_back(args[1].AsInt()); });
    method("updateLanguage", {JavaKind::String},
           [](const JavaArgs& args, json& state) { state["language"] = args[1].AsStringOrEmpty(); });
    // Clears only the started flag. The config, pending skips and done list stay, so a later
    // startNotification carries on with them.
    method("cleanNotifications", {}, [](const JavaArgs&, json& state) { state["started"] = false; });
    method("logAppLaunch", {},
           [](const JavaArgs&, json& state) { state["launches"] = state["launches"].get<int>() + 1; });
    return instance;
}

void RegisterStatics(Engine::JavaClass& javaClass, const std::shared_ptr<Plugin>& plugin,
                     const Engine::JavaObjectPtr& instance)
{
    // Releases the lock on return, before the body runs; bodies such as
    // checkHasNotificationPermission take the same lock and would otherwise deadlock.
    auto record = [plugin](const char* name)
    {
        std::lock_guard guard(plugin->lock);
        plugin->calls.emplace_back(name);
    };
    auto add = [&](const char* name, std::vector<JavaKind> params, std::function<JavaValue(const JavaArgs&)> body)
    {
        params.insert(params.begin(), JavaKind::Object);
        std::string where = std::string(DesktopNotifications::kClassName) + "." + name;
        javaClass.StaticMethod(name, std::move(params),
                               [record, name, where, body](const JavaArgs& args)
                               {
                                   RequireContext(args, where.c_str());
                                   record(name);
                                   return body(args);
                               });
    };
    // Registered directly instead of through add: it takes no context, is not recorded and returns
    // the same instance to each caller.
    javaClass.StaticMethod("getInstance", {}, [instance](const JavaArgs&) { return JavaValue(instance); });
    add("checkHasNotificationPermission", {},
        [plugin](const JavaArgs&)
        {
            std::lock_guard guard(plugin->lock);
            return JavaValue(plugin->Allowed());
        });
    add("shouldShowRequestPermissionRationale", {},
        [](const JavaArgs&) {
            return JavaValue(
                Engine::Permission::ShouldShowRequestPermissionRationale(DesktopNotifications::kPermission));
        });
    add("openSettings", {JavaKind::Bool},
        [plugin](const JavaArgs&)
        {
            Engine::Debug::Log("[UnityNotification] openSettings: the app's notification settings");
            Engine::Player::PostFocus(false);
            {
                std::lock_guard guard(plugin->lock);
                // With an answer of false the app switch and the permission stay as they were, and
                // only the focus changes are posted.
                if (plugin->state["settingsAnswer"].get<bool>())
                {
                    plugin->state["appEnabled"] = true;
                    if (plugin->sdkInt >= kFirstRuntimePermissionSdk)
                        Engine::Permission::SetStatus(DesktopNotifications::kPermission,
                                                      Engine::PermissionStatus::Granted);
                    plugin->Save();
                }
            }
            // Posted after the new state is saved and the lock released, so code that asks for the
            // permission when focus returns gets the new answer.
            Engine::Player::PostFocus(true);
            return JavaValue();
        });
    add("getFirebaseMessageToken", {},
        [plugin](const JavaArgs&)
        {
            // The same file FirebaseMessaging::Token keeps for this data folder. It is only read
            // here, so the result is empty until a token has been made.
            std::ifstream in(std::filesystem::path(plugin->path).parent_path() / "push_token.txt");
            std::string token;
            std::getline(in, token);
            return JavaValue(token);
        });
    add("isPermissionPermanentlyDenied", {JavaKind::String},
        [](const JavaArgs& args)
        {
            return JavaValue(Engine::Permission::status(args[1].AsStringOrEmpty()) ==
                             Engine::PermissionStatus::DeniedDontAskAgain);
        });
    add("hasOverlayPermission", {}, [](const JavaArgs&) { return JavaValue(true); });
    add("openOverlayPermissionSettings", {JavaKind::Bool}, [](const JavaArgs&) { return JavaValue(); });
    add("updateHasPopup", {JavaKind::Bool}, [](const JavaArgs&) { return JavaValue(); });
}

// The flag lasts for the process, so registering again adds no second handler. The one handler
// works on whichever plugin is current.
void InstallDueCheck()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Engine::Player::AddPhaseHandler(Engine::FramePhase::EndOfFrame,
                                    []
                                    {
                                        static Clock::time_point lastRun{};
                                        const Clock::time_point now = Engine::Time::Now();
                                        // Runs at most once a second. The second test makes a
                                        // clock that was set back run at once instead of waiting
                                        // until the old time is reached again.
                                        if (now - lastRun < std::chrono::seconds(1) && now >= lastRun)
                                            return;
                                        lastRun = now;
                                        DesktopNotifications::CheckDue();
                                    });
}

} // namespace

std::string DesktopNotifications::StatePath(const std::string& dataDir)
{
    return (std::filesystem::path(dataDir) / "sdk" / "notifications.json").string();
}

void DesktopNotifications::Register(const std::string& dataDir, int sdkInt)
{
    auto plugin = std::make_shared<Plugin>();
    plugin->path = StatePath(dataDir);
    plugin->sdkInt = sdkInt;
    // Loaded before the class is registered, so no bound method can run on the defaults or race
    // with the load.
    plugin->Load();
    Engine::JavaClass javaClass(kClassName);
    RegisterStatics(javaClass, plugin, MakeInstance(plugin));
    Engine::JavaRuntime::Register(std::move(javaClass));
    {
        std::lock_guard guard(s_CurrentLock);
        s_Current = plugin;
    }
    InstallDueCheck();
}

void DesktopNotifications::SetAppEnabled(bool enabled)
{
    if (std::shared_ptr<Plugin> plugin = Current())
        plugin->Change("(device) appEnabled", [enabled](json& state) { state["appEnabled"] = enabled; });
}

void DesktopNotifications::SetSettingsAnswer(bool turnsOn)
{
    if (std::shared_ptr<Plugin> plugin = Current())
        plugin->Change("(device) settingsAnswer", [turnsOn](json& state) { state["settingsAnswer"] = turnsOn; });
}

std::vector<std::string> DesktopNotifications::calls()
{
    std::shared_ptr<Plugin> plugin = Current();
    if (!plugin)
        return {};
    std::lock_guard guard(plugin->lock);
    std::vector<std::string> result;
    // Entries with the "(device)" prefix come from SetAppEnabled and SetSettingsAnswer, not from
    // the game, and are left out.
    for (const std::string& call : plugin->calls)
        if (!call.starts_with("(device)"))
            result.push_back(call);
    return result;
}

void DesktopNotifications::CheckDue()
{
    // The local owning pointer keeps the plugin alive for the whole check, even if its Java class
    // is replaced meanwhile.
    if (std::shared_ptr<Plugin> plugin = Current())
        plugin->CheckDue(Engine::Time::Now());
}

} // namespace Sdk
