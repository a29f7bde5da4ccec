#pragma once
// The experiment server's answer; "code" 200 is success. Null test entries are skipped.
#include "GameScripts/Model/LoadABTestInfo.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct LoadABTestResult
{
    int code = 0;
    std::int64_t st = 0;
    std::string message;
    std::vector<std::shared_ptr<LoadABTestInfo>> result;

    LUMO_JSON_FIELDS(code, st, message, result)
};
