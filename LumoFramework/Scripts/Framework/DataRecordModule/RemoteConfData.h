#pragma once
// One entry of a remote key-value service's reply: application, key, name space and value.
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <string>

namespace Lumo
{

struct RemoteConfData
{
    std::string app;
    std::string k;
    std::string ns;
    std::string v;

    LUMO_JSON_FIELDS(app, k, ns, v)
};

} // namespace Lumo
