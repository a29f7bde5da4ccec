/*
 * Assembles the device facts in layers: the struct's own defaults, then the desktop's locale
 * variables, then the members of an optional JSON file. Load runs them in that order and gives the
 * parsed object to a Reader, which writes a field only after its member passes the checks for kind
 * and for range or length. A missing file or a refused member therefore leaves the earlier layer's
 * value standing. Malformed JSON ends in a warning and the defaults, not in an exception.
 */
#include "Sdk/Android/AndroidDeviceConfig.h"

#include "Engine/Core/Debug.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Sdk
{

namespace
{

// The limit is inclusive: 65536 bytes are still read, 65537 are refused before the file is opened.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
// Counted in bytes of UTF-8, so text with accents or CJK characters reaches the limit with fewer
// than 256 characters.
constexpr std::size_t kMaxText = 256;

// "de_AT.UTF-8@euro" -> ("de", "AT"); "C" and "POSIX" name no language.
void ApplyDesktopLocale(AndroidDeviceConfig& config)
{
    // In order of precedence. The first variable that is set and not empty decides alone: with
    // LC_ALL=C and LANG=de_DE the function returns at "C" and never looks at LANG.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names)
    {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        std::string locale(value);
        // Without a suffix find_first_of gives npos, and substr then keeps the whole string.
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX")
            return;
        std::string language = locale.substr(0, locale.find('_'));
        // Language codes have two or three letters; for anything else, such as "english", both
        // language and country keep their defaults.
        if (language.size() < 2 || language.size() > 3)
            return;
        // The cast to unsigned char matters because tolower is undefined for negative char values
        // other than EOF.
        for (char& c : language)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        config.language = language;
        // Cleared so that a bare "de" gives "de" with no country, not "de" paired with the default
        // "US".
        config.country.clear();
        if (auto underscore = locale.find('_'); underscore != std::string::npos)
        {
            for (char c : locale.substr(underscore + 1))
                config.country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return;
    }
}

// Keeps references only, so the JSON object and the path must outlive it; in Load both are locals
// declared before it.
class Reader
{
public:
    Reader(const nlohmann::json& root, const std::string& path) : m_Root(root), m_Path(path) {}

    void Text(const char* name, std::string& target)
    {
        if (const nlohmann::json* value = Member(name))
            TextOf(name, *value, target);
    }

    // null: no such value (an installer-less, side-loaded install).
    void OptionalText(const char* name, std::optional<std::string>& target)
    {
        // Three outcomes: an absent member keeps the default, null empties the optional, and valid
        // text replaces it. Text of the wrong kind or length only logs.
        const nlohmann::json* value = Member(name);
        if (!value)
            return;
        std::string text;
        if (value->is_null())
            target.reset();
        else if (TextOf(name, *value, text))
            target = text;
    }

    void Int(const char* name, int& target, int low, int high)
    {
        if (const nlohmann::json* value = Member(name))
        {
            // Compared as long long before narrowing, so 3000000000 is refused instead of wrapping
            // into an int. A number written as 5.0 is refused too, because JSON floats are not
            // integers here.
            if (value->is_number_integer() && value->get<long long>() >= low && value->get<long long>() <= high)
                target = value->get<int>();
            else
                Bad(name);
        }
    }

    void Float(const char* name, float& target, float low, float high)
    {
        if (const nlohmann::json* value = Member(name))
        {
            // is_number also accepts integers, so a fontScale of 2 is read as 2.0.
            if (value->is_number() && value->get<double>() >= low && value->get<double>() <= high)
                target = value->get<float>();
            else
                Bad(name);
        }
    }

    void Bool(const char* name, bool& target)
    {
        if (const nlohmann::json* value = Member(name))
        {
            if (value->is_boolean())
                target = value->get<bool>();
            else
                Bad(name);
        }
    }

private:
    bool TextOf(const char* name, const nlohmann::json& value, std::string& target) const
    {
        // The kind is tested first because get_ref throws on a value that is not a string. The
        // target stays untouched on failure.
        if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxText)
        {
            Bad(name);
            return false;
        }
        target = value.get<std::string>();
        return true;
    }

    const nlohmann::json* Member(const char* name) const
    {
        // The result points into the root object, so no copy is made and it is valid only while
        // the root lives.
        auto found = m_Root.find(name);
        return found == m_Root.end() ? nullptr : &*found;
    }

    void Bad(const char* name) const
    {
        Engine::Debug::LogWarning(
            fmt::format("[AndroidDevice] {}: member \"{}\" is invalid; keeping the default", m_Path, name));
    }

    const nlohmann::json& m_Root;
    const std::string& m_Path;
};

std::optional<nlohmann::json> ReadFile(const std::string& path)
{
    std::error_code error;
    // The file is optional, so its absence is silent; the error_code overloads report trouble
    // without throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes)
    {
        Engine::Debug::LogWarning(fmt::format("[AndroidDevice] {} is unreadable or too large; using defaults", path));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off a syntax error yields a discarded value, which is not an object,
    // so the check below catches broken text, an empty file and a top-level array alike.
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (!root.is_object())
    {
        Engine::Debug::LogWarning(fmt::format("[AndroidDevice] {} is not a JSON object; using defaults", path));
        return std::nullopt;
    }
    return root;
}

} // namespace

std::string AndroidDeviceConfig::FilePath(const std::string& dataDir)
{
    return (std::filesystem::path(dataDir) / "sdk" / "android_device.json").string();
}

AndroidDeviceConfig AndroidDeviceConfig::Load(const std::string& dataDir)
{
    AndroidDeviceConfig config;
    config.dataDir = dataDir;
    // Must come before the file is read, so that "language" and "country" in the file win over the
    // desktop's locale.
    ApplyDesktopLocale(config);
    std::string path = FilePath(dataDir);
    std::optional<nlohmann::json> root = ReadFile(path);
    if (!root)
        return config;
    Reader read(*root, path);
    read.Bool("hasActivity", config.hasActivity);
    read.Text("packageName", config.packageName);
    read.Text("versionName", config.versionName);
    read.Int("versionCode", config.versionCode, 1, 2100000000);
    read.OptionalText("installerPackage", config.installerPackage);
    read.Int("sdkInt", config.sdkInt, 1, 1000);
    read.Text("release", config.release);
    read.Text("manufacturer", config.manufacturer);
    read.Text("model", config.model);
    read.Text("brand", config.brand);
    read.Text("deviceName", config.deviceName);
    read.Int("uiModeType", config.uiModeType, 0, 15);
    // Language and country are overridden separately and taken as written, without case folding: a
    // file with only "language": "de" on an en_US desktop gives "de" with "US".
    read.Text("language", config.language);
    read.Text("country", config.country);
    read.Text("networkCountryIso", config.networkCountryIso);
    read.Float("fontScale", config.fontScale, 0.1f, 10.0f);
    read.Bool("limitAdTracking", config.limitAdTracking);
    read.Int("advertisingIdDelayMs", config.advertisingIdDelayMs, 0, 60000);
    return config;
}

} // namespace Sdk
