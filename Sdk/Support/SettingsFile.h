#pragma once
// Reading a stand-in's optional settings file ("<data>/sdk/<name>.json").
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Sdk
{

// The file's top-level JSON object. Nothing (and no line) when the file does not exist; nothing after one `warn`
// (`tooLarge`, or "not a JSON object") when it cannot be used.
std::optional<nlohmann::json> ReadSettingsObject(const std::string& path, std::size_t maxBytes,
                                                 const std::function<void(const std::string&)>& warn,
                                                 const std::string& tooLarge = "file too large");

} // namespace Sdk
