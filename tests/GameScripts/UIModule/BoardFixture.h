/*
 * Gives board tests a shared base class and the helpers to play a level. A test first calls
 * StartLevel, then CreateAndWait, which ties the board to the host and deals the tiles; after that
 * it steps frames, taps tiles and reads the host's recorded calls. SetUp registers the component
 * types before it loads the tile template, and fills the pool before it builds the screen. Custom,
 * CustomIds and Pyramid144 make levels in memory, which StartLevel hands over as JSON through the
 * player prefs.
 */
#pragma once
// A board on a 1080x1920 screen-space canvas, over the built package: the tile pool made from the "MahjongItem"
// template, the level manager on a chosen level (a packaged file, or a decoded copy the test writes), a host that
// records every call the board makes, and pointer input through the engine's event system.
#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/RectTransformUtility.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/Components/Game/GameBoard.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/FixCanvas.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <string>
#include <vector>

namespace BoardTests
{

using GameScripts::Model::GameResult;
using GameScripts::Model::GameState;
using MainGame::GameBoard;
using MainGame::MahjongItem;

// Each override adds one line of text to a single list, so a test can check the order of different
// calls as well as their values. UpdateGameState also runs the base method, because WaitGaming
// polls the gameState kept there; the other overrides do not call the base.
class RecordingHost : public MainGame::GameBoardHost
{
    ENGINE_COMPONENT_DERIVED(RecordingHost, MainGame::GameBoardHost)

public:
    std::vector<std::string> calls;
    // One entry per request, in step with the "cts" lines in `calls`.
    std::vector<Engine::CancellationTokenSource> sources;
    // Engine time at each change to Gaming, so a test can measure how long a deal or a restart
    // took.
    std::vector<float> gamingTimes;

    void UpdateGameState(GameState state) override
    {
        GameBoardHost::UpdateGameState(state);
        calls.push_back("state " + std::to_string(static_cast<int>(state)));
        if (state == GameState::Gaming)
            gamingTimes.push_back(Engine::Time::time());
    }
    Engine::CancellationTokenSource GetCancellationTokenSource() override
    {
        calls.push_back("cts");
        sources.emplace_back();
        return sources.back();
    }
    void UpdateLevelState(int mergeCount, int score) override
    {
        calls.push_back("level " + std::to_string(mergeCount) + " " + std::to_string(score));
    }
    void PlayScoreChangeAnim(int score, int combo, bool perfect, bool comboSound) override
    {
        // Flags are written as 0 or 1: a score of 120 at combo 2, not perfect and with sound,
        // reads "score 120 2 0 1".
        calls.push_back("score " + std::to_string(score) + " " + std::to_string(combo) + " " + std::to_string(perfect) +
                        " " + std::to_string(comboSound));
    }
    void PlayComboChangeAnim(int combo, bool perfect) override
    {
        calls.push_back("combo " + std::to_string(combo) + " " + std::to_string(perfect));
    }
    void ShowPerfectCombo() override { calls.push_back("perfect"); }
    void CleanGuide() override { calls.push_back("cleanGuide"); }
    void UpdateNextGuideLevel() override { calls.push_back("nextGuide"); }
    void UpdateNextLevel() override { calls.push_back("nextLevel"); }
    void ShowPassLevelAnim() override { calls.push_back("pass"); }
    void GameFinished(GameResult result) override
    {
        calls.push_back("finished " + std::to_string(static_cast<int>(result)));
    }
    void UpdateGuide(int guideType) override { calls.push_back("guide " + std::to_string(guideType)); }
    // Records whether a tile was given, not which one.
    void UpdateGuideTouch(MahjongItem* item) override { calls.push_back(item ? "hand" : "hand none"); }
};

class BoardTest : public GameServicesTest
{
protected:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    void SetUp() override
    {
        GameServicesTest::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
        // The types come first, since the template loaded below carries a MahjongItem component
        // that must be known by then.
        Engine::RegisterEngineComponents();
        Lumo::RegisterUIModuleComponents();
        MainGame::RegisterGameComponents();
        StartStore();
        Lumo::ResMgr::S()->Init();
        loader = Lumo::ResLoader::Allocate("board_test");
        // The loader returns a general object; the cast gives null for a missing or different
        // asset, and the check below stops SetUp there.
        tileTemplate = dynamic_cast<Engine::GameObject*>(loader->LoadSync("MahjongItem"));
        ASSERT_NE(tileTemplate, nullptr);
        Lumo::GameObjectPoolMgr::S()->AddPool(MahjongItem::PoolName, tileTemplate, 300, 10);
        BuildScreen();
    }

