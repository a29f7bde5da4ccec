#pragma once
// Board-effect and top-bar tests: the built package (sounds, the UI bundle), the key-value store, the analytics
// stand-ins started from the package's configuration, and helpers to build effect nodes in code.
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

#include <string>

class EffectTest : public GameServicesTest
{
protected:
    class Host : public Engine::MonoBehaviour
    {
    };

    void SetUp() override
    {
        GameServicesTest::SetUp();
        Engine::TaskScheduler::Install();
        Engine::RegisterEngineComponents();
        Lumo::RegisterI18NComponents();
        Lumo::RegisterUIModuleComponents();
        MainGame::RegisterGameComponents();
        StartStore();
        Lumo::ResMgr::S()->Init();
    }

    // The analytics adapters of the package's configuration, as the start-up makes them.
    static void StartAnalytics()
    {
        Engine::GameObject::Create("Host")->AddComponent<Host>()->StartCoroutine(
            EventReportMgr::S()->Init(EventReportMgr::kConfigFile));
        Frame(2);
    }

    static void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            GameServicesTest::Frame();
    }
    static void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A UI node (rect transform) under `parent`.
    static Engine::GameObject* Node(const std::string& name, Engine::Transform* parent = nullptr)
    {
        return Engine::GameObject::Create(name, parent, true);
    }

    // Sounds of that name playing on the audio manager.
    static int Playing(const std::string& name)
    {
        int count = 0;
        for (auto* source : Lumo::AudioMgr::S()->GetComponents<Engine::AudioSource>())
            count += source->clip() && source->clip()->name() == name && source->isPlaying() ? 1 : 0;
        return count;
    }
};
