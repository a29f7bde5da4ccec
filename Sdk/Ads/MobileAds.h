#pragma once
// The AdMob-style SDK's entry point. Initialize answers on the SDK thread, a moment later, with the state of each
// mediation adapter it knows; every call is answered. Loads do not wait for it.
#include "Sdk/Ads/AdmobTypes.h"

#include <functional>

namespace Sdk::Ads
{

class MobileAds
{
public:
    static void Initialize(std::function<void(const InitializationStatus&)> initCompleteAction);
};

} // namespace Sdk::Ads
