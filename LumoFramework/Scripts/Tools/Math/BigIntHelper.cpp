/*
 * Splits the text into whole UTF-8 characters, then copies them back in order and places each
 * comma by counting how many characters are still to come. Empty text gives an empty result.
 */
#include "LumoFramework/Scripts/Tools/Math/BigIntHelper.h"

#include <stdexcept>
#include <vector>

namespace Lumo
{
namespace
{
bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::string BigIntHelper::Convert2CurrencyFormat(std::string_view msg, int offset)
{
    if (offset <= 0)
    {
        throw std::invalid_argument("Convert2CurrencyFormat: offset must be positive");
    }
    std::vector<std::string_view> characters;
    for (size_t i = 0; i < msg.size();)
    {
        // Starting at i + 1 guarantees progress even when the text begins with a continuation
        // byte.
        size_t end = i + 1;
        while (end < msg.size() && IsContinuation(msg[end]))
        {
            ++end;
        }
        characters.push_back(msg.substr(i, end - i));
        i = end;
    }
    std::string result;
    result.reserve(msg.size() + msg.size() / static_cast<size_t>(offset));
    for (size_t i = 0; i < characters.size(); ++i)
    {
        result += characters[i];
        const size_t after = characters.size() - 1 - i;
        // With offset 3, "12345" has 3 characters left after '2', giving "12,345"; the lower bound
        // keeps a comma from following the last character, where 0 % offset is 0.
        if (after >= 2 && after % static_cast<size_t>(offset) == 0)
        {
            result += ',';
        }
    }
    return result;
}

} // namespace Lumo
