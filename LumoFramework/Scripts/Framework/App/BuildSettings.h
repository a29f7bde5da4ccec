#pragma once
// The build's settings file, "<package>/Resources/Config/BuildSettings.json": keys, passwords and server addresses
// that code must not hold. A JSON object of sections, each an object of values.
//
// Decisions:
// - Loaded on first use under a lock and cleared by World::Reset (tests point the package elsewhere).
// - A missing or malformed file logs one error line naming the file and acts as an empty object; values are never
//   logged.
// - Get answers a text value as it is and any other JSON value as its JSON text; nullopt when absent.
#include <optional>
#include <string>
#include <string_view>

namespace Lumo
{

class BuildSettings
{
public:
    static constexpr const char* kRelativePath = "Resources/Config/BuildSettings.json";

    static std::optional<std::string> Get(std::string_view section, std::string_view key);
};

} // namespace Lumo
