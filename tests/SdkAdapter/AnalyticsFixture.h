#pragma once
// Analytics tests: a package of their own with a chosen "Config/event_config_and", the key-value store started,
// the analytics stand-ins recording into the test's data folder, and a host object that runs the manager's
// stepped Init as the start-up does.
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "GameScripts/PackageFixture.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"
#include "SdkAdapter/Firebase/FirebaseMgr.h"

#include <fstream>
#include <string>
#include <vector>

class RoutineHost : public Engine::MonoBehaviour
{
};

class AnalyticsTest : public PackageTest
{
protected:
    // As the host does: answers that service threads hand to the main thread need the Tasks phase installed.
    void SetUp() override
    {
        PackageTest::SetUp();
        Engine::TaskScheduler::Install();
    }

    static constexpr const char* kAllFour = R"([
        {"enable": true, "platformName": "Firebase", "appId": "fb-app"},
        {"enable": true, "platformName": "TDAnalytics", "appId": "td-app"},
        {"enable": true, "platformName": "Facebook", "appId": "fb-social"},
        {"enable": true, "platformName": "Adjust", "appId": "adjust-token"}])";

    void WriteEventConfig(const std::string& json)
    {
        const std::filesystem::path path = m_Package / "Resources/Config/event_config_and.json";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << json;
    }

    void WriteAnalyticsSettings(const std::string& json)
    {
        const std::filesystem::path path = m_DataDir / "sdk/analytics.json";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << json;
    }

    // The desktop device and the store, once per world.
    void Start(const Sdk::AndroidDeviceConfig& device)
    {
        StartStore(device);
        m_Started = true;
    }
    void Start() { Start(Device()); }

    // A new process on the same data folder, not started yet.
    void ResetWorld()
    {
        Engine::World::Reset();
        m_Started = false;
    }

    // The manager's Init run to its end by a host object, as the start-up waits for it.
    void InitManager(const std::string& config = kAllFour)
    {
        WriteEventConfig(config);
        if (!m_Started)
            Start();
        Engine::GameObject* host = Engine::GameObject::Create("Host");
        host->AddComponent<RoutineHost>()->StartCoroutine(EventReportMgr::S()->Init(EventReportMgr::kConfigFile));
        Frames(2);
    }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Frames until Firebase answered (the stand-in's check takes 100 ms of frame time by default).
    static void MakeFirebaseReady()
    {
        FirebaseMgr::S()->Init();
        for (int i = 0; i < 60 && !FirebaseMgr::S()->ready; ++i)
            Frame();
    }

    static std::vector<std::string> Names(const char* service)
    {
        return Sdk::Analytics::AnalyticsRecorder::EventNames(service);
    }

    // The names in the service's JSON-lines file, which outlives restarts.
    static std::vector<std::string> FileNames(const char* service)
    {
        std::vector<std::string> names;
        std::ifstream in(Sdk::Analytics::AnalyticsRecorder::FilePath(service));
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
        return names;
    }

    // The "[EventLog]:" info lines, in order.
    static std::vector<std::string> EventLogLines(const Engine::Debug::Capture& capture)
    {
        std::vector<std::string> lines;
        for (const Engine::LogLine& line : capture.lines())
            if (line.type == Engine::LogType::Log && line.message.rfind("[EventLog]:", 0) == 0)
                lines.push_back(line.message);
        return lines;
    }

    bool m_Started = false;
};
