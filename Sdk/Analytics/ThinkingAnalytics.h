#pragma once
// Stand-in of the product-analytics SDK (default instance only). Tracked events are recorded under
// "thinkingdata" with their properties as "params", the super properties as "super" and the dynamic super
// properties of that moment as "dynamic".
//
// Decisions:
// - As with the real SDK, the super properties are plain state of the caller's thread: getting and setting them
//   from two threads at once is a data race (the thread sanitizer reports it), so callers keep them on one thread.
// - Automatic events: EnableAutoTrack with the install bit (32) records "ta_app_install" on the first run of a data
//   folder (a marker file in "<data>/sdk/"), and with the start bit (1) "ta_app_start"; the end bit (2) is kept but
//   the desktop records no app end.
// - Track before Init is dropped with a warning, as the SDK drops it; "throwOnTrack" makes Track throw.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Sdk::Analytics
{

struct ThinkingConfig
{
    enum class Mode
    {
        Normal,
        Debug,
        DebugOnly,
    };
    std::string appId;
    std::string serverUrl;
    Mode mode = Mode::Normal;
};

class ThinkingAnalytics
{
public:
    static constexpr int AutoTrackAppStart = 1;
    static constexpr int AutoTrackAppEnd = 2;
    static constexpr int AutoTrackAppInstall = 32;

    using DynamicSuperProperties = std::function<nlohmann::ordered_json()>;

    static void Init(const ThinkingConfig& config);
    static void EnableLog(bool enable);
    static void EnableAutoTrack(int mask);
    static void SetDynamicSuperProperties(DynamicSuperProperties handler);
    static nlohmann::ordered_json GetSuperProperties();
    static void SetSuperProperties(const nlohmann::ordered_json& properties);
    static void Track(std::string_view eventName,
                      const nlohmann::ordered_json& properties = nlohmann::ordered_json::object());

    static bool IsInitialized();
    static const ThinkingConfig& config();
    static bool logEnabled();
    static int autoTrackMask();
};

} // namespace Sdk::Analytics
