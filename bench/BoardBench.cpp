// One frame of a full 144-tile board in play, as the frame loop runs it: tiles on five layers over the built
// package's card atlas, one tile selected, a hinted pair glowing, and a match's merge effect running (the board's
// effects component from its "GameBoardAnim" template). Whenever no match's effect runs, a free pair and then a
// third tile are tapped, untimed; a board down to kMinTiles is dealt again. The frame is drawn by the null renderer
// (batching only) and by the offscreen software renderer at 1080x1920; "merging:0" runs the same board with no match
// started, for comparison.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/RectTransformUtility.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/Components/Game/Anim/GameBoardAnim.h"
#include "GameScripts/UIModule/Components/Game/GameBoard.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "NativeBridges/MMKV/MMKV.h"
#include "Sdk/Android/AndroidClasses.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace
{

using MainGame::GameBoard;
using MainGame::MahjongItem;

// Builds a full board in a fresh world, then times one engine step per iteration while keeping a
// merge in flight. BuildBoard sets up storage, resources, a level and the UI tree, and returns the
// board along with the loader its templates come from. RunFrames calls it, plays through
// StartMatch and Tap with the clock paused, and installs the renderer again after a rebuild. With
// a match taking two tiles, the limit of 136 gives five matches per deal: counts from 144 down to
// 136 still start one, while 134 is dealt again.
constexpr int kMinTiles = 136;

// Stands in for the game panel: the board's callbacks do nothing here, so no panel work enters the
// measured frame. BuildBoard reads the inherited gameState to learn when play has begun.
class BenchHost : public MainGame::GameBoardHost
{
    ENGINE_COMPONENT_DERIVED(BenchHost, MainGame::GameBoardHost)

public:
    Engine::CancellationTokenSource GetCancellationTokenSource() override { return {}; }
    void UpdateLevelState(int, int) override {}
    void PlayScoreChangeAnim(int, int, bool, bool) override {}
    void PlayComboChangeAnim(int, bool) override {}
    void ShowPerfectCombo() override {}
    void CleanGuide() override {}
    void UpdateNextGuideLevel() override {}
    void UpdateNextLevel() override {}
    void ShowPassLevelAnim() override {}
    void GameFinished(GameScripts::Model::GameResult) override {}
    void UpdateGuide(int) override {}
    void UpdateGuideTouch(MahjongItem*) override {}
};

// 144 slots: a 9 x 8 floor, 7 x 6, 5 x 4 and 3 x 2 stacked half a tile in, and four on top; 36 faces in pairs.
GameScripts::Model::LevelInfo Pyramid144(int level)
{
    GameScripts::Model::LevelInfo info;
    info.level = level;
    info.real = level;
    // Neighbours are 2 units apart and each layer starts 2 units further in, so the loops give 72
    // + 42 + 20 + 6 = 140 slots.
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < 8 - 2 * k; ++r)
            for (int c = 0; c < 9 - 2 * k; ++c)
                info.layers[k].emplace_back(2 * k + 2 * r, 2 * k + 2 * c, 0);
    // Layer 3 has columns 6, 8 and 10, so columns 7 and 9 put these four tiles across the joints
    // between its tiles, bringing the total to 144.
    for (int row : {6, 8})
        for (int col : {7, 9})
            info.layers[4].emplace_back(row, col, 0);
    GameScripts::Model::LevelSeed seed;
    seed.seed = 100;
    for (int g = 1; g <= 36; ++g)
        seed.groups[g] = 0;
    // 89 shares no factor with 144, so i * 89 % 144 visits 0 to 143 once each; halving and taking
    // % 36 then gives each face four times. For example, i = 1 gives 89, then 44, then 8, so face
    // 9.
    for (int i = 0; i < 144; ++i)
        seed.ids.push_back((i * 89 % 144 / 2) % 36 + 1);
    info.seeds.push_back(seed);
    info.count = 144;
    return info;
}

