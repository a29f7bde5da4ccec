#pragma once
// The executable's start in a test: the components registered as main() registers them, the desktop Android
// classes on the test's data folder, and the game's first scene; frames stepped with a fixed time step.
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Net/WebRequest.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "Engine/UI/RectTransformUtility.h"
#include "GameScripts/App/FirstScene.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/UIModule/Components/Game/GameBoard.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "Sdk/Messaging/FirebaseMessaging.h"

#include <chrono>
#include <thread>

class AppStartTest : public GameServicesTest
{
protected:
    void StartApp()
    {
        Engine::RegisterEngineComponents();
        Lumo::RegisterUIModuleComponents();
        Lumo::RegisterI18NComponents();
        MainGame::RegisterGameComponents();
        Engine::TaskScheduler::Install();
        Sdk::RegisterAndroidClasses(Device());
        Mahjong::FirstScene::Build();
    }

    void TearDown() override
    {
        Settle();
        GameServicesTest::TearDown();
    }

    // The start-up's fetches end before the world does: a request dropped by a reset would leave its task
    // suspended for good. The push token comes from the messaging SDK's thread at any time and starts an IP
    // look-up a frame later, so every delivery lands first and the requests must stay quiet for a few frames.
    static void Settle()
    {
        Sdk::FirebaseMessaging::Shutdown();
        for (int i = 0, quiet = 0; i < 3000 && quiet < 5; ++i)
        {
            quiet = Engine::WebRequest::pendingCount() > 0 ? 0 : quiet + 1;
            Frame(1.0f / 60.0f);
        }
    }

    // One frame of `dt` seconds of game time. Templates and bundles load on worker threads in real time, so each
    // frame also leaves them a millisecond.
    static void Frame(float dt)
    {
        Engine::Player::Step(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Steps frames until `done` holds or `maxFrames` have run; returns whether it holds.
    template <class Pred>
    static bool StepUntil(Pred done, int maxFrames = 5000, float dt = 1.0f / 60.0f)
    {
        for (int frames = 0; !done() && frames < maxFrames; ++frames)
            Frame(dt);
        return done();
    }
    static void Step(int frames, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < frames; ++i)
            Frame(dt);
    }

    // The screen point of a UI object's centre, through the UI root's camera.
    static Engine::Vector2 ScreenOf(const Engine::Component& target)
    {
        Lumo::UIRoot* root = Lumo::UIMgr::S()->uiRoot();
        return Engine::RectTransformUtility::WorldToScreenPoint(root ? root->uiCamera() : nullptr,
                                                                target.transform()->position());
    }
    // A tap by one finger on a UI object's centre: down one frame, up the next.
    static void Tap(const Engine::Component& target)
    {
        const Engine::Vector2 at = ScreenOf(target);
        Engine::Input::FeedTouchDown(1, at);
        Frame(1.0f / 60.0f);
        Engine::Input::FeedTouchUp(1, at);
        Frame(1.0f / 60.0f);
    }
    // Taps the first offered pair whose first tile takes the tap (a tutorial board takes only the pair its hand
    // points at); true once that pair is matched.
    static bool TapFirstTakenPair(const MainGame::GameBoard& board)
    {
        // A copy: the board may redo its list during the frames of a tap.
        const auto groups = board.CanMergeGroups();
        for (const auto& group : groups)
        {
            if (group.size() < 2 || !group[0] || !group[1])
                continue;
            Engine::Ref<MainGame::MahjongItem> first = group[0];
            Engine::Ref<MainGame::MahjongItem> second = group[1];
            Tap(*first);
            if (!first || !first->Selected())
                continue;
            Tap(*second);
            return StepUntil([&] { return !first || !second || first->Merged() || second->Merged(); }, 120);
        }
        return false;
    }
};
