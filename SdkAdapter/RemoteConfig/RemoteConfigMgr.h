#pragma once
// Remote configuration: started once at launch (empty defaults, one fetch at a time with a 10-minute cache, values
// activated as soon as their fetch completes), it answers the ad layer's question of the revenue threshold of a
// top-percent bracket by country (and language in the United States). Its start also fills the IP-geolocation cache
// on a launch that has none.
//
// Decisions:
// - The saved IP reply is never logged: only its country code is.
// - A threshold that is empty, missing or not a whole decimal number reads 0.
// Main thread only; the SDK's continuations come on the main thread.
#include "Engine/Tasks/Task.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <chrono>
#include <string>

class RemoteConfigMgr : public Lumo::TMonoSingleton<RemoteConfigMgr>
{
public:
    static constexpr Lumo::TMonoSingletonName singletonName{"[Tools]/RemoteConfigMgr"};
    static constexpr std::chrono::seconds kCacheExpiration{600};
    static constexpr int kIpTimeoutSeconds = 5;

    void Init();
    void RefreshRemoteData();
    double GetUserRevenue(int percent);
    // "NewUserAdLTVTOP{percent}_{country}", with "ES" or "EN" after "US" for a Spanish or English device.
    static std::string RevenueKey(int percent);

    bool refreshing() const { return _refreshing; }

private:
    void SetDefaults();
    Engine::Task<> LoadIpInfo();

    bool _refreshing = false;
};
