// Matching, score, combo and the end of a level: every match and every locked press the touch handler reports,
// the free-pair count, the perfect-combo finish, and the win and fail sequences.
#include "Engine/Core/Exceptions.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/Game/GameComboSimulate.h"
#include "GameScripts/Game/TileSnapshots.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/Components/Game/GameBoard.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

namespace MainGame
{

using GameScripts::Core::Utilities::GameUtilities;
using GameScripts::Model::GameResult;
using GameScripts::Model::GameState;
using MainGame::Manager::LevelMgr;

namespace
{

constexpr int kLockedPenalty = 10;
constexpr int kPenaltyLevel = 10;

// A guideLayer of -1 means that no special guide is waiting on level 4 or 8.
bool IsSpecialGuideOn(const LevelMgr& levels)
{
    return (levels.Level() == 4 || levels.Level() == 8) && levels.LevelCache().guideLayer != -1;
}

} // namespace

void GameBoard::OnMergeMahjong(MahjongItem* item1, MahjongItem* item2)
{
    if (!item1 || !item2)
        return;
    MergeMahjongAsync(item1, item2).Forget();
}

// The pair is marked and saved before the effect is awaited, so the rules already treat it as gone
// while it is still animating. The end of the level is tested only after the effect.
Engine::Task<> GameBoard::MergeMahjongAsync(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2)
{
    MarkMerged(*item1, *item2);
    LevelMgr* levels = LevelMgr::S();
    if (IsSpecialGuideOn(*levels))
    {
        // The layer number is read for hiding the guide before CleanGuideLayer is called.
        HideLevel4And8Guide(levels->LevelCache().guideLayer);
        levels->CleanGuideLayer();
        if (_panel)
            _panel->CleanGuide();
    }
    Engine::Task<> merge = PlayMergeAnim(item1, item2);
    Engine::Task<> counted = CountedInFlight(std::move(merge));
    co_await counted;
    CheckGameFinished(false);
}

// The order matters: both tiles are flagged first because UpdateMahjongState skips merged tiles,
// and the free pairs are counted last, once the block states are refreshed. Player matches and the
// perfect-combo finish both pass through here.
void GameBoard::MarkMerged(MahjongItem& item1, MahjongItem& item2)
{
    item1.UpdateMergeState();
    item2.UpdateMergeState();
    HandlerHintState(&item1, &item2);
    CacheMergedItem(item1);
    CacheMergedItem(item2);
    UpdateMahjongState();
    UpdateCanMergeCount();
}

Engine::Task<> GameBoard::CountedInFlight(Engine::Task<> effect)
{
    // Bound to the board: when the board goes away mid-effect this frame goes with it, and nothing is counted.
    ++_mergeInFlight;
    try
    {
        co_await effect;
    }
    catch (...)
    {
        // A failing effect lowers the count too, so it can't stay raised after an exception that
        // is passed on to the caller.
        --_mergeInFlight;
        throw;
    }
    --_mergeInFlight;
}

// The combo is raised first, because CheckPerfectCombo compares the new value and the effect
// receives it. The callback reads _combo and _perfect when it runs, so it shows the state of that
// moment, including later matches.
Engine::Task<> GameBoard::PlayMergeAnim(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2)
{
    const int points = UpdateCombo();
    VibrateHelper::TouchVibrate();
    CheckPerfectCombo();
    Engine::Ref<GameBoard> self(this);
    std::function<void()> onCombo = [self]
    {
        if (self && self->_panel)
            self->_panel->PlayComboChangeAnim(self->_combo, self->_perfect);
    };
    Engine::Task<> effect = PlayMergeEffect(item1, item2, points, _combo, false, std::move(onCombo));
    co_await effect;
    if (_panel)
        _panel->PlayScoreChangeAnim(_score, _combo, _perfect, true);
}

// The callback must not be empty, since the path without effects calls it directly; both callers
// here pass one.
Engine::Task<> GameBoard::PlayMergeEffect(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2, int points,
                                          int combo, bool perfect, std::function<void()> comboCallback)
{
    const int order = animCanvas ? animCanvas->sortingOrder() : 0;
    if (boardAnim)
    {
        Engine::Task<> merge =
            boardAnim->PlayMergeAnim(item1, item2, points, combo, order, perfect, std::move(comboCallback));
        co_await merge;
        co_return;
    }
    // A board without its effects component (tests of the rules): the pair leaves at once.
    comboCallback();
    for (const auto& item : {item1, item2})
        if (item)
            item->DoDestroy();
}

// Raises the combo before scoring, so the first match after a break scores with combo 1. Returns
// the points of this match alone, while the level manager gets the running total.
int GameBoard::UpdateCombo()
{
    LevelMgr* levels = LevelMgr::S();
    ++_combo;
    const int points = GameUtilities::GetAddScore(levels->IsGuideLevel(), _combo);
    _score += points;
    levels->UpdateScore(_score);
    return points;
}

// The penalty needs level 10 or higher and a press that IsDeduction accepts at this time. The
// effect receives the same time, and CleanCombo then publishes the score whether or not points
// were taken.
void GameBoard::OnCleanCombo(MahjongItem* item, std::int64_t now)
{
    if (!item)
        return;
    if (LevelMgr::S()->Level() >= kPenaltyLevel && item->IsDeduction(now))
        _score -= kLockedPenalty;
    if (boardAnim)
        boardAnim->PlayMahjongMinusScoreAnim(item, kLockedPenalty, now).Forget();
    else
        item->ShowLockedState(now);
    CleanCombo();
}

void GameBoard::CleanCombo()
{
    _combo = 0;
    // Keeps the score from going below zero after a penalty: 4 - 10 gives -6, which becomes 0.
    _score = std::max(_score, 0);
    LevelMgr::S()->UpdateScore(_score);
    if (!_panel)
        return;
    _panel->PlayComboChangeAnim(0, false);
    _panel->PlayScoreChangeAnim(_score, 0, false, true);
}

// Runs at each player match and looks ahead when five more matches would bring the combo to half
// the level's tile count. With a count of 144, half is 72, so the simulation runs only at combo
// 67. _perfect becomes true only if the solution yields exactly five complete pairs.
void GameBoard::CheckPerfectCombo()
{
    _perfect = false;
    LevelMgr* levels = LevelMgr::S();
    if (levels->IsGuideLevel() || _combo + 5 != levels->LevelInfo().count / 2)
        return;
    const Core::Game::BoardSnapshot snapshot = Core::Game::TileSnapshots::Of(_items);
    Core::Game::GameComboSimulate simulate(snapshot);
    if (!simulate.Simulate(20))
        return;
    std::vector<ItemList> pairs;
    for (const auto& step : simulate.GetStep(false))
    {
        ItemList pair;
        for (const Core::Game::TileRef& ref : step)
        {
            // A step names a tile by layer and by its position in that layer's list, so the lists
            // must keep their order between the snapshot and this lookup. A reference out of range
            // is left out, and its incomplete pair is dropped below.
            auto layer = _items.find(ref.layer);
            if (layer != _items.end() && ref.index >= 0 && ref.index < static_cast<int>(layer->second.size()))
                pair.push_back(layer->second[static_cast<std::size_t>(ref.index)]);
        }
        if (pair.size() == 2)
            pairs.push_back(std::move(pair));
    }
    _comboMahjong = std::move(pairs);
    if (_comboMahjong.size() != 5)
        return;
    _perfect = true;
    if (_panel)
        _panel->ShowPerfectCombo();
}

void GameBoard::PlayPerfectComboAnim()
{
    PlayPerfectComboAsync().Forget();
}

Engine::Task<> GameBoard::PlayPerfectComboAsync()
{
    // Works on a copy, so a change to _comboMahjong during the waits can't disturb the loop.
    const std::vector<ItemList> pairs = _comboMahjong;
    for (const ItemList& pair : pairs)
    {
        // A pair with a missing or already matched tile is skipped, but its pause still runs. The
        // effects aren't awaited here: five pairs start 0.3 s apart, and the end test follows 1.5
        // + 0.6 = 2.1 s after the first.
        if (pair[0] && pair[1] && !pair[0]->Merged() && !pair[1]->Merged())
            PlayComboMergeAnim(pair[0], pair[1], true).Forget();
        co_await Engine::Tasks::Delay(0.3f);
    }
    co_await Engine::Tasks::Delay(0.6f);
    // Passing true lets the win sequence run even when the screen is no longer Gaming.
    CheckGameFinished(true);
}

// Matches one pair of the finish without searching for a new perfect combo or testing for the end;
// PlayPerfectComboAsync does that test once for all the pairs.
Engine::Task<> GameBoard::PlayComboMergeAnim(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2,
                                             bool perfect)
{
    MarkMerged(*item1, *item2);
    const int points = UpdateCombo();
    // Held by value because the next pair may raise _combo before this pair's callback runs: with
    // 68 here and 69 for the next, this one still shows 68.
    const int combo = _combo;
    Engine::Ref<GameBoard> self(this);
    std::function<void()> onCombo = [self, combo]
    {
        if (self && self->_panel)
            self->_panel->PlayComboChangeAnim(combo, false);
    };
    Engine::Task<> effect = PlayMergeEffect(item1, item2, points, combo, perfect, std::move(onCombo));
    Engine::Task<> counted = CountedInFlight(std::move(effect));
    co_await counted;
    if (_panel)
        _panel->PlayScoreChangeAnim(_score, _combo, false, false);
}

// Decides what follows a match: no tiles left is a win, a free pair means play goes on, two tiles
// without a match are reshuffled, and more than two without a match is a failure. Nothing is
// decided during a shuffle or once an ending has begun.
void GameBoard::CheckGameFinished(bool combo)
{
    if (_ended || _shuffle)
        return;
    const int left = GetMahjongCount();
    if (left == 0)
    {
        // The saved board is marked finished before the waits of the sequence, so HasLevelCache
        // won't offer it for resuming if the screen closes meanwhile.
        CacheGameFinished();
        ShowGameFinished(combo, 0.1f, 0.1f).Forget();
        return;
    }
    if (_mergeCount != 0)
        return;
    if (left == 2)
    {
        PanelHelper::ShowMessage(Lumo::I18NMgr::S()->GetCurrentLanguageStr("Toast_No_Match1"), 2.5f);
        DoFixNotMergeShuffle().Forget();
        return;
    }
    CacheGameFinished();
    ShowGameFailed().Forget();
}

Engine::Task<> GameBoard::ShowGameFinished(bool combo, float delay, float delay2)
{
    if (!_panel || (_panel->gameState != GameState::Gaming && !combo))
        co_return;
    // Set before the first wait, so other matches whose effects end in the meantime can't start a
    // second ending.
    _ended = true;
    const Engine::CancellationToken token = _panel->GetCancellationTokenSource().Token();
    try
    {
        co_await Engine::Tasks::Delay(delay, Engine::DelayType::Scaled, token);
        LevelMgr* levels = LevelMgr::S();
        levels->CleanLevelCache();
        _panel->UpdateGameState(GameState::Finished);
        _panel->CleanGuide();
        // A following tutorial level is loaded after 0.5 s and ends the sequence here, without the
        // pass animation or a GameFinished report.
        if (levels->CheckNextGuideLevel())
        {
            co_await Engine::Tasks::Delay(0.5f, Engine::DelayType::Scaled, token);
            _panel->UpdateNextGuideLevel();
            co_return;
        }
        _panel->UpdateNextLevel();
        co_await Engine::Tasks::Delay(delay2, Engine::DelayType::Scaled, token);
        _panel->ShowPassLevelAnim();
        co_await Engine::Tasks::Delay(0.3f, Engine::DelayType::Scaled, token);
        _panel->GameFinished(GameResult::PassedLevel);
    }
    catch (const Engine::OperationCanceledException&)
    {
        // The screen closed during the sequence: the rest of it is dropped.
    }
}

Engine::Task<> GameBoard::ShowGameFailed()
{
    if (!_panel || _panel->gameState != GameState::Gaming)
        co_return;
    _ended = true;
    // Leaving Gaming at once makes the touch handler refuse input while the failed tiles are
    // shown.
    _panel->UpdateGameState(GameState::Finished);
    for (const auto& [layer, tiles] : _items)
        for (const auto& tile : tiles)
            if (tile && !tile->Merged())
                tile->ShowFailed();
    co_await Engine::Tasks::Delay(0.8f);
    // This wait has no cancellation token, so the screen is tested again before the report.
    if (_panel)
        _panel->GameFinished(GameResult::Revive);
}

} // namespace MainGame
