/*
 * Puts the ad layer's tag before a line and hands it to the framework log.
 */
#include "SdkAdapter/Ads/Utils/AdsLog.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

void AdsLog::Log(const std::string& s)
{
    Lumo::Log::i("[AdsMgr]:" + s, Lumo::Log::LogFlag::Normal);
}
