#pragma once
// English country names by ISO 3166-1 alpha-2 code, from the iso-codes package's table (generated at configure
// time, cmake/CountryNames.cmake).
#include <optional>
#include <string>
#include <string_view>

class CountryNames
{
public:
    // The name of an upper-case two-letter code ("DE" gives "Germany"); nullopt when no country has it.
    static std::optional<std::string> EnglishName(std::string_view code);
};
