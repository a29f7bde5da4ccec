/*
 * Reads a settings file whole, checks its size and parses it, giving back the JSON object or
 * nothing.
 */
#include "Sdk/Support/SettingsFile.h"

#include <fstream>
#include <sstream>

namespace Sdk
{

std::optional<nlohmann::json> ReadSettingsObject(const std::string& path, std::size_t maxBytes,
                                                 const std::function<void(const std::string&)>& warn,
                                                 const std::string& tooLarge)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > maxBytes)
    {
        warn(tooLarge);
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // check below rejects it too.
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (!root.is_object())
    {
        warn("not a JSON object");
        return std::nullopt;
    }
    return root;
}

} // namespace Sdk
