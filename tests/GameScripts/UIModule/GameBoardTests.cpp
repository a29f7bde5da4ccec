// The board over the built package: layers and their sorting orders, entry delays and the moment play begins,
// grid places and drawing order, the free rule on dealt tiles, and teardown back into the tile pool.
#include "BoardFixture.h"

#include <algorithm>
#include <set>

namespace BoardTests
{
namespace
{

int IdleInPool()
{
    return Lumo::GameObjectPoolMgr::S()->group()->GetPool(MahjongItem::PoolName)->currentCount();
}

// Tiles of the board's layers whose object hangs under a layer object of the board.
int TilesUnderLayers(const GameBoard& board)
{
    int count = 0;
    for (const auto& [key, node] : board.Layers())
        if (node)
            count += static_cast<int>(node->GetComponentsInChildren<MahjongItem>(true).size());
    return count;
}

TEST_F(BoardTest, APackagedLevelIsLaidOutLayerByLayerAndPlayBeginsAfterTheLastEntry)
{
    StartLevel(16);
    const int slots = MainGame::Manager::LevelMgr::S()->LevelInfo().count;
    board->Init(host);
    const float start = Engine::Time::time();
    board->CreateGame(false);
    WaitGaming();
    ASSERT_EQ(host->gameState, GameState::Gaming);

    // Three layers: sorting orders 2, 5 and 8, one frame each, tiles' entries staggered by 0.05 s.
    ASSERT_EQ(board->Layers().size(), 3u);
    EXPECT_EQ(board->GetLayerOrder(0), 2);
    EXPECT_EQ(board->GetLayerOrder(1), 5);
    EXPECT_EQ(board->GetLayerOrder(2), 8);
    EXPECT_EQ(board->GetLayerOrder(5), -1);
    for (const auto& [key, node] : board->Layers())
    {
        EXPECT_EQ(node->gameObject()->name(), "layer_" + std::to_string(key));
        EXPECT_NE(node->GetComponent<Lumo::FixCanvas>(), nullptr);
        EXPECT_TRUE(node->GetComponent<Lumo::FixCanvas>()->skip);
        EXPECT_NE(node->GetComponent<Engine::GraphicRaycaster>(), nullptr);
        EXPECT_EQ(node->gameObject()->layer(), 5);
    }
    EXPECT_EQ(board->GetMahjongCount(), slots);
    EXPECT_EQ(TilesUnderLayers(*board), slots);
    // Reset, then one frame per layer, then 0.15 + 3 x 0.05 + 0.25 s.
    const float elapsed = host->gamingTimes.front() - start;
    EXPECT_NEAR(elapsed, 0.55f, 0.1f);
    EXPECT_EQ(host->calls.back(), "state 2");

    Frames(10);
    for (MahjongItem* tile : Tiles())
    {
        // Every body has flown in to its place, and the tile sits at its grid position.
        EXPECT_EQ(tile->content->localPosition(), Engine::Vector3::zero());
        const Engine::Vector3 place = board->Size()->GetTilePosition(tile->Row(), tile->Col(), tile->Layer());
        EXPECT_EQ(tile->transform()->localPosition(), place);
        EXPECT_EQ(tile->Order(), 3 * tile->Layer() + 2);
        EXPECT_EQ(tile->shadowCanvas->sortingOrder(), 3 * tile->Layer() + 1);
        EXPECT_EQ(tile->locked->canvas->sortingOrder(), 3 * tile->Layer() + 3);
        EXPECT_FLOAT_EQ(tile->transform()->localScale().x, board->Size()->scale);
    }
}

TEST_F(BoardTest, ARefreshOfTheScreensSortingOrderKeepsEachShadowUnderItsTile)
{
    // The screen's panel re-sorts its canvases when another panel closes over a board in play (the splash does,
    // 0.5 s after the first board is dealt); a tile's shadow and lock canvases keep the board's orders.
    StartLevel(16);
    CreateAndWait();
    host->SetSortingOrderDirty();
    host->SetSiblingIndexAndSortingOrder(0, 100);
    for (MahjongItem* tile : Tiles())
    {
        EXPECT_EQ(tile->shadowCanvas->sortingOrder(), 3 * tile->Layer() + 1);
        EXPECT_EQ(tile->locked->canvas->sortingOrder(), 3 * tile->Layer() + 3);
    }
}

TEST_F(BoardTest, ARestartReturnsEveryTileToThePoolAndLeavesNoOldLayer)
{
    StartLevel(16);
    CreateAndWait();
    const std::vector<MahjongItem*> first = Tiles();
    std::vector<Engine::Ref<Engine::GameObject>> oldLayers;
    for (const auto& [key, node] : board->Layers())
        oldLayers.emplace_back(node->gameObject());

    host->gameState = GameState::None;
    board->ReCreateGame();
    WaitGaming();
    ASSERT_EQ(host->gameState, GameState::Gaming);
    for (const auto& layer : oldLayers)
        EXPECT_FALSE(layer) << "an old layer object is left";
    // The new board is made of pooled tiles again; none hangs anywhere but under the new layers or in the pool.
    const std::vector<MahjongItem*> second = Tiles();
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(TilesUnderLayers(*board), static_cast<int>(second.size()));
    const int pooled = IdleInPool();
    int all = 0;
    for (MahjongItem* tile : Engine::Object::FindObjectsOfType<MahjongItem>())
        all += tile->gameObject() != tileTemplate ? 1 : 0;
    EXPECT_EQ(all, pooled + static_cast<int>(second.size()));

    Engine::Task<> close = board->DoCloseGame();
    Frames(10);
    EXPECT_TRUE(close.IsCompleted());
    EXPECT_EQ(TilesUnderLayers(*board), 0);
    EXPECT_EQ(IdleInPool(), all);
}

TEST_F(BoardTest, TilesOfOneLayerAreDrawnByRowPlusColumnThenRow)
{
    // (0, 2) and (1, 1) share row + column 2: the scan meets row 0 first; (2, 2) comes after both.
    const auto info = Custom(40, {{{2, 2}, {1, 1}, {0, 2}, {4, 4}}}, 2);
    StartLevel(40, &info);
    CreateAndWait();
    std::vector<std::pair<int, int>> order;
    Engine::Transform* layer = board->Layers().find(0)->second.Get();
    for (int i = 0; i < layer->childCount(); ++i)
    {
        const MahjongItem* tile = layer->GetChild(i)->GetComponent<MahjongItem>();
        order.emplace_back(tile->Row(), tile->Col());
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}, {2, 2}, {4, 4}}));
}