// Returns null when a template does not load or fewer than three tiles are free. The world is
// reset on each call, so a board from an earlier call must not be used afterwards.
GameBoard* BuildBoard(std::shared_ptr<Lumo::ResLoader>& loader)
{
    static const std::filesystem::path data = std::filesystem::temp_directory_path() / "mahjong-board-bench";
    // Emptied on each deal, so saved progress from the previous board cannot leak into the next
    // one.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Engine::Application::SetPersistentDataPath(data.string());
    Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
    Engine::World::Reset();
    Engine::Screen::SetSize(1080, 1920);
    // Component types are registered before the tile and effects templates are loaded, because a
    // template's unregistered components would not be copied.
    Engine::RegisterEngineComponents();
    Lumo::RegisterUIModuleComponents();
    MainGame::RegisterGameComponents();
    Sdk::AndroidDeviceConfig device;
    device.dataDir = data.string();
    Sdk::RegisterAndroidClasses(device);
    Kelvo::MMKV::MMKV::Init();
    Engine::Player::Step(1.0f / 60);
    Lumo::ResMgr::S()->Init();
    // Stored through the caller's reference, so the loader outlives this function and stays held
    // while the board runs.
    loader = Lumo::ResLoader::Allocate("board_bench");
    auto* tile = dynamic_cast<Engine::GameObject*>(loader->LoadSync("MahjongItem"));
    if (!tile)
        return nullptr;
    Lumo::GameObjectPoolMgr::S()->AddPool(MahjongItem::PoolName, tile, 300, 10);

    // The level is stored as the last one played, and its number matches the 600 given to
    // SetGameLevel. Both are written before LevelMgr starts, so they are in place when it
    // initialises.
    CPlayerPrefs::SetString(Constants::KEY_USER_LAST_LEVEL, Lumo::JsonHelper::ToJson(Pyramid144(600)));
    SaveData::SetGameLevel(600);
    SaveData::SetGuideLevel(0);
    MainGame::Manager::LevelMgr::S()->Init();
    MainGame::Manager::LevelMgr::S()->UpdateGameLevel();

    Engine::GameObject* root = Engine::GameObject::Create("Canvas", nullptr, true);
    root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The same size as the screen set above, so the scaler has no ratio to apply.
    scaler->SetReferenceResolution({1080, 1920});
    root->AddComponent<Engine::GraphicRaycaster>();
    // Tap plays through fed touches rather than direct calls, which is why the scene needs an
    // event system and the canvas a raycaster.
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::GameObject* panel = Engine::GameObject::Create("GamePanel", root->transform(), true);
    auto* panelRect = static_cast<Engine::RectTransform*>(panel->transform());
    // Anchors at opposite corners with no size delta stretch the panel over the whole canvas.
    panelRect->SetAnchorMin({0, 0});
    panelRect->SetAnchorMax({1, 1});
    panelRect->SetSizeDelta({0, 0});
    auto* host = panel->AddComponent<BenchHost>();
    Engine::GameObject* boardNode = Engine::GameObject::Create("GameBoard", panel->transform(), true);
    auto* board = boardNode->AddComponent<GameBoard>();
    Engine::GameObject* area = Engine::GameObject::Create("Content", boardNode->transform(), true);
    static_cast<Engine::RectTransform*>(area->transform())->SetSizeDelta({1000, 1300});
    // The board's references are wired by hand, here and below, and must be set before Init and
    // CreateGame run.
    board->content = static_cast<Engine::RectTransform*>(area->transform());
    Engine::GameObject* drag = Engine::GameObject::Create("Anim", boardNode->transform(), true);
    auto* dragCanvas = drag->AddComponent<Engine::Canvas>();
    // The effects are instantiated under this nested canvas, so they sort by its own order of 400
    // instead of the root canvas's.
    dragCanvas->SetOverrideSorting(true);
    dragCanvas->SetSortingOrder(400);
    board->anim = drag->transform();
    board->animCanvas = dragCanvas;
    VibrateHelper::Init();
    Lumo::RegisterI18NComponents();
    Lumo::I18NMgr::S()->Init();
    auto* effects = dynamic_cast<Engine::GameObject*>(loader->LoadSync("GameBoardAnim"));
    if (!effects)
        return nullptr;
    board->boardAnim =
        Engine::Object::Instantiate(effects, drag->transform(), false)->GetComponent<MainGame::GameBoardAnim>();

    board->Init(host);
    board->CreateGame(false);
    // Waits at most 300 frames, five seconds of game time, for play to begin. A timeout is not
    // reported here; the count of free tiles below decides whether the board is usable.
    for (int i = 0; i < 300 && host->gameState != GameScripts::Model::GameState::Gaming; ++i)
        Engine::Player::Step(1.0f / 60);
    std::vector<MahjongItem*> free;
    for (const auto& [layer, tiles] : board->Items())
        for (const auto& t : tiles)
            if (t->Touchable())
                free.push_back(t.Get());
    if (free.size() < 3)
        return nullptr;
    // Faces are not compared: the first free tile shows the selection and the next two show the
    // hint, just for their visuals.
    free[0]->ShowSelectState(false);
    free[1]->ShowHintState();
    free[2]->ShowHintState();
    // One second of frames lets the selection and hint animations get going before anything is
    // timed.
    for (int i = 0; i < 60; ++i)
        Engine::Player::Step(1.0f / 60);
    return board;
}

