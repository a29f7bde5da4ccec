#pragma once
// Packaged levels played by pointer input only: taps on tile centres, chosen by looking ahead on a simulated copy
// of the board (the offered pairs first, the free rule of the simulations after), towards a clear or a dead end.
#include "Engine/Core/Screen.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Game/SimulateUtils.h"
#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/NewGameFailedPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/RateUsPanel/RateUsPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace PlayFixture
{

using GameScripts::Model::GameState;
using MainGame::GamePanel;
using MainGame::MahjongItem;
using MainGame::Core::Game::SimulateGroup;
using MainGame::Core::Game::SimulateUtils;
using MainGame::Core::Game::SimulationFaces;
using MainGame::Core::Game::SimulationItem;
using MainGame::Core::Game::SimulationLayers;
using Pair = std::pair<Engine::Ref<MahjongItem>, Engine::Ref<MahjongItem>>;

enum class Goal
{
    Clear,
    // No free pair left with more than two tiles on the board (two tiles left are moved to match instead).
    Strand,
};

// The board's unmatched tiles as a simulated board, to look ahead before a tap.
class Lookahead
{
public:
    explicit Lookahead(const MainGame::GameBoard& board)
    {
        int top = 0;
        for (const auto& [key, tiles] : board.Items())
        {
            for (const Engine::Ref<MahjongItem>& tile : tiles)
            {
                if (!tile || tile->Merged())
                    continue;
                m_Layers[key].emplace_back(tile->Row(), tile->Col(), tile->Id(), tile->Layer());
                m_Tiles.push_back(tile.Get());
                top = std::max(top, tile->Layer());
                ++m_Left;
            }
        }
        size_t next = 0;
        for (auto& [key, tiles] : m_Layers)
        {
            for (SimulationItem& tile : tiles)
            {
                m_Faces[tile.group].tiles.push_back(&tile);
                m_Board[m_Tiles[next++]] = &tile;
            }
        }
        SimulateUtils::LinkFaces(m_Faces);
        SimulateUtils::LinkNeighbours(m_Layers, top);
        SimulateUtils::UpdateCanTouch(m_Layers);
    }

    // The first of the offered pairs from which the simulated play can reach the goal, or none.
    std::optional<Pair> Choose(const std::vector<MainGame::GameBoard::ItemList>& offered, Goal goal)
    {
        std::vector<std::vector<SimulationItem*>> firsts;
        std::vector<Pair> pairs;
        for (const auto& group : offered)
        {
            if (group.size() < 2 || !group[0] || !group[1] || !m_Board.count(group[0].Get()) ||
                !m_Board.count(group[1].Get()))
                continue;
            firsts.push_back({m_Board[group[0].Get()], m_Board[group[1].Get()]});
            pairs.emplace_back(group[0], group[1]);
        }
        int budget = 20000;
        for (size_t i : Ordered(firsts, goal))
        {
            Match(firsts[i]);
            const bool reached = Reach(goal, budget);
            Unmatch(firsts[i]);
            if (reached)
                return pairs[i];
        }
        return std::nullopt;
    }

private:
    bool Reach(Goal goal, int& budget)
    {
        if (--budget < 0)
            return false;
        const SimulateGroup group = SimulateUtils::GetAllCanMoveItems(m_Faces, false);
        if (group.items.empty())
            return goal == Goal::Clear ? m_Left == 0 : m_Left > 2;
        for (size_t i : Ordered(group.items, goal))
        {
            Match(group.items[i]);
            const bool reached = Reach(goal, budget);
            Unmatch(group.items[i]);
            if (reached)
                return true;
        }
        return false;
    }

    // Moves that leave the fewest free pairs first when stranding, the most when clearing.
    std::vector<size_t> Ordered(const std::vector<std::vector<SimulationItem*>>& moves, Goal goal)
    {
        std::vector<std::pair<size_t, size_t>> scored;
        for (size_t i = 0; i < moves.size(); ++i)
        {
            Match(moves[i]);
            scored.emplace_back(SimulateUtils::GetAllCanMoveItems(m_Faces, false).items.size(), i);
            Unmatch(moves[i]);
        }
        std::stable_sort(scored.begin(), scored.end(),
                         [goal](const auto& a, const auto& b)
                         { return goal == Goal::Strand ? a.first < b.first : a.first > b.first; });
        std::vector<size_t> order;
        for (const auto& [score, index] : scored)
            order.push_back(index);
        return order;
    }

    void Match(const std::vector<SimulationItem*>& pair) { m_Left -= SimulateUtils::MatchTiles(pair); }
    void Unmatch(const std::vector<SimulationItem*>& pair)
    {
        for (SimulationItem* tile : pair)
            tile->UpdateMatched(false);
        m_Left += static_cast<int>(pair.size());
        SimulateUtils::UpdateCanTouch(m_Layers);
    }

    SimulationLayers m_Layers;
    SimulationFaces m_Faces;
    std::vector<MahjongItem*> m_Tiles;
    std::map<const MahjongItem*, SimulationItem*> m_Board;
    int m_Left = 0;
};

class PlayTest : public AppStartTest
{
protected:
    template <class T>
    static T* Find()
    {
        return Lumo::UIMgr::S()->FindPanel<T>();
    }
    // The button named `name` anywhere under the panel: dialogs are laid out anew, their button names stay.
    static MyButton* ButtonNamed(const Engine::Component& root, const std::string& name)
    {
        const Engine::Transform* node = root.transform();
        for (int i = 0; i < node->childCount(); ++i)
        {
            Engine::Transform* child = node->GetChild(i);
            if (child->gameObject()->name() == name && child->gameObject()->activeInHierarchy())
                if (MyButton* button = child->gameObject()->GetComponent<MyButton>())
                    return button;
            if (MyButton* button = ButtonNamed(*child, name))
                return button;
        }
        return nullptr;
    }
    static Lumo::AbstractPanel* ReviveDialog()
    {
        Lumo::AbstractPanel* failed = Find<MainGame::GameFailedPanel>();
        if (!failed)
            failed = Find<MainGame::NewGameFailedPanel>();
        return failed && failed->hasOpen() ? failed : nullptr;
    }
    static std::vector<nlohmann::ordered_json> Events(const std::string& name)
    {
        std::vector<nlohmann::ordered_json> events;
        for (const auto& event : Sdk::Analytics::AnalyticsRecorder::Events("firebase"))
            if (nlohmann::ordered_json line = event.line(); line["name"] == name)
                events.push_back(line);
        return events;
    }
    static nlohmann::ordered_json Param(const nlohmann::ordered_json& event, const std::string& key)
    {
        for (const auto& param : event["params"])
            if (param["name"] == key)
                return param["value"];
        return nullptr;
    }

    // A saved game standing on `level`, started from its home screen's Play button.
    void OpenLevelFromHome(int level)
    {
        Engine::Screen::SetSize(1080, 1920);
        StartStore();
        SaveData::SetGuideLevel(0);
        SaveData::SetGameLevel(level);
        Engine::World::Reset();
        StartApp();
        ASSERT_TRUE(StepUntil([] { return Find<MainGame::HomePanel>() && Find<MainGame::HomePanel>()->hasOpen(); }));
        MyButton* play = nullptr;
        ASSERT_TRUE(StepUntil([&] { return (play = ButtonNamed(*Find<MainGame::HomePanel>(), "+Play")) != nullptr; }));
        Step(60); // the home screen's entrance
        Tap(*play);
        ASSERT_TRUE(StepUntil([] { return Find<GamePanel>() && Find<GamePanel>()->gameState == GameState::Gaming; }));
        ASSERT_EQ(Find<GamePanel>()->level(), level);
        ASSERT_TRUE(StepUntil([] { return Find<GamePanel>()->entered(); }));
    }

    static bool Playing()
    {
        GamePanel* game = Find<GamePanel>();
        return game && game->gameState == GameState::Gaming && game->board()->IsCanShuffle() &&
               !game->board()->IsPerfectAnim();
    }

    // Taps the pair the lookahead chooses for `goal` (the first offered pair when it finds none); true once the
    // pair is matched.
    static bool TapTowards(Goal goal)
    {
        MainGame::GameBoard* board = Find<GamePanel>()->board();
        const auto& offered = board->CanMergeGroups();
        std::optional<Pair> pair = Lookahead(*board).Choose(offered, goal);
        if (!pair && !offered.empty() && offered[0].size() >= 2)
            pair = Pair(offered[0][0], offered[0][1]);
        if (!pair || !pair->first || !pair->second)
            return false;
        Engine::Ref<MahjongItem> first = pair->first;
        Engine::Ref<MahjongItem> second = pair->second;
        Tap(*first);
        if (!first || !first->Selected())
            return false;
        Tap(*second);
        return StepUntil([&] { return !first || !second || first->Merged() || second->Merged(); }, 120);
    }

    // Plays towards `goal` until the success screen or the rate-us dialog (a clear) or the revive dialog (stranded)
    // opens.
    void PlayTowards(Goal goal)
    {
        for (int step = 0; step < 6000; ++step)
        {
            if (auto* succeed = Find<MainGame::SucceedPanel>(); succeed && succeed->hasOpen())
                return;
            if (ReviveDialog() || Find<MainGame::RateUsPanel>())
                return;
            if (!Playing() || !TapTowards(goal))
                Frame(1.0f / 60.0f);
        }
        FAIL() << "neither cleared nor stranded; tiles left " << Find<GamePanel>()->board()->GetMahjongCount();
    }
};

} // namespace PlayFixture
