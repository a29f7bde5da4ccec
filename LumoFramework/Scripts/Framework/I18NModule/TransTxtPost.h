#pragma once
// The case post-processing the self-translating texts apply to a looked-up text, shared by their three
// TransTxtPostType enumerations (declared alike in each class): 0 none, 1 upper case and 2 lower case by the
// device's culture, 3 lower case (invariant) then the first character upper-cased, 4 lower case (invariant) then
// the first character of every word upper-cased. An empty text stays empty.
#include "LumoFramework/Scripts/Tools/CultureInfo.h"

#include <string>
#include <string_view>

namespace Lumo
{

template <typename PostType>
std::string ApplyTransTxtPost(std::string_view text, PostType type)
{
    const std::string& culture = CultureInfo::CurrentCultureName();
    switch (static_cast<int>(type))
    {
    case 1:
        return CultureInfo::ToUpper(text, culture);
    case 2:
        return CultureInfo::ToLower(text, culture);
    case 3:
        return CultureInfo::FirstToUpper(CultureInfo::ToLowerInvariant(text), culture);
    case 4:
        return CultureInfo::CapitalFirstAny(CultureInfo::ToLowerInvariant(text), culture);
    default:
        return std::string(text);
    }
}

} // namespace Lumo
