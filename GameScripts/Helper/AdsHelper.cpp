#include "GameScripts/Helper/AdsHelper.h"

#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

void AdsHelper::OnSingletonInit()
{
    Lumo::TMonoSingleton<AdsHelper>::OnSingletonInit();
    _watchRewardCount = SaveData::WatchRewardAdCount();
}

void AdsHelper::Init()
{
    Lumo::Log::i("[AdsHelper] Init: no ad network");
}

void AdsHelper::ShowInterstitial(bool win, bool skipCheck)
{
    Lumo::Log::i(std::string("[AdsHelper] ShowInterstitial win=") + (win ? "true" : "false") +
                 " skipCheck=" + (skipCheck ? "true" : "false") + ": no ad ready");
}

void AdsHelper::Level5ShowInter()
{
    if (MainGame::Manager::LevelMgr::S()->Level() == 5 && ABTestMgr::S()->GetABTestGroup("TEST_Level5_Inter") == 2)
        ShowInterstitial(true, true);
}

bool AdsHelper::IsInterstitialReady(const std::string& adName) const
{
    (void)adName;
    return false;
}

bool AdsHelper::IsRewardReady(const std::string& adName) const
{
    (void)adName;
    return false;
}

bool AdsHelper::ShowRewardNew(RewardType rewardType, std::function<void(bool)> callback)
{
    (void)callback;
    Lumo::Log::i("[AdsHelper] ShowRewardNew " + GetRewardType(rewardType) + ": no ad ready");
    return false;
}

std::string AdsHelper::GetRewardType(RewardType type)
{
    switch (type)
    {
    case RewardType::Shuffle:
        return "shuffle";
    case RewardType::Hint:
        return "hint";
    case RewardType::EndReward:
        return "endrv";
    case RewardType::None:
        break;
    }
    return "None";
}