TEST_F(BoardTest, DealtTilesGetTheirLockFlagsFromTheirNeighbours)
{
    // Layer 0: a row of three (the middle one blocked on both sides) and a lone tile; layer 1: a tile a quarter
    // over the lone one, and one two layers up over the right end of the row with nothing between.
    const auto info = Custom(41, {{{0, 0}, {0, 2}, {0, 4}, {6, 8}}, {{5, 9}, {8, 14}}, {{1, 5}, {10, 14}}}, 4);
    StartLevel(41, &info);
    CreateAndWait();
    auto at = [&](int layer, int row, int col) -> MahjongItem*
    {
        for (MahjongItem* tile : Tiles())
            if (tile->Layer() == layer && tile->Row() == row && tile->Col() == col)
                return tile;
        return nullptr;
    };
    MahjongItem* left = at(0, 0, 0);
    MahjongItem* middle = at(0, 0, 2);
    MahjongItem* right = at(0, 0, 4);
    MahjongItem* lone = at(0, 6, 8);
    ASSERT_TRUE(left && middle && right && lone);
    EXPECT_EQ(left->LocalState(), MainGame::MahjongLocalState::Right);
    EXPECT_TRUE(left->Touchable());
    EXPECT_EQ(middle->LocalState(), MainGame::MahjongLocalState::Left | MainGame::MahjongLocalState::Right);
    EXPECT_FALSE(middle->Touchable());
    EXPECT_TRUE(right->LockedTop()) << "covered from two layers up";
    EXPECT_FALSE(right->IsCovered()) << "a quarter overlap is no full cover";
    EXPECT_TRUE(lone->LockedTop());
    EXPECT_FALSE(lone->IsCovered());

    // A matched neighbour locks nothing: with the left tile gone the middle one is free on its left.
    left->UpdateMergeState();
    middle->UpdateBlockState();
    EXPECT_EQ(middle->LocalState(), MainGame::MahjongLocalState::Right);
    EXPECT_TRUE(middle->Touchable());
    EXPECT_EQ(middle->mask->color(), Engine::Color(0, 0, 0, 0));
}

TEST_F(BoardTest, WithoutALevelTheBoardLogsAndNeverOpensPlay)
{
    // The level manager has loaded no level.
    Engine::Debug::Capture log;
    CreateAndWait(false, 60);
    EXPECT_NE(host->gameState, GameState::Gaming);
    EXPECT_TRUE(board->Layers().empty());
    EXPECT_TRUE(log.Contains("[GameBoard] level 1 has no tiles to deal")) << log.lines().size();
}

} // namespace
} // namespace BoardTests
