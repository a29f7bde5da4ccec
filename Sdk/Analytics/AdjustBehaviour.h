#pragma once
// The attribution SDK's scene component: it carries the settings that the game copies into its configuration.
// A newly added component has the SDK's defaults.
#include "Engine/Core/MonoBehaviour.h"
#include "Sdk/Analytics/AdjustTypes.h"

#include <string>

namespace Sdk::Analytics
{

class AdjustBehaviour : public Engine::MonoBehaviour
{
public:
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    std::string defaultTracker;
};

} // namespace Sdk::Analytics
