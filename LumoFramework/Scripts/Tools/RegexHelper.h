#pragma once
// A text template: markers (a "<", any characters but "<", a ">") are replaced by the texts of registered
// producers. The markers are found by a hand-written scan equal to the pattern <([^<]*)>, since std::regex's
// inlined automaton trips -Wmaybe-uninitialized in the sanitizer builds.
//
// Decisions:
// - A marker without a producer stays as it is; a second registration of a key keeps the first producer.
// - ExtractNumbers throws std::invalid_argument for a text without digits and std::out_of_range for a number that
//   does not fit 32 bits.
// - Not thread-safe: the builder is reused by every call.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Lumo
{

class RegexHelper
{
public:
    using KeyProcess = std::function<std::string()>;

    void RegisterKeyProcess(const std::string& key, KeyProcess process);
    void UnRegisterKeyProcess(const std::string& key);
    void RemoveAllKeyProcess();

    std::string Key2Value(const std::string& key) const;
    std::optional<std::string> ProcessString(const std::optional<std::string>& rawValue);

    static int ExtractNumbers(std::string_view input);
    // The markers of `text`, in order of appearance.
    static std::vector<std::string> FindMarkers(std::string_view text);

private:
    std::string m_Builder;
    std::optional<std::unordered_map<std::string, KeyProcess>> m_KeyProcess;
};

} // namespace Lumo
