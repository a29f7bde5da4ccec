// Digit grouping of long number texts: "1234567" with offset 3 becomes "1,234,567".
// A character is one UTF-8 code point, so non-ASCII digits or signs are never split. The result is built in a
// local string rather than a shared builder, so the helper is safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace Lumo
{

class BigIntHelper
{
public:
    // Inserts "," after each character that has r >= 2 characters after it, r a multiple of `offset`.
    // Throws std::invalid_argument when `offset` is not positive.
    static std::string Convert2CurrencyFormat(std::string_view msg, int offset);
};

} // namespace Lumo
