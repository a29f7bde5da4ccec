#pragma once
// The strategy vocabulary of the strategy path: the test strategy, the load-strategy flags with their operations,
// and the immutable strategy record the facade builds.
#include "SdkAdapter/Ads/AdDefine.h"

enum class AdTestStrategy
{
    Normal = 0,
};

// Flags. Slow: the slower retry and check schedule; Inter2QueueA / Inter2QueueB: two interstitial waterfall
// queues; KeepTimeoutBug: a normal unit is not reloaded after a load time-out; CacheNextInter: the waterfall keeps
// one more interstitial tier loaded below the first that succeeded.
enum class AdLoadStrategy
{
    None = 0,
    Slow = 2,
    Inter2QueueA = 4,
    Inter2QueueB = 8,
    KeepTimeoutBug = 16,
    CacheNextInter = 32,
};

class AdLoadStrategyExtensions
{
public:
    static AdLoadStrategy AddStrategy(AdLoadStrategy current, AdLoadStrategy flag)
    {
        return static_cast<AdLoadStrategy>(static_cast<int>(current) | static_cast<int>(flag));
    }
    static AdLoadStrategy RemoveStrategy(AdLoadStrategy current, AdLoadStrategy flag)
    {
        return static_cast<AdLoadStrategy>(static_cast<int>(current) & ~static_cast<int>(flag));
    }
    static bool HasStrategy(AdLoadStrategy current, AdLoadStrategy flag)
    {
        return (static_cast<int>(current) & static_cast<int>(flag)) == static_cast<int>(flag);
    }
};

struct AdStrategyInfo
{
    AdStrategyInfo(AdStrategy strategy, AdTestStrategy test, AdLoadStrategy load)
        : adStrategy(strategy), testStrategy(test), loadStrategy(load)
    {
    }

    const AdStrategy adStrategy;
    const AdTestStrategy testStrategy;
    const AdLoadStrategy loadStrategy;
};
