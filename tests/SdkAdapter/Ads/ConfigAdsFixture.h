#pragma once
// Configuration-driven ad tests: platform lists written as the package's ad configuration assets, the manager
// started by a host object as the facade does, and the analytics lines of the attribution stand-in.
#include "AdsFixture.h"
#include "SdkAdapter/Ads/AdsMgr.h"

#include <functional>
#include <string>
#include <vector>

class ConfigAdsTest : public AdsTest
{
protected:
    static std::string Unit(const std::string& platform, const std::string& type, const std::string& unit,
                            int priority = 0, const std::string& scene = "")
    {
        const std::string placement = !scene.empty() ? scene : type == "Reward" ? "reward" : "inter";
        return R"({"platformName": ")" + platform + R"(", "adTypeName": ")" + type +
               R"(", "adStrategyName": "Normal", "sceneName": ")" + placement + R"(", "adUnit": ")" + unit +
               R"(", "priority": )" + std::to_string(priority) + "}";
    }

    static std::string Platform(const std::string& name, const std::vector<std::string>& units, bool enable = true,
                                int rate = 0)
    {
        std::string list;
        for (const std::string& unit : units)
            list += (list.empty() ? "" : ", ") + unit;
        return R"({"enable": )" + std::string(enable ? "true" : "false") + R"(, "platformName": ")" + name +
               R"(", "appId": "app-)" + name + R"(", "rate": )" + std::to_string(rate) + R"(, "adConfigs": [)" + list +
               "]}";
    }

    static std::string List(const std::vector<std::string>& platforms)
    {
        std::string list;
        for (const std::string& platform : platforms)
            list += (list.empty() ? "" : ", ") + platform;
        return "[" + list + "]";
    }

    // A new process on the same data folder, set up as SetUp does; `before` runs before anything starts.
    void Restart(const std::function<void()>& before = {})
    {
        ResetWorld();
        if (before)
            before();
        InitManager();
        MakeFirebaseReady();
        Engine::Time::SetMaximumDeltaTime(100000.0f);
    }

    void ShipAsset(const std::string& resource, const std::string& text)
    {
        const std::filesystem::path path = m_Package / "Resources" / (resource + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    void StartManager(const std::string& configFile = "Config/ad_configs_max")
    {
        Engine::GameObject* host = Engine::GameObject::Create("AdsHost");
        host->AddComponent<RoutineHost>()->StartCoroutine(AdsMgr::S()->Init(configFile, false));
        Frames(3);
    }

    // Ships the list and starts the manager over it.
    void Serve(const std::vector<std::string>& platforms)
    {
        ShipAsset("Config/ad_configs_max", List(platforms));
        StartManager();
    }

    // The attribution stand-in's ad-revenue sources, in order.
    static std::vector<std::string> AttributionSources()
    {
        std::vector<std::string> sources;
        for (const Sdk::Analytics::RecordedEvent& event : Sdk::Analytics::AnalyticsRecorder::Events("adjust"))
            if (event.name == "ad_revenue")
                sources.push_back(Param(event.line(), "source"));
        return sources;
    }
};
