#pragma once
// The player's group of each A/B test: 0 not grouped, 1 to 8 for groups A to H. Each group is saved encrypted under
// the test's own key as decimal text; the map in front of the store is filled on the first request for a key.
// The local grouping at start-up: random draws for new installs and for everybody (each only while its test has no
// group, each sending its label as an event once saved), fixed groups written again at every launch, and country
// rules; the ad facade asks for two more draws later.
//
// Decisions:
// - Draws take a uniform number in [0, 1) from a replaceable source (RandomHelper by default), so tests pin every
//   draw; the source lives with the singleton and World::Reset restores the default.
// - Country codes are compared in invariant upper case.
// Main thread only.
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <functional>
#include <map>
#include <string>

class ABTestMgr : public Lumo::TSingleton<ABTestMgr>
{
public:
    using RandomSource = std::function<float()>;

    // The cached group; on the first request for a key, the saved group (0 when none), then cached.
    int GetABTestGroup(const std::string& abtest);
    // Replaces the cached group and saves it under the key.
    void SetAbTestGroup(const std::string& abtest, int group);

    void GroupNewUserABTest();
    void GroupOldUserABTest() {}
    void GroupAllUserABTest();
    // The Russian ad-manager rule, once the ad facade's IP look-up is done.
    void GroupMahjongMaxV2();
    // The privacy-consent draw of the ad facade.
    void GroupTEST_EU_UMP();
    // Called as each next level is set up; no running test groups by level, so it changes nothing.
    void GroupPassLevel() {}

    // An empty source restores the default.
    void SetRandomSource(RandomSource source);

private:
    float Draw();
    void SetGroupWithEvent(const std::string& abtest, int group, const char* event);
    static std::string CountryCode();

    std::map<std::string, int> _dict;
    RandomSource m_Random;
};
