#pragma once
// One test of the experiment server's answer with its group objects (null entries are skipped).
#include "GameScripts/Model/LoadABTestConfig.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <memory>
#include <string>
#include <vector>

struct LoadABTestInfo
{
    int id = 0;
    std::string name;
    std::vector<std::shared_ptr<LoadABTestConfig>> config;

    LUMO_JSON_FIELDS(id, name, config)
};
