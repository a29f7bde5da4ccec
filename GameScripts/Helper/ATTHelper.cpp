/*
 * Requests tracking permission and logs the prompt and its answer on the first request only, using
 * a saved flag that reads true until it is first written.
 */
#include "GameScripts/Helper/ATTHelper.h"

#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/FirebaseEvent.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "Sdk/Analytics/Adjust.h"

namespace
{

constexpr int kAuthorized = 3;

} // namespace

void ATTHelper::CheckAttPermission()
{
    _showedAtt = CPlayerPrefs::GetBool(Constants::KEY_USER_SHOWED_ATT, true, Constants::EncryptionPrefs);
    // Clearing the saved flag makes later requests log nothing, while _showedAtt keeps the old
    // value for the callback, so it has to be read before this write.
    CPlayerPrefs::SetBool(Constants::KEY_USER_SHOWED_ATT, false, Constants::EncryptionPrefs);
    Sdk::Analytics::Adjust::RequestTrackingAuthorizationWithCompletionHandler(
        [](int state) { ATTHelper::S()->OnTrackingAuthorizationCallback(state); });
    if (_showedAtt)
        EventHelper::LogEvent(FirebaseEvent::ATT_Pop_Show);
}

void ATTHelper::OnTrackingAuthorizationCallback(int state)
{
    if (_showedAtt)
        EventHelper::LogEvent(state == kAuthorized ? FirebaseEvent::ATT_Pop_Yes : FirebaseEvent::ATT_Pop_No);
}