// Press and release are fed in separate frames, so a tap advances the game by two steps and the
// three taps of a match by six.
void Tap(const MahjongItem& tile)
{
    const Engine::Vector2 at = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, tile.transform()->position());
    Engine::Input::FeedTouchDown(1, at);
    Engine::Player::Step(1.0f / 60);
    Engine::Input::FeedTouchUp(1, at);
    Engine::Player::Step(1.0f / 60);
}

// Taps a free pair that is not hinted, then another free tile to select; false when the board offers none.
bool StartMatch(const GameBoard& board)
{
    std::vector<MahjongItem*> pair;
    for (const auto& group : board.CanMergeGroups())
    {
        // Drops a lone tile left from the previous group; without this it could be paired with a
        // tile from a different group.
        pair.clear();
        for (const auto& tile : group)
            if (tile && !tile->Hinted() && pair.size() < 2)
                pair.push_back(tile.Get());
        if (pair.size() == 2)
            break;
    }
    MahjongItem* third = nullptr;
    // The search does not stop at the first hit, so the last suitable tile wins. The pair is
    // excluded because it is about to merge.
    for (const auto& [layer, tiles] : board.Items())
        for (const auto& t : tiles)
            if (t && t->Touchable() && !t->Hinted() && std::find(pair.begin(), pair.end(), t.Get()) == pair.end())
                third = t.Get();
    if (pair.size() != 2 || !third)
        return false;
    Tap(*pair[0]);
    Tap(*pair[1]);
    Tap(*third);
    // A prop being usable means the taps started no match, and the caller then ends the run with
    // an error.
    return !board.IsCanUseProp();
}

// `merging`: keep a match's merge effect running; otherwise the board only shows its selection and hint.
void RunFrames(benchmark::State& state, Engine::Render::IRenderer& renderer, bool merging)
{
    std::shared_ptr<Lumo::ResLoader> loader;
    GameBoard* board = BuildBoard(loader);
    if (!board || board->GetMahjongCount() != 144)
    {
        state.SkipWithError("the board was not built");
        return;
    }
    Engine::Render::Graphics::SetRenderer(&renderer);
    // One untimed frame with the renderer installed keeps its first draw out of the results.
    Engine::Player::Step(1.0f / 60);
    int matches = 0;
    for (auto _ : state)
    {
        // No match in flight (no prop may start only while one is, as nothing else here drags or shuffles).
        if (merging && board->IsCanUseProp())
        {
            state.PauseTiming();
            if (board->GetMahjongCount() < kMinTiles)
            {
                // The old loader is let go before BuildBoard resets the world and allocates
                // another.
                loader.reset();
                board = BuildBoard(loader);
                Engine::Render::Graphics::SetRenderer(&renderer);
            }
            const bool started = board && StartMatch(*board);
            // The clock restarts before the failure check, so leaving the loop never happens with
            // timing paused. A failed rebuild also ends up there, since a null board makes started
            // false.
            state.ResumeTiming();
            if (!started)
            {
                state.SkipWithError("no match could be started");
                break;
            }
            ++matches;
        }
        Engine::Player::Step(1.0f / 60);
    }
    state.counters["matches"] = matches;
    // The renderer belongs to the calling benchmark and is destroyed when that returns, so the
    // global pointer must be cleared first.
    Engine::Render::Graphics::SetRenderer(nullptr);
    loader.reset();
    Engine::World::Reset();
}

void BM_BoardFrameNullRenderer(benchmark::State& state)
{
    Engine::Render::NullRenderer renderer(1080, 1920);
    RunFrames(state, renderer, state.range(0) != 0);
}
BENCHMARK(BM_BoardFrameNullRenderer)->ArgName("merging")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameOffscreenRenderer(benchmark::State& state)
{
    std::unique_ptr<Engine::Render::SdlRenderer> renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
    if (!renderer)
    {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    RunFrames(state, *renderer, state.range(0) != 0);
}
BENCHMARK(BM_BoardFrameOffscreenRenderer)->ArgName("merging")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
