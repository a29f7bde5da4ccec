// The first board played with the mouse in the desktop window: the desktop host (SDL's dummy video driver, set by
// CTest) opens its window and the game's first scene; clicks are SDL mouse events pushed into SDL's queue as the
// window system delivers them, and the host turns them into the pointer the board takes.
#include "Engine/Core/Screen.h"
#include "Engine/Host/DesktopHost.h"
#include "Engine/Render/Graphics.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using GameScripts::Model::GameState;
using MainGame::GamePanel;

class DesktopMouseTest : public AppStartTest
{
protected:
    static GamePanel* Game() { return Lumo::UIMgr::S()->FindPanel<GamePanel>(); }

    static void PushButton(Uint32 type, Engine::Vector2 at)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Window pixels run from the top-left; the engine's screen from the bottom-left.
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = Engine::Screen::height() - 1 - static_cast<Sint32>(at.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    // A left click on a tile: pressed in one frame of the host, released in the next.
    void Click(const MainGame::MahjongItem& tile)
    {
        const Engine::Vector2 at = ScreenOf(tile);
        PushButton(SDL_MOUSEBUTTONDOWN, at);
        host.Run();
        PushButton(SDL_MOUSEBUTTONUP, at);
        host.Run();
    }

    Engine::DesktopHost host{Engine::DesktopHost::Options{.frames = 1, .screenshot = {}, .title = "mouse test"}};
};

TEST_F(DesktopMouseTest, TwoClicksMatchAPairOfTheFirstBoard)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_TRUE(host.Open());
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own start-up events
    ASSERT_EQ(Engine::Screen::width(), 540);
    Engine::Render::IRenderer* window = Engine::Render::Graphics::renderer();
    // A fresh install may meet the consent form first: answered by script, so the clicks reach the board.
    std::filesystem::create_directories(m_DataDir / "sdk");
    std::ofstream(m_DataDir / "sdk/consent.json") << R"({"answer": "all"})";
    StartApp();
    // The way to the board in fixed steps and undrawn; the clicks then run in the host's own frames.
    Engine::Render::Graphics::SetRenderer(nullptr);
    ASSERT_TRUE(StepUntil([] { return Game() && Game()->gameState == GameState::Gaming; }));
    Engine::Render::Graphics::SetRenderer(window);
    MainGame::GameBoard* board = Game()->board();
    const int tiles = board->GetMahjongCount();

    bool matched = false;
    for (const auto& group : board->CanMergeGroups())
    {
        if (group.size() < 2 || !group[0] || !group[1])
            continue;
        Engine::Ref<MainGame::MahjongItem> first = group[0];
        Engine::Ref<MainGame::MahjongItem> second = group[1];
        Click(*first);
        if (!first || !first->Selected())
            continue; // the tutorial's hand points at another pair
        Click(*second);
        matched = StepUntil([&] { return !first || !second || first->Merged() || second->Merged(); }, 120);
        break;
    }
    ASSERT_TRUE(matched);
    StepUntil([&] { return board->GetMahjongCount() == tiles - 2; }, 120);
    EXPECT_EQ(board->GetMahjongCount(), tiles - 2);
}

} // namespace
