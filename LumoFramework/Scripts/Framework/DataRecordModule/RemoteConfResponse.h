#pragma once
// The reply of a remote key-value service.
#include "LumoFramework/Scripts/Framework/DataRecordModule/RemoteConfData.h"

#include <string>

namespace Lumo
{

struct RemoteConfResponse
{
    RemoteConfData data;
    std::string msg;
    bool success = false;

    LUMO_JSON_FIELDS(data, msg, success)
};

} // namespace Lumo
