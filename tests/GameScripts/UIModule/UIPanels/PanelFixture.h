#pragma once
// Screens and dialogs opened on their own over the built package at the reference size: the key-value store,
// resources, localisation, the UI manager with its root (and event system), the analytics stand-ins and the scene
// configuration, as the start-up makes them. Buttons are pressed by pointer taps on their centres.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Screen.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "Engine/UI/RectTransformUtility.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Manager/ConfigMgr.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class PanelTest : public GameServicesTest
{
protected:
    class Host : public Engine::MonoBehaviour
    {
    };

    void SetUp() override
    {
        GameServicesTest::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        Engine::TaskScheduler::Install();
        Engine::RegisterEngineComponents();
        Lumo::RegisterI18NComponents();
        Lumo::RegisterUIModuleComponents();
        MainGame::RegisterGameComponents();
        StartStore();
        Lumo::ResMgr::S()->Init();
        Lumo::I18NMgr::S()->Init();
        Lumo::UIMgr::S();
        Engine::GameObject::Create("Host")->AddComponent<Host>()->StartCoroutine(
            EventReportMgr::S()->Init(EventReportMgr::kConfigFile));
        bool configured = false;
        [](bool& done) -> Engine::Task<>
        {
            co_await ConfigMgr::S()->Init();
            done = true;
        }(configured)
                              .Forget();
        ASSERT_TRUE(StepUntil([&] { return configured; }));
    }

    void TearDown() override
    {
        Engine::Render::Graphics::SetRenderer(nullptr);
        GameServicesTest::TearDown();
    }

    // The level manager standing on `level`, as after its win and before the next level starts.
    static void StandOnLevel(int level)
    {
        SaveData::SetGameLevel(level);
        MainGame::Manager::LevelMgr::S()->UpdateGameLevel();
    }

    // One frame of game time; templates load on worker threads in real time, so each frame also leaves them a
    // millisecond.
    static void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            GameServicesTest::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    template <class Pred>
    static bool StepUntil(Pred done, int maxFrames = 3000)
    {
        for (int frames = 0; !done() && frames < maxFrames; ++frames)
            Step();
        return done();
    }

    template <Lumo::PanelClass T>
    static T* Find()
    {
        return Lumo::UIMgr::S()->FindPanel<T>();
    }
    // Opens the panel and waits until its open hook has run.
    template <Lumo::PanelClass T>
    static T* Open(const Engine::Args& args = {})
    {
        Lumo::UIMgr::S()->OpenPanel<T>(args);
        StepUntil([] { return Find<T>() && Find<T>()->hasOpen(); });
        return Find<T>();
    }

    template <class C = MyButton>
    static C* Child(const Engine::Component& panel, const std::string& path)
    {
        Engine::Transform* node = panel.transform()->Find(path);
        return node ? node->gameObject()->GetComponent<C>() : nullptr;
    }
    static bool Shown(const Engine::Component& panel, const std::string& path)
    {
        Engine::Transform* node = panel.transform()->Find(path);
        return node && node->gameObject()->activeInHierarchy();
    }

    // The screen point of the centre of the panel's child at `path`.
    static Engine::Vector2 PointOf(const Engine::Component& panel, const std::string& path)
    {
        Engine::Transform* node = panel.transform()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        if (!node)
            return {-1, -1};
        Lumo::UIRoot* root = Lumo::UIMgr::S()->uiRoot();
        return Engine::RectTransformUtility::WorldToScreenPoint(root ? root->uiCamera() : nullptr, node->position());
    }
    // A tap by one finger: down one frame, up the next.
    static void TapAt(Engine::Vector2 at)
    {
        Engine::Input::FeedTouchDown(1, at);
        Step();
        Engine::Input::FeedTouchUp(1, at);
        Step();
    }
    static void Tap(const Engine::Component& panel, const std::string& path) { TapAt(PointOf(panel, path)); }

    // The analytics events the product-analytics stand-in received (it records at once), oldest first.
    static std::vector<std::string> Events() { return Sdk::Analytics::AnalyticsRecorder::EventNames("thinkingdata"); }
    static int Count(const std::string& name)
    {
        int count = 0;
        for (const std::string& event : Events())
            count += event == name;
        return count;
    }
    // The value of parameter `key` of the last event called `name`; null when there is none.
    static nlohmann::ordered_json Param(const std::string& name, const std::string& key)
    {
        const auto events = Sdk::Analytics::AnalyticsRecorder::Events("thinkingdata");
        for (auto it = events.rbegin(); it != events.rend(); ++it)
        {
            if (it->name != name)
                continue;
            const nlohmann::ordered_json line = it->line();
            for (const auto& param : line.at("params"))
                if (param.at("name") == key)
                    return param.at("value");
            return nullptr;
        }
        return nullptr;
    }

    // Draws the following frames offscreen; Screenshot saves the picture as <name>.png in the test temp folder.
    void StartScreenshots()
    {
        m_Renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
        ASSERT_TRUE(m_Renderer);
        Engine::Render::Graphics::SetRenderer(m_Renderer.get());
    }
    void Screenshot(const std::string& name)
    {
        ASSERT_TRUE(m_Renderer);
        Step(2);
        const std::string path = testing::TempDir() + name + ".png";
        EXPECT_TRUE(m_Renderer->ReadPixels().SavePng(path));
        std::printf("screenshot: %s\n", path.c_str());
    }

    std::unique_ptr<Engine::Render::SdlRenderer> m_Renderer;
};
