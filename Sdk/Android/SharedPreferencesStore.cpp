/*
 * Reads and changes single texts in JSON files, with no cache: each call checks the name, takes
 * the one lock and parses the whole file again. A change is made in memory and the file is then
 * rewritten as a whole. Read and Write take no lock themselves, so they must be called with it
 * held.
 */
#include "Sdk/Android/SharedPreferencesStore.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Sdk
{

namespace
{

constexpr std::size_t kMaxNameLength = 128;

std::mutex& Lock()
{
    static std::mutex mutex;
    return mutex;
}

nlohmann::json Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a bad text gives a discarded value, which is no object and so becomes
    // an empty map; the next put then writes a fresh file over it.
    nlohmann::json values = nlohmann::json::parse(text.str(), nullptr, false);
    return values.is_object() ? values : nlohmann::json::object();
}

void Write(const std::string& path, const nlohmann::json& values)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The block below closes the stream before the rename, so that buffered text has gone to the
    // temporary file first.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << values.dump(2);
        if (!out)
        {
            Engine::Debug::LogError("[SharedPreferences] cannot write " + path);
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec)
        Engine::Debug::LogError("[SharedPreferences] cannot write " + path);
}

// Must run before FilePath, which puts the name into a path without a test.
bool Checked(const std::string& name)
{
    if (SharedPreferencesStore::IsValidName(name))
        return true;
    Engine::Debug::LogError("[SharedPreferences] refused the preferences name \"" + name + "\"");
    return false;
}

} // namespace

// "consent.v2" passes; "../x" fails on its first character and "a/b" on the slash.
bool SharedPreferencesStore::IsValidName(const std::string& name)
{
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; });
}

std::string SharedPreferencesStore::FilePath(const std::string& name)
{
    std::string data = Engine::Application::persistentDataPath();
    if (!data.empty() && data.back() != '/')
        data += '/';
    return data + "sdk/shared_prefs/" + name + ".json";
}

std::optional<std::string> SharedPreferencesStore::GetString(const std::string& name, const std::string& key)
{
    if (!Checked(name))
        return std::nullopt;
    std::lock_guard lock(Lock());
    const nlohmann::json values = Read(FilePath(name));
    auto it = values.find(key);
    if (it == values.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

void SharedPreferencesStore::PutString(const std::string& name, const std::string& key, const std::string& value)
{
    if (!Checked(name))
        return;
    std::lock_guard lock(Lock());
    nlohmann::json values = Read(FilePath(name));
    values[key] = value;
    Write(FilePath(name), values);
}

void SharedPreferencesStore::Remove(const std::string& name, const std::string& key)
{
    if (!Checked(name))
        return;
    std::lock_guard lock(Lock());
    nlohmann::json values = Read(FilePath(name));
    // Without the key nothing is written, so a removal does not create a missing file.
    if (values.erase(key) > 0)
        Write(FilePath(name), values);
}

} // namespace Sdk
