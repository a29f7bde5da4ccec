#pragma once
// The experiment server's strategy: groups by label, restricted by country and user type. Init applies the strategy
// saved at the previous launch (after the local grouping, so it overrides fixed groups), then fetches the next one in
// the background; a valid answer is saved whole and applies from the next launch's Init only.
//
// Decisions:
// - An answer is valid when it parses, its "code" is 200 and its "result" is non-empty; anything else (another code,
//   an empty result, a body that is not JSON or not of the answer's shape, a failed request) is not saved and
//   changes nothing.
// - A release build always uses the production server; the development server only in a debug build with
//   "key_user_debug_server" on. Addresses and keys are build settings.
// - A group object without "full_scale_label" counts as an unsupported label.
// - The fetch is a free task that touches no member, so a reset of the singleton while it runs is harmless.
// Main thread only.
#include "Engine/Tasks/Task.h"
#include "GameScripts/ABTest/ABTestMap.h"
#include "GameScripts/Model/LoadABTestResult.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <map>
#include <optional>
#include <string>

class ABTestRemoteMgr : public Lumo::TSingleton<ABTestRemoteMgr>
{
public:
    static constexpr int UserTypeNew = 1;
    static constexpr int UserTypeOld = 2;
    static constexpr int UserTypeAll = 3;
    static constexpr const char* KEY_USER_DEBUG_SERVER = "key_user_debug_server";

    void Init();

    static bool UserDebugServer();
    static void SetUserDebugServer(bool value);

    // The answer when it is valid, else nullopt.
    static std::optional<LoadABTestResult> FormatToConfig(const std::string& json);
    // 1 "new", 2 "old", 3 "all" (any case), 0 for anything else.
    static int FormatUserType(const std::string& userType);
    static bool IsDebugServer();
    // The fetch of the next strategy; the task ends once the answer was judged (and saved when valid).
    static Engine::Task<> LoadLastConfigs();

private:
    void HandlerRemoteGroups();
    void HandlerConfig(const LoadABTestInfo& info);
    void ToRemoteGroup(const LoadABTestConfig& config);
    void GroupWithRemoteConfig(const ABTestMap::ABTestMapValue& row);

    std::map<std::string, ABTestMap::ABTestMapValue> _groups;
};
