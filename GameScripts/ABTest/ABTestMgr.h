#pragma once
// The player's group of each A/B test: 0 not grouped, 1 to 8 for groups A to H. Each group is saved encrypted under
// the test's own key as decimal text; the map in front of the store is filled on the first request for a key.
// Main thread only.
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <map>
#include <string>

class ABTestMgr : public Lumo::TSingleton<ABTestMgr>
{
public:
    // The cached group; on the first request for a key, the saved group (0 when none), then cached.
    int GetABTestGroup(const std::string& abtest);
    // Replaces the cached group and saves it under the key.
    void SetAbTestGroup(const std::string& abtest, int group);

private:
    std::map<std::string, int> _dict;
};
