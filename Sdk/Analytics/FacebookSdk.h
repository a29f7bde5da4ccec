#pragma once
// Stand-in of the social SDK's app events. App events and activations ("fb_mobile_activate_app") are recorded
// under "facebook".
//
// Decisions:
// - Init completes on the main thread after the configured latency and then calls its completion callback; until
//   then IsInitialized is false and ActivateApp and LogAppEvent are dropped with a warning (the SDK refuses them).
// - "throwOnLog" makes LogAppEvent throw.
// Main thread only.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace Sdk::Analytics
{

class FacebookSdk
{
public:
    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static void LogAppEvent(std::string_view name, std::optional<float> valueToSum = std::nullopt,
                            const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object());
};

} // namespace Sdk::Analytics
