/*
 * Gates the rating dialog on the stored rated flag and two exact level numbers, and runs the
 * store's review as two steps, request then launch, passing the request's info from the library's
 * callback to the main thread.
 */
#include "GameScripts/Manager/RateUsMgr.h"

#include "Engine/Tasks/MainThreadDispatcher.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/UIPanels/Dialog/RateUsPanel/RateUsPanel.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "Sdk/Review/ReviewManager.h"

bool RateUsMgr::CheckAndShowRateUs(int max, int score)
{
    if (CPlayerPrefs::GetBool(Constants::KEY_USER_RATE_US, false, Constants::EncryptionPrefs))
        return false;
    // LevelMgr keeps the passed level until UpdateGameLevel, so this check must run before that
    // call to see level 9 as 9.
    const int level = MainGame::Manager::LevelMgr::S()->Level();
    if (level != kFirstRateLevel && level != kSecondRateLevel)
        return false;
    Lumo::UIMgr::S()->OpenDialogPanel<MainGame::RateUsPanel>(Engine::Args{max, score});
    return true;
}

void RateUsMgr::ShowRateUs()
{
    ShowAndroidRateUs();
}

void RateUsMgr::ShowAndroidRateUs()
{
    Sdk::Review::ReviewManager().RequestReviewFlow(
        [](Sdk::Review::ReviewErrorCode error, Sdk::Review::PlayReviewInfo info)
        {
            if (error != Sdk::Review::ReviewErrorCode::NoError)
                return;
            // The info is captured by value because the callback has returned by the time the
            // posted step runs.
            Engine::MainThreadDispatcher::Post(
                [info] { Sdk::Review::ReviewManager().LaunchReviewFlow(info, [](Sdk::Review::ReviewErrorCode) {}); });
        });
}
