/*
 * Turns ad income and ad shows into milestone events. Both revenue entry points run the same tier
 * check, each with its own table and key suffix, so the same total can reach a first-day tier and
 * a lifetime tier independently. The tiers already sent are remembered in the saved preferences,
 * which makes it harmless to call the checks again after every ad payment. The show counter is
 * saved as well, so it continues across restarts during the first day.
 */
#include "GameScripts/Helper/AdRevenueHelper.h"

#include "GameScripts/Data/AdJustEvent.h"
#include "GameScripts/Data/FirebaseEvent.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/LocationUtilities.h"
#include "GameScripts/Utilities/TimeUtilities.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/DebugModule/LogText.h"
#include "SdkAdapter/RemoteConfig/RemoteConfigMgr.h"

#include <array>
#include <fmt/format.h>

using GameScripts::Core::Utilities::LocationUtilities;
using GameScripts::Core::Utilities::TimeUtilities;

namespace
{

// One revenue tier: the percentage selects both the remote threshold and the saved flag, while the
// two strings name the same milestone for different services.
struct Tier
{
    int percent;
    const char* event;
    const char* token;
};

constexpr std::array<Tier, 5> kFirstDayTiers{{
    {10, FirebaseEvent::AdLTV_OneDay_Top10Percent, AdJustEvent::AdLTV_OneDay_Top10Percent},
    {20, FirebaseEvent::AdLTV_OneDay_Top20Percent, AdJustEvent::AdLTV_OneDay_Top20Percent},
    {30, FirebaseEvent::AdLTV_OneDay_Top30Percent, AdJustEvent::AdLTV_OneDay_Top30Percent},
    {40, FirebaseEvent::AdLTV_OneDay_Top40Percent, AdJustEvent::AdLTV_OneDay_Top40Percent},
    {50, FirebaseEvent::AdLTV_OneDay_Top50Percent, AdJustEvent::AdLTV_OneDay_Top50Percent},
}};

constexpr std::array<Tier, 5> kLifetimeTiers{{
    {10, FirebaseEvent::AdLTV_Top10Percent, AdJustEvent::AdLTV_Top10Percent},
    {20, FirebaseEvent::AdLTV_Top20Percent, AdJustEvent::AdLTV_Top20Percent},
    {30, FirebaseEvent::AdLTV_Top30Percent, AdJustEvent::AdLTV_Top30Percent},
    {40, FirebaseEvent::AdLTV_Top40Percent, AdJustEvent::AdLTV_Top40Percent},
    {50, FirebaseEvent::AdLTV_Top50Percent, AdJustEvent::AdLTV_Top50Percent},
}};

constexpr std::array<const char*, 6> kShowMilestones{
    FirebaseEvent::Value_01_3, FirebaseEvent::Value_01_4, FirebaseEvent::Value_01_5,
    FirebaseEvent::Value_01_6, FirebaseEvent::Value_01_7, FirebaseEvent::Value_01_8,
};
// Runs parallel to kShowMilestones, since one index picks from both arrays; a change to either
// must keep their size and order equal.
constexpr std::array<const char*, 6> kShowTokens{
    AdJustEvent::Value_01_3, AdJustEvent::Value_01_4, AdJustEvent::Value_01_5,
    AdJustEvent::Value_01_6, AdJustEvent::Value_01_7, AdJustEvent::Value_01_8,
};

// Both checks: the debug factor, the tiers in order, and the first unset threshold ending the pass.
void CheckTiers(double allLtv, const std::array<Tier, 5>& tiers, const char* keySuffix, const char* linePrefix)
{
    // Debug mode reaches the thresholds with a tenth of the income: a total of 0.05 is compared,
    // and also logged as revenue, as 0.5.
    const double value = Lumo::AppConfig::S()->appMode == Lumo::AppConfig::APP_MODE::DebugMode ? allLtv * 10 : allLtv;
    Lumo::Log::i(fmt::format("[LogUserRevenueEvent] {0} = {1}", linePrefix, Lumo::ToLogText(value)));
    for (const Tier& tier : tiers)
    {
        const std::string key = fmt::format("user_revenue_sended_{0}{1}", tier.percent, keySuffix);
        // Tested before the threshold is fetched, so a tier that was already sent is passed over
        // even if its threshold is now unset, and the pass goes on.
        if (CPlayerPrefs::GetBool(key, false, true))
            continue;
        const double threshold = RemoteConfigMgr::S()->GetUserRevenue(tier.percent);
        Lumo::Log::i(
            fmt::format("[LogUserRevenueEvent] {0} {1} = {2}", linePrefix, tier.percent, Lumo::ToLogText(threshold)));
        if (threshold <= 0)
            return;
        // Goes on rather than stopping, because one pass can send several tiers: with thresholds
        // 0.9, 0.6 and 0.4, a value of 0.7 skips the first and sends the other two.
        if (value < threshold)
            continue;
        EventHelper::LogEvent(
            tier.event, MakeEventArgs({{"revenue", value}, {"country_code", LocationUtilities::GetCountyCode()}}));
        EventHelper::LogFacebookEvent(tier.event);
        EventHelper::TrackAdjustEvent(tier.token);
        // Saved after the sends, so a tier is marked only once its events have been handed over.
        CPlayerPrefs::SetBool(key, true, true);
    }
}

} // namespace

void AdRevenueHelper::LogFirstDayAdLtvEvents(double allLtv)
{
    if (!TimeUtilities::IsFirstDay())
        return;
    CheckTiers(allLtv, kFirstDayTiers, "_fd", "First Day Revenue");
}

void AdRevenueHelper::LogAdLtvEvents(double allLtv)
{
    CheckTiers(allLtv, kLifetimeTiers, "", "Revenue");
}

void AdRevenueHelper::LogShowAdCount()
{
    if (!TimeUtilities::IsFirstDay())
        return;
    const int count = CPlayerPrefs::GetInt(kShowAdsCountKey, 0, true) + 1;
    CPlayerPrefs::SetInt(kShowAdsCountKey, count, true);
    // The 3rd show takes index 0 and the 8th index 5, the last of the six entries. Later shows
    // still raise the saved count but log nothing.
    if (count >= 3 && count <= 8)
        EventHelper::LogIncreaseEvent(kShowMilestones[count - 3], kShowTokens[count - 3]);
}