    void BuildScreen()
    {
        Engine::GameObject* root = Engine::GameObject::Create("Canvas", nullptr, true);
        root->AddComponent<Engine::Canvas>();
        auto* scaler = root->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // The reference size equals the screen size set in SetUp, so one canvas unit is one pixel.
        scaler->SetReferenceResolution({kWidth, kHeight});
        root->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject* panel = Engine::GameObject::Create("GamePanel", root->transform(), true);
        Stretch(panel);
        host = panel->AddComponent<RecordingHost>();
        Engine::GameObject* boardNode = Engine::GameObject::Create("GameBoard", panel->transform(), true);
        Stretch(boardNode);
        board = boardNode->AddComponent<GameBoard>();
        Engine::GameObject* area = Engine::GameObject::Create("Content", boardNode->transform(), true);
        auto* areaRect = static_cast<Engine::RectTransform*>(area->transform());
        areaRect->SetSizeDelta({1000, 1300});
        areaRect->SetAnchoredPosition({0, -100});
        board->content = areaRect;
        Engine::GameObject* drag = Engine::GameObject::Create("Anim", boardNode->transform(), true);
        Stretch(drag);
        // A canvas of its own with overridden sorting lifts whatever is moved under this node
        // above the board's tiles, whatever the order of the siblings.
        auto* dragCanvas = drag->AddComponent<Engine::Canvas>();
        dragCanvas->SetOverrideSorting(true);
        dragCanvas->SetSortingOrder(400);
        board->anim = drag->transform();
        board->animCanvas = dragCanvas;
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        // Runs the new nodes through one frame before a test touches them.
        Frame();
    }

