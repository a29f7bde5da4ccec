#include "GameScripts/ABTest/ABTestMgr.h"

#include "GameScripts/Utilities/CPlayerPrefs.h"

int ABTestMgr::GetABTestGroup(const std::string& abtest)
{
    auto found = _dict.find(abtest);
    if (found != _dict.end())
        return found->second;
    const int group = CPlayerPrefs::GetInt(abtest, 0);
    _dict.emplace(abtest, group);
    return group;
}

void ABTestMgr::SetAbTestGroup(const std::string& abtest, int group)
{
    _dict[abtest] = group;
    CPlayerPrefs::SetInt(abtest, group);
}
