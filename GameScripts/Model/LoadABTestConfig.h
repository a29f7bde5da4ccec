#pragma once
// One group object of the experiment server's answer: the label to apply and whom it applies to.
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <string>
#include <vector>

struct LoadABTestConfig
{
    int id = 0;
    std::string full_scale_label;
    std::vector<std::string> include_countries;
    std::vector<std::string> exclude_countries;
    std::vector<std::string> versions;
    std::string usertype; // "new", "old" or "all", any case

    LUMO_JSON_FIELDS(id, full_scale_label, include_countries, exclude_countries, versions, usertype)
};
