/*
 * ProcessString drives the replacement: it scans the raw text with FindMarkers, asks Key2Value for
 * the text of each marker and swaps it in within m_Builder. Markers are looked up with their angle
 * brackets, so a producer for "<name>" must be registered under "<name>", not "name".
 * ExtractNumbers stands apart and uses no member state.
 */
#include "LumoFramework/Scripts/Tools/RegexHelper.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <charconv>
#include <stdexcept>

namespace Lumo
{

namespace
{

// Needs a non-empty `from`, which markers satisfy, being at least "<>". The search resumes after
// the inserted text, so a replacement that contains the marker isn't expanded endlessly.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void RegexHelper::RegisterKeyProcess(const std::string& key, KeyProcess process)
{
    // The map is created at the first registration; until then the other methods treat it as
    // having no keys.
    if (!m_KeyProcess)
        m_KeyProcess.emplace();
    if (!m_KeyProcess->try_emplace(key, std::move(process)).second)
        Log::w("Already Register Key Process:" + key);
}

void RegexHelper::UnRegisterKeyProcess(const std::string& key)
{
    if (m_KeyProcess)
        m_KeyProcess->erase(key);
}

void RegexHelper::RemoveAllKeyProcess()
{
    if (m_KeyProcess)
        m_KeyProcess->clear();
}

std::string RegexHelper::Key2Value(const std::string& key) const
{
    if (m_KeyProcess)
    {
        auto found = m_KeyProcess->find(key);
        // A key registered with an empty function falls through and yields the key itself.
        if (found != m_KeyProcess->end() && found->second)
            return found->second();
    }
    return key;
}

std::optional<std::string> RegexHelper::ProcessString(const std::optional<std::string>& rawValue)
{
    if (!rawValue)
        return std::nullopt;
    m_Builder = *rawValue;
    // The markers come from the raw text, but replacement runs over the builder, so a later marker
    // is also replaced inside text an earlier producer inserted. A marker occurring twice calls
    // its producer twice.
    for (const std::string& marker : FindMarkers(*rawValue))
        ReplaceAll(m_Builder, marker, Key2Value(marker));
    return m_Builder;
}

std::vector<std::string> RegexHelper::FindMarkers(std::string_view text)
{
    std::vector<std::string> markers;
    size_t open = text.find('<');
    while (open != std::string_view::npos)
    {
        size_t end = text.find_first_of("<>", open + 1);
        if (end == std::string_view::npos)
            break;
        // A new "<" abandons the earlier one: "a<b<c>d" yields only "<c>".
        if (text[end] == '<')
        {
            open = end;
            continue;
        }
        markers.emplace_back(text.substr(open, end - open + 1));
        open = text.find('<', end + 1);
    }
    return markers;
}

// Joins all digits in the text, whatever stands between them: "a1b2" gives 12 and "-5" gives 5.
int RegexHelper::ExtractNumbers(std::string_view input)
{
    std::string digits;
    for (char c : input)
    {
        if (IsDigit(c))
            digits += c;
    }
    if (digits.empty())
        throw std::invalid_argument("ExtractNumbers: no digits in the text");
    int value = 0;
    // from_chars reports 2147483648 as out of range instead of wrapping.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        throw std::out_of_range("ExtractNumbers: the number does not fit 32 bits");
    return value;
}

} // namespace Lumo
