/*
 * Stamps game events with the level and reward values and hands them to the report manager. The
 * LogEvent overloads all end in the one taking a parameter map, which is where the stamping
 * happens. The milestone, Facebook and Adjust calls bypass it, so they carry no common parameters.
 * The two providers are shared static state, read anew at each event.
 */
#include "GameScripts/Helper/EventHelper.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "GameScripts/Data/FirebaseEvent.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "Sdk/Analytics/Adjust.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

#include <exception>
#include <mutex>

namespace
{

struct Providers
{
    EventHelper::IntProvider level;
    EventHelper::IntProvider reward;
};

Providers& TheProviders()
{
    static Providers providers;
    static std::once_flag once;
    // Registered once, on first use. The reset assigns empty providers, and an empty provider is
    // what makes AddCommonArgs fall back to the defaults.
    std::call_once(once,
                   [] { Engine::World::RegisterReset("EventHelper.Providers", [] { providers = Providers(); }); });
    return providers;
}

// The level manager's current level; the saved level once the application is quitting and it is gone.
int CurrentLevel()
{
    MainGame::Manager::LevelMgr* levels = MainGame::Manager::LevelMgr::S();
    return levels ? levels->Level() : SaveData::GameLevel();
}

} // namespace

void EventHelper::SetLevelProvider(IntProvider provider)
{
    TheProviders().level = std::move(provider);
}

void EventHelper::SetRewardProvider(IntProvider provider)
{
    TheProviders().reward = std::move(provider);
}

void EventHelper::AddCommonArgs(EventArgMap& args)
{
    const Providers& providers = TheProviders();
    // A provider is called at the moment of logging, so the event carries the value of that
    // moment, not of when the provider was installed.
    args.Set("level", providers.level ? providers.level() : CurrentLevel());
    args.Set("reward", providers.reward ? providers.reward() : SaveData::WatchRewardAdCount());
}

void EventHelper::LogEvent(const std::string& evt, const EventArgs& args)
{
    // A null map drops the whole event; an event without parameters needs the overload that makes
    // an empty map.
    if (!args)
        return;
    // Writes into the caller's own map, so a map reused afterwards already holds "level" and
    // "reward"; the next call overwrites both.
    AddCommonArgs(*args);
    EventReportMgr::S()->ReportEvent(evt, args, EventPlatform::Firebase, false);
}

void EventHelper::LogEvent(const std::string& evt)
{
    LogEvent(evt, MakeEventArgs());
}

void EventHelper::LogEvent(const std::string& evt, const std::string& key, EventValue value)
{
    LogEvent(evt, MakeEventArgs({{key, std::move(value)}}));
}

void EventHelper::LogIncreaseEvent(const std::string& fbEvent, const std::string& adjustEvent)
{
    EventReportMgr::S()->ReportEvent(fbEvent, EventPlatform::Firebase, false);
    EventReportMgr::S()->ReportEvent(fbEvent, EventPlatform::Facebook, false);
    EventReportMgr::S()->ReportEvent(adjustEvent, EventPlatform::Adjust, false);
}

void EventHelper::LogFacebookEvent(const std::string& evt)
{
    EventReportMgr::S()->ReportEvent(evt, EventPlatform::Facebook, false);
}

void EventHelper::TrackAdjustEvent(const std::string& evt)
{
    try
    {
        // Goes to the Adjust SDK directly, not through the report manager; a standard exception is
        // logged here and does not reach the caller.
        Sdk::Analytics::Adjust::TrackEvent(Sdk::Analytics::AdjustEvent(evt));
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(std::string("adjust track error:") + e.what());
    }
}

void EventHelper::LogAppOpen()
{
    LogEvent(FirebaseEvent::start_app);
    LogEvent(GameScripts::Core::Utilities::GameUtilities::NetAvailable() ? FirebaseEvent::ad_net_open_on
                                                                         : FirebaseEvent::ad_net_open_off);
}

void EventHelper::LogNetState()
{
    LogEvent(FirebaseEvent::user_net, "state",
             std::string(GameScripts::Core::Utilities::GameUtilities::NetAvailable() ? "Yes" : "No"));
}
