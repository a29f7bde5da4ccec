/*
 * Finds a code by binary search in a table built into the program, which works only while the rows
 * are in ascending order of code.
 */
#include "SdkAdapter/EventReports/CountryNames.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{

constexpr std::pair<std::string_view, std::string_view> kCountries[] = {
#include "CountryNames.inc"
};

} // namespace

std::optional<std::string> CountryNames::EnglishName(std::string_view code)
{
    auto found = std::lower_bound(std::begin(kCountries), std::end(kCountries), code,
                                  [](const auto& entry, std::string_view key) { return entry.first < key; });
    // The search stops at the first code not below the one asked for, so an unknown code lands on
    // a neighbour or the end.
    if (found == std::end(kCountries) || found->first != code)
        return std::nullopt;
    return std::string(found->second);
}
