/*
 * Keeps preferences as one JSON object in memory and moves it to and from disk as a whole. The
 * getters and setters go through Loaded, which reads the file on first use or when its path has
 * changed, so no explicit load call is needed. Setters only change memory and mark it dirty;
 * nothing reaches the disk until Save. Read filters out unsupported values, so the getters need
 * only check the type.
 */
#include "Engine/Core/PlayerPrefs.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/JsonLimits.h"
#include "Engine/Core/World.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace Engine
{

namespace
{

constexpr const char* kFileName = "prefs.json";
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

struct Store
{
    bool loaded = false;
    std::string path;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    bool dirty = false;
};

Store& S()
{
    static Store store;
    return store;
}

bool Supported(const nlohmann::ordered_json& v)
{
    if (v.is_number_integer())
    {
        // A huge unsigned value can turn negative as int64_t: 18446744073709551615 becomes -1 and
        // would pass the range test. It is therefore compared as unsigned first.
        auto i = v.get<int64_t>();
        return !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) &&
               i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    return (v.is_number_float() && JsonLimits::ToFloat(v)) || v.is_string();
}

// Reads the file into `out`; returns the one line to log when the file cannot be used whole.
std::string Read(const std::string& path, nlohmann::ordered_json& out)
{
    out = nlohmann::ordered_json::object();
    std::error_code ec;
    // A missing file is an ordinary first run: no values and nothing to log.
    if (!std::filesystem::exists(path, ec))
        return {};
    auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return "PlayerPrefs: cannot read " + path + " (" + ec.message() + "); using defaults";
    // Checked before reading, so an oversized file is never pulled into memory.
    if (size > kMaxFileBytes)
        return "PlayerPrefs: " + path + " is larger than 8 MiB; using defaults";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in)
        return "PlayerPrefs: cannot read " + path + "; using defaults";
    const std::string content = text.str();
    // Tested on the raw text, before the parser builds any nested values.
    if (!JsonLimits::DepthWithin(content))
        return "PlayerPrefs: " + path + " is corrupt (nested too deeply); using defaults";
    // The last argument turns exceptions off, so malformed text, an empty file included, comes
    // back as a discarded value.
    auto parsed = nlohmann::ordered_json::parse(content, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return "PlayerPrefs: " + path + " is corrupt (not a JSON object); using defaults";
    int dropped = 0;
    for (auto& [key, value] : parsed.items())
    {
        // One bad value costs only its own key; the others are kept.
        if (Supported(value))
            out[key] = value;
        else
            ++dropped;
    }
    if (dropped > 0)
        return "PlayerPrefs: " + path + " holds " + std::to_string(dropped) +
               " value(s) that are not int, float or string; those keys use defaults";
    return {};
}

Store& Loaded()
{
    Store& s = S();
    std::string path = PlayerPrefs::filePath();
    if (s.loaded && s.path == path)
        return s;
    World::RegisterReset("Engine.PlayerPrefs", [] { PlayerPrefs::DropCache(); });
    // Set even if the read then fails, so a bad file is read and logged once, not on every access.
    s.loaded = true;
    s.path = path;
    s.dirty = false;
    std::string problem = Read(path, s.values);
    if (!problem.empty())
        Debug::LogError(problem);
    return s;
}

void Set(const std::string& key, nlohmann::ordered_json value)
{
    Store& s = Loaded();
    s.values[key] = std::move(value);
    s.dirty = true;
}

bool WriteAll(int fd, const std::string& data)
{
    size_t done = 0;
    // write may accept only part of the data, so the loop continues from what was taken. An
    // interrupted call is retried; any other error, or no progress, is a failure.
    while (done < data.size())
    {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string PlayerPrefs::filePath()
{
    return (std::filesystem::path(Application::persistentDataPath()) / kFileName).string();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    const auto& values = Loaded().values;
    auto it = values.find(key);
    // Narrowing to int loses nothing, since SetInt stores an int and Supported rejects file values
    // outside that range.
    return it != values.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value)
{
    Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    const auto& values = Loaded().values;
    auto it = values.find(key);
    // An integer in the file, such as 3, is not a float here and gives the default.
    return it != values.end() && it->is_number_float() ? static_cast<float>(it->get<double>()) : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value)
{
    // Stored as a floating-point number, so 1.0f is written as 1.0 and is still a float when read
    // back. Widening to double is exact, so the same float returns.
    Set(key, static_cast<double>(value));
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    const auto& values = Loaded().values;
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    return Loaded().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    Store& s = Loaded();
    // Deleting an absent key leaves the store clean and causes no needless save.
    if (s.values.erase(key) > 0)
        s.dirty = true;
}

void PlayerPrefs::DeleteAll()
{
    Store& s = Loaded();
    s.values = nlohmann::ordered_json::object();
    s.dirty = true;
}

bool PlayerPrefs::isDirty()
{
    // Looks at the store directly rather than through Loaded, so asking does not read the file.
    return S().loaded && S().dirty;
}

bool PlayerPrefs::Save()
{
    Store& s = Loaded();
    const std::string& path = s.path;
    // In the same folder as the target, because rename replaces a file in one step only within a
    // single filesystem.
    std::string tmp = path + ".tmp";
    std::string data = s.values.dump(1, '\t');
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Stops at the first failure. The data is synced before the rename; otherwise a crash could
    // leave the final name on an incomplete file.
    bool ok = fd >= 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    // Kept now because close and unlink may overwrite errno before it is logged.
    int error = errno;
    if (fd >= 0)
        ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0)
    {
        ok = false;
        error = errno;
    }
    if (!ok)
    {
        ::unlink(tmp.c_str());
        Debug::LogError("PlayerPrefs: cannot write " + path + ": " + std::strerror(error));
        return false;
    }
    // Syncing the folder makes the rename itself durable. The new file is already in place, so a
    // failure here does not change the result.
    std::string dir = std::filesystem::path(path).parent_path().string();
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // Reached only on success; after a failed save the values stay dirty and a later save can try
    // again.
    s.dirty = false;
    return true;
}

void PlayerPrefs::DropCache()
{
    // The fresh store is marked as not loaded, so the next access reads the file again.
    S() = Store();
}

} // namespace Engine
