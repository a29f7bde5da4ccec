#pragma once
// One entry of a string table: the name of a LanguageDefine value and its text, which may hold "{0}"-style
// placeholders.
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <string>

namespace Lumo
{

struct LocalizationString
{
    std::string key;
    std::string data;

    LUMO_JSON_FIELDS(key, data)
};

} // namespace Lumo
