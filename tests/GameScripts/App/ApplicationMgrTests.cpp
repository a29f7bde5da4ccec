#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "GameScripts/App/AppLoader.h"
#include "GameScripts/App/ApplicationMgr.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/MonoSingleton.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadMgr.h"
#include "LumoFramework/Scripts/Tools/GameObjectHelper.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"
#include "support/TestDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

class ApplicationMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_OldPackage = Engine::Application::packagePath();
        Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        Engine::World::Reset();
    }
    void TearDown() override
    {
        Engine::World::Reset();
        Engine::Application::SetPackagePath(m_OldPackage);
    }

    static std::vector<std::string> FileNames(const char* service)
    {
        std::vector<std::string> names;
        std::ifstream in(Sdk::Analytics::AnalyticsRecorder::FilePath(service));
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
        return names;
    }

    std::string m_OldPackage;
    TestSupport::TestDir m_DataDir{"app-start"};
};

TEST_F(ApplicationMgrTest, LoaderInTheFirstSceneStartsTheApplication)
{
    Engine::GameObject::Create("Loader")->AddComponent<Mahjong::AppLoader>();
    Engine::GameObject* app = Lumo::GameObjectHelper::FindGameObject(nullptr, "Application", false, false);
    ASSERT_NE(app, nullptr);
    EXPECT_NE(app->GetComponent<Mahjong::ApplicationMgr>(), nullptr);

    for (int i = 0; i < 10; ++i)
        Engine::Player::Step(1.0f / 60.0f);

    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(Engine::Input::multiTouchEnabled());
    EXPECT_NE(Lumo::GameObjectHelper::FindGameObject(nullptr, "[App]/ThreadMgr", false, false), nullptr);
    EXPECT_EQ(Lumo::AppConfig::S()->appMode, Lumo::AppConfig::APP_MODE::ReleaseMode);
    EXPECT_EQ(Lumo::Log::CurLogFlag(), 7);
    EXPECT_TRUE(Mahjong::ApplicationMgr::S()->timeDebugger.has_value());
}

TEST_F(ApplicationMgrTest, StartUpReportsTheAppOpenEventsToTheAnalyticsFiles)
{
    Engine::GameObject::Create("Loader")->AddComponent<Mahjong::AppLoader>();
    for (int i = 0; i < 60; ++i)
        Engine::Player::Step(1.0f / 60.0f);

    using Names = std::vector<std::string>;
    EXPECT_EQ(FileNames("thinkingdata"),
              (Names{"ta_app_install", "ta_app_start", "start_app", "ad_net_open_on", "Channel_Adjust"}));
    EXPECT_EQ(FileNames("firebase"), (Names{"start_app", "ad_net_open_on", "Channel_Adjust"}));
    EXPECT_EQ(FileNames("facebook"), (Names{"fb_mobile_activate_app"}));
    EXPECT_EQ(FileNames("adjust"), (Names{"sdk_start"}));
}

} // namespace