    // Anchors on the parent's corners with no size added make the node exactly as large as its
    // parent, also when the parent changes size.
    static void Stretch(Engine::GameObject* go)
    {
        auto* rect = static_cast<Engine::RectTransform*>(go->transform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
    }

    // The level manager on `level` (not a tutorial board); with `info`, that decoded copy stands for its file.
    static void StartLevel(int level, const GameScripts::Model::LevelInfo* info = nullptr)
    {
        // The stored copy and the two progress values are in place before the level manager
        // starts. Without `info` the key is left as it is.
        if (info)
            CPlayerPrefs::SetString(Constants::KEY_USER_LAST_LEVEL, Lumo::JsonHelper::ToJson(*info));
        SaveData::SetGameLevel(level);
        SaveData::SetGuideLevel(0);
        auto* levels = MainGame::Manager::LevelMgr::S();
        levels->Init();
        levels->UpdateGameLevel();
    }

    // A level whose layers hold the given (row, col) slots, dealt as pairs of `groups` groups in slot order, or, with
    // a `stride` prime to the slot count, in the order slot i * stride (mod count).
    static GameScripts::Model::LevelInfo Custom(int level, const std::vector<std::vector<std::pair<int, int>>>& layers,
                                                int groups, int stride = 1)
    {
        // The layers hold the slots, and the seed holds one flat list of group ids. The two match
        // by position: layer by layer, then in slot order within a layer.
        GameScripts::Model::LevelInfo info;
        info.level = level;
        info.real = level;
        int count = 0;
        for (std::size_t k = 0; k < layers.size(); ++k)
            for (const auto& [row, col] : layers[k])
            {
                info.layers[static_cast<int>(k)].emplace_back(row, col, 0);
                ++count;
            }
        GameScripts::Model::LevelSeed seed;
        seed.seed = 100;
        // Group ids start at 1, matching the + 1 in the dealing below.
        for (int g = 0; g < groups; ++g)
            seed.groups[g + 1] = 0;
        // Slot i takes place i * stride % count, two places in a row form a pair, and the pairs go
        // round the groups. Eight slots and two groups give 1,1,2,2,1,1,2,2 with stride 1 and
        // 1,2,2,1,1,2,2,1 with stride 3. A stride prime to the count visits each place once, so no
        // pair is split or doubled. The slot count must be even, or the last tile has no partner,
        // and `groups` must not be zero.
        for (int i = 0; i < count; ++i)
            seed.ids.push_back((i * stride % count / 2) % groups + 1);
        info.seeds.push_back(seed);
        info.count = count;
        return info;
    }

    // A level of the given (row, col) slots per layer with the given group of every slot, in slot order.
    static GameScripts::Model::LevelInfo
    CustomIds(int level, const std::vector<std::vector<std::pair<int, int>>>& layers, const std::vector<int>& ids)
    {
        // Custom supplies the layers and the count; its one-group deal is then thrown away. `ids`
        // needs one entry per slot, counted through the layers in order.
        GameScripts::Model::LevelInfo info = Custom(level, layers, 1);
        GameScripts::Model::LevelSeed& seed = info.seeds.front();
        seed.groups.clear();
        // A repeated id sets the same key again, so each group is listed once.
        for (int id : ids)
            seed.groups[id] = 0;
        seed.ids = ids;
        return info;
    }

    // 144 tiles on five layers: a 9 x 8 floor, then 7 x 6, 5 x 4 and 3 x 2 stacked half a tile in, and four on top.
    static GameScripts::Model::LevelInfo Pyramid144(int level)
    {
        // Slots lie two units apart and layer k starts at (2k, 2k), so layer 1 begins at (2, 2),
        // above the floor's second row and column. The four layers hold 72 + 42 + 20 + 6 = 140
        // tiles, and the top adds 4.
        std::vector<std::vector<std::pair<int, int>>> layers(5);
        for (int k = 0; k < 4; ++k)
            for (int r = 0; r < 8 - 2 * k; ++r)
                for (int c = 0; c < 9 - 2 * k; ++c)
                    layers[k].emplace_back(2 * k + 2 * r, 2 * k + 2 * c);
        // Layer 3 has columns 6, 8 and 10, so columns 7 and 9 each rest half on two tiles.
        for (int row : {6, 8})
            for (int col : {7, 9})
                layers[4].emplace_back(row, col);
        // 144 tiles are 72 pairs, two for each of the 36 groups. 89 shares no factor with 144, so
        // partners end up scattered instead of side by side.
        return Custom(level, layers, 36, 89);
    }

    // Creates the current level's board and runs frames until the host is Gaming (at most `maxFrames`).
    void CreateAndWait(bool guide = false, int maxFrames = 300)
    {
        // The board needs its host before it creates a game, as it reports to the host from then
        // on.
        board->Init(host);
        board->CreateGame(guide);
        WaitGaming(maxFrames);
    }

    void WaitGaming(int maxFrames = 300)
    {
        // Stops without a failure when the frames run out, so a test that depends on the state
        // should check it. The default of 300 frames is 5 s. No frame runs if the host is already
        // Gaming.
        for (int i = 0; i < maxFrames && host->gameState != GameState::Gaming; ++i)
            Frame();
    }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    std::vector<MahjongItem*> Tiles() const
    {
        // Tiles come layer by layer in the board's own order. The pointers are a snapshot: call
        // again after a merge or a new deal.
        std::vector<MahjongItem*> out;
        for (const auto& [layer, tiles] : board->Items())
            for (const auto& tile : tiles)
                out.push_back(tile.Get());
        return out;
    }

    static Engine::Vector2 ScreenOf(const MahjongItem* tile)
    {
        // The null camera is the one for an overlay canvas, whose world positions are screen
        // positions already.
        return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, tile->transform()->position());
    }

    // A tap on a tile's centre by finger `finger`.
    static void Tap(const MahjongItem* tile, int finger = 1)
    {
        // Taken once, so the finger lifts where it went down even if the press moves or scales the
        // tile.
        const Engine::Vector2 at = ScreenOf(tile);
        Engine::Input::FeedTouchDown(finger, at);
        // Press and release fall in separate frames, so the event system handles one before it
        // sees the other.
        Frame();
        Engine::Input::FeedTouchUp(finger, at);
        Frame();
    }

    std::shared_ptr<Lumo::ResLoader> loader;
    Engine::GameObject* tileTemplate = nullptr;
    RecordingHost* host = nullptr;
    GameBoard* board = nullptr;
};

} // namespace BoardTests
