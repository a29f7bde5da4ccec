/*
 * Looks up build settings by section and key in a JSON file that is read on the first request. One
 * mutex covers the loaded flag and the values, and answers are returned as copies, so they stay
 * valid after the lock is released or the settings are reset.
 */
#include "LumoFramework/Scripts/Framework/App/BuildSettings.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Lumo
{

namespace
{

struct Settings
{
    std::mutex mutex;
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};

// A function-local static is built on first use, and the language makes that construction
// thread-safe.
Settings& State()
{
    static Settings settings;
    return settings;
}

nlohmann::json Load()
{
    std::string package = Engine::Application::packagePath();
    if (!package.empty() && package.back() != '/')
        package += '/';
    const std::string path = package + BuildSettings::kRelativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Engine::Debug::LogError("[BuildSettings] cannot open " + path);
        return nlohmann::json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json values = nlohmann::json::parse(text.str(), nullptr, false);
    if (!values.is_object())
    {
        Engine::Debug::LogError("[BuildSettings] " + path + " is not a JSON object");
        return nlohmann::json::object();
    }
    return values;
}

// Clearing `loaded` makes the next Get read the file again.
void Reset()
{
    Settings& settings = State();
    std::lock_guard lock(settings.mutex);
    settings.loaded = false;
    settings.values = nlohmann::json::object();
}

} // namespace

std::optional<std::string> BuildSettings::Get(std::string_view section, std::string_view key)
{
    Settings& settings = State();
    std::unique_lock lock(settings.mutex);
    if (!settings.loaded)
    {
        settings.values = Load();
        // Set even when Load failed and returned an empty object, so a bad file is read and
        // reported once, not on every Get.
        settings.loaded = true;
        // Reset locks this same non-recursive mutex, so registration runs without holding it;
        // otherwise a reset under way at that moment could deadlock with this call.
        lock.unlock();
        Engine::World::RegisterReset("Lumo.BuildSettings", Reset);
        lock.lock();
    }
    auto group = settings.values.find(section);
    if (group == settings.values.end() || !group->is_object())
        return std::nullopt;
    auto value = group->find(key);
    if (value == group->end())
        return std::nullopt;
    // Text comes back without quotes, while dump would add them; the number 8080 gives "8080" and
    // true gives "true".
    return value->is_string() ? value->get<std::string>() : value->dump();
}

} // namespace Lumo
