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
        Engine::World::Reset();
    }
    void TearDown() override
    {
        Engine::World::Reset();
        Engine::Application::SetPackagePath(m_OldPackage);
    }

    std::string m_OldPackage;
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

} // namespace
