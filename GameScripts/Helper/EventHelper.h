#pragma once
// The game's one door to analytics. LogEvent adds the common parameters "level" (the current level) and "reward"
// (the rewarded ads watched), replacing values of those names, and sends the event to Firebase (mirrored to
// ThinkingData). Milestones also reach Facebook and Adjust.
// Decisions:
// - The two common values come from providers. By default "level" is the level manager's Level and "reward" the
//   saved rewarded-ad count (the value the ad facade loads) until the ad facade installs its own provider.
//   World::Reset puts the defaults back.
// Main thread only.
#include "SdkAdapter/EventReports/EventArgs.h"

#include <functional>
#include <string>

class EventHelper
{
public:
    using IntProvider = std::function<int()>;

    static void LogEvent(const std::string& evt, const EventArgs& args);
    static void LogEvent(const std::string& evt);
    static void LogEvent(const std::string& evt, const std::string& key, EventValue value);
    static void LogIncreaseEvent(const std::string& fbEvent, const std::string& adjustEvent);
    static void LogFacebookEvent(const std::string& evt);
    static void TrackAdjustEvent(const std::string& evt);
    static void LogAppOpen();
    static void LogNetState();

    // An empty provider restores the default.
    static void SetLevelProvider(IntProvider provider);
    static void SetRewardProvider(IntProvider provider);

private:
    static void AddCommonArgs(EventArgMap& args);
};
