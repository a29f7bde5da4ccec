/*
 * Stands between the level data, the board and the widgets around it. Opening loads the level,
 * fills the top bars and creates the board after a short delay; then the board reports scores,
 * combos, guide steps and the result back through the host methods, and game events start the next
 * level, a revive or a restart. _entered and gameState decide when the buttons react. _score is
 * the number on display, which may lag behind the board while it counts up, so it is settled
 * before the end screens get it.
 */
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"

#include "Engine/Tasks/Tasks.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/RateUsMgr.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/GameFailedPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/NewGameFailedPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/PropPanel/PropPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace MainGame
{

using GameScripts::Model::GameResult;
using GameScripts::Model::GameState;
using Manager::LevelMgr;

void GamePanel::AutoUIInit()
{
    BaseGamePanel::AutoUIInit();
    Back = BindChild<MyButton>(*this, "GameArea/+Back");
    TopOld = BindChild<GameTop>(*this, "GameArea/Top/+TopOld");
    TopNew_GameTop = BindChild<GameTop>(*this, "GameArea/Top/+TopNew");
    TopNew_Image = BindChild<Engine::Image>(*this, "GameArea/Top/+TopNew");
    Combo = BindChild<Engine::Canvas>(*this, "GameArea/Top/+Combo");
    Settings = BindChild<MyButton>(*this, "GameArea/+Settings");
    Shuffle_MyButton = BindChild<MyButton>(*this, "GameArea/+Shuffle");
    Shuffle_PropItem = BindChild<PropItem>(*this, "GameArea/+Shuffle");
    Hint_MyButton = BindChild<MyButton>(*this, "GameArea/+Hint");
    Hint_PropItem = BindChild<PropItem>(*this, "GameArea/+Hint");
    GameBoard_ = BindChild<GameBoard>(*this, "GameArea/+GameBoard");
    GameGuide_GameGuide = BindChild<GameGuide>(*this, "+GameGuide");
}

// The base call runs InitEvents, which needs the buttons bound by AutoUIInit. InitGame must come
// before InitView, which shows _level. The board itself appears later, from DelayCreateGame, which
// is not awaited here.
void GamePanel::OnPanelOpen(const Engine::Args& args)
{
    BaseGamePanel::OnPanelOpen(args);
    InitGame();
    InitView();
    DelayCreateGame().Forget();
    AudioHelper::S()->PlayGameBGM();
    LevelMgr* levels = LevelMgr::S();
    EventHelper::LogEvent("Game_Page_Show",
                          MakeEventArgs({{"seed", levels->GetSeedIndex()}, {"retry", levels->LevelCache().seed}}));
}

void GamePanel::InitGame()
{
    _level = LevelMgr::S()->UpdateGameLevel();
    _maxScore = LevelMgr::S()->GetMaxScore();
    // Gives the board this panel as its host, through which it reports scores and results.
    if (GameBoard_)
        GameBoard_->Init(this);
}

void GamePanel::InitView()
{
    RemoveComboAnim();
    UpdatePropCounts();
    InitGuideUI();
    // Test groups 2 and 3 get the new top bar, every other value the old one, so only one of the
    // two is active.
    const int landscape = ABTestMgr::S()->GetABTestGroup("TEST_Mahjong_Landscape");
    const bool useNew = landscape == 2 || landscape == 3;
    if (TopOld)
        TopOld->gameObject()->SetActive(!useNew);
    if (TopNew_GameTop)
        TopNew_GameTop->gameObject()->SetActive(useNew);
    if (GameTop* shown = useNew ? TopNew_GameTop.Get() : TopOld.Get())
    {
        shown->Init(_level, 0, 0);
        shown->UpdateFontSize();
    }
}

void GamePanel::UpdatePropCounts()
{
    if (Hint_PropItem)
        Hint_PropItem->UpdateCount(UserMgr::S()->Hint());
    if (Shuffle_PropItem)
        Shuffle_PropItem->UpdateCount(UserMgr::S()->Shuffle());
}

void GamePanel::OnUpdateProp(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    UpdatePropCounts();
}

// Shared gate for hint and shuffle: the entrance is over, play is running and the board accepts a
// shuffle. It also proves that GameBoard_ exists, which both click handlers and LogPropUse rely
// on.
bool GamePanel::CanUseProps() const
{
    return _entered && gameState == GameState::Gaming && GameBoard_ && GameBoard_->IsCanShuffle();
}

void GamePanel::OnHintClick()
{
    if (!CanUseProps())
        return;
    // Here a true IsCanHint means a message instead of a hint: nothing is spent and
    // "Prop_Click_Hint" is not logged.
    if (GameBoard_->IsCanHint())
    {
        PanelHelper::ShowMessage(Lumo::I18NMgr::S()->GetCurrentLanguageStr("Toast_Click_Hint"), 2.5f);
        EventHelper::LogEvent("Toast_Many_Hint");
        return;
    }
    // With no hints left the prop dialog opens instead. Both branches log the click, but only a
    // real use logs "Prop_Use" as well.
    if (UserMgr::S()->Hint() <= 0)
        Lumo::UIMgr::S()->OpenPanel<PropPanel>(Engine::Args(RewardType::Hint));
    else
    {
        UserMgr::S()->UseProp(RewardType::Hint);
        GameBoard_->Hint();
        LogPropUse("hint");
    }
    EventHelper::LogEvent("Prop_Click_Hint");
}

void GamePanel::OnShuffleClick()
{
    if (!CanUseProps())
        return;
    if (UserMgr::S()->Shuffle() <= 0)
        Lumo::UIMgr::S()->OpenPanel<PropPanel>(Engine::Args(RewardType::Shuffle));
    else
    {
        UserMgr::S()->UseProp(RewardType::Shuffle);
        GameBoard_->Shuffle();
        LogPropUse("shuffle");
    }
    EventHelper::LogEvent("Prop_Click_Shuffle");
}

// Called after the prop has been used, so the level values are those after the use. Step is half
// the board's tile count: 40 tiles give 20.
void GamePanel::LogPropUse(const char* type)
{
    LevelMgr* levels = LevelMgr::S();
    EventHelper::LogEvent("Prop_Use", MakeEventArgs({{"Seed", levels->GetSeedIndex()},
                                                     {"Retry", levels->LevelCache().seed},
                                                     {"Step", GameBoard_->GetMahjongCount() / 2},
                                                     {"type", std::string(type)}}));
}

// Goes through both bars, the hidden one included, so they hold the same values and callers need
// not know which one is shown.
void GamePanel::ForEachTop(const std::function<void(GameTop&)>& action) const
{
    for (const Engine::Ref<GameTop>& top : {TopOld, TopNew_GameTop})
        if (top)
            action(*top);
}

void GamePanel::InitTops()
{
    ForEachTop([this](GameTop& top) { top.Init(_level, 0, 0); });
}

// Destroys the whole copied object, not just its component, and clears the reference so that a
// second call does nothing.
void GamePanel::RemoveComboAnim()
{
    if (_comboAnim)
        Engine::Object::Destroy(_comboAnim->gameObject());
    _comboAnim = nullptr;
}

// The old animation goes first, so at most one copy exists, and a combo below 3 merely clears it.
// Combos 3 and 4 show the number; 5, 10, 15 and so on add particles and a maple sound. comboAnim
// is the template, _comboAnim the running copy.
void GamePanel::ShowComboAnim(int combo, bool sound)
{
    RemoveComboAnim();
    if (combo < 3)
        return;
    if (comboAnim && Combo)
        if (Engine::Object* copy = Engine::Object::Instantiate(comboAnim->gameObject(), Combo->transform(), false))
            if ((_comboAnim = static_cast<Engine::GameObject*>(copy)->GetComponent<ComboAnim>()))
                _comboAnim->ShowCombo(combo);
    if (combo % 5 == 0)
    {
        for (const Engine::Ref<Engine::ParticleSystem>& particles : comboParticles)
            if (particles)
                particles->Play();
        const bool maple2 = ABTestMgr::S()->GetABTestGroup("TEST_Voice_Maple_V2") == 2;
        AudioHelper::S()->PlaySoundShoot(maple2 ? "maple_sound_2" : "maple_sound_1");
    }
    if (sound)
        AudioHelper::S()->PlaySoundShoot("combo_tile_sd");
}

void GamePanel::OnLanguageChange(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    ForEachTop([](GameTop& top) { top.UpdateFontSize(); });
}

Engine::Task<> GamePanel::DelayCreateGame()
{
    // Alpha drops to 0 before the fade starts, so the screen does not flash at full strength.
    if (group)
    {
        group->SetAlpha(0);
        Engine::DoFade(group.Get(), 1, FadeTime);
    }
    co_await Engine::Tasks::Delay(CreateDelay);
    CreateGame(false);
    co_await Engine::Tasks::Delay(EnterDelay);
    // Until this point hint, shuffle, back and settings ignore taps, which keeps them from acting
    // on a board that is still being set up.
    _entered = true;
}

// Shared by first entry, next level, guide steps and level changes. The guide flag is passed to
// the board and is true only when UpdateNextGuideLevel calls. The level must already be loaded,
// because nothing here loads it.
void GamePanel::CreateGame(bool guide)
{
    InitGuideUI();
    RemoveComboAnim();
    ForEachTop([](GameTop& top) { top.UpdateCombo(0); });
    if (GameBoard_)
        GameBoard_->CreateGame(guide);
    EventHelper::LogNetState();
}

void GamePanel::InitGuideUI()
{
    LevelMgr* levels = LevelMgr::S();
    // Other levels leave the buttons as they are. Within level 1 they are hidden during the guide
    // and come back when IsGuideLevel turns false, which is why CreateGame calls this again for
    // each new board.
    if (levels->Level() != 1)
        return;
    const bool shown = !levels->IsGuideLevel();
    for (const Engine::Ref<MyButton>& button : {Back, Settings, Hint_MyButton, Shuffle_MyButton})
        if (button)
            button->gameObject()->SetActive(shown);
}

void GamePanel::InitEvents()
{
    if (Back)
        Back->AddListener([this] { OnBackClick(); });
    if (Settings)
        Settings->AddListener([this] { OnSettingsClick(); });
    if (Hint_MyButton)
        Hint_MyButton->AddListener([this] { OnHintClick(); });
    if (Shuffle_MyButton)
        Shuffle_MyButton->AddListener([this] { OnShuffleClick(); });
    using Mahjong::GameEvent;
    RegisterEvent(GameEvent::PlayNext, Lumo::OnEvent::Bind(this, &GamePanel::OnPlayNext));
    RegisterEvent(GameEvent::ReviveGame, Lumo::OnEvent::Bind(this, &GamePanel::OnReviveGame));
    RegisterEvent(GameEvent::GameFailed, Lumo::OnEvent::Bind(this, &GamePanel::OnGameFailed));
    RegisterEvent(GameEvent::UpdateProp, Lumo::OnEvent::Bind(this, &GamePanel::OnUpdateProp));
    RegisterEvent(GameEvent::DebugChangeLevel, Lumo::OnEvent::Bind(this, &GamePanel::OnDebugChangeLevel));
    RegisterEvent(GameEvent::DebugPassLevel, Lumo::OnEvent::Bind(this, &GamePanel::OnDebugPassLevel));
    RegisterEvent(GameEvent::DebugFailedLevel, Lumo::OnEvent::Bind(this, &GamePanel::OnDebugFailedLevel));
    RegisterEvent(Lumo::EngineEventID::OnLanguageChange, Lumo::OnEvent::Bind(this, &GamePanel::OnLanguageChange));
}

// Drops all event registrations in one call, so an event added to InitEvents needs no counterpart
// here.
void GamePanel::RemoveEvents()
{
    UnRegisterAllEvent();
}

void GamePanel::OnBackClick()
{
    // Leaving is refused during the entrance, while already closing, while the board is busy and
    // during the perfect animation, so ToHome does not tear the board down in the middle of a
    // move.
    if (!_entered || closing() || !GameBoard_ || !GameBoard_->IsCanShuffle() || GameBoard_->IsPerfectAnim())
        return;
    ToHome().Forget();
}

void GamePanel::OnSettingsClick()
{
    // Origin 2 is the game screen; the settings dialog reports it as "game".
    if (_entered)
        PanelHelper::OpenSettings(2);
}

// Awaited by ToHome between showing the home screen and closing this panel: the board finishes its
// own closing first, then a short pause follows.
Engine::Task<> GamePanel::DoClose()
{
    if (GameBoard_)
        co_await GameBoard_->DoCloseGame();
    co_await Engine::Tasks::Delay(CloseDelay);
}

// ---- the board's reports

void GamePanel::UpdateLevelState(int mergeCount, int score)
{
    // Sets the number at once, without the count-up of PlayScoreChangeAnim.
    _score = score;
    ForEachTop(
        [score, mergeCount](GameTop& top)
        {
            top.UpdateScore(score);
            top.UpdateMatches(mergeCount);
        });
}

void GamePanel::PlayScoreChangeAnim(int score, int combo, bool perfect, bool comboSound)
{
    (void)comboSound;
    ForEachTop([combo](GameTop& top) { top.UpdateCombo(combo); });
    // Two counts running together would both write _score, so the earlier one is stopped first.
    if (_scoreAnim)
        _scoreAnim->Kill(false);
    Engine::Ref<GamePanel> self(this);
    // Starts from whatever _score holds, not from the last target: if the display has reached 120
    // and the new score is 200, it counts from 120 to 200. The callbacks hold a Ref and test it,
    // because the panel can be gone while the count runs.
    _scoreAnim = Engine::Tweens::To<int>([self] { return self ? self->_score : 0; },
                                         [self](int value)
                                         {
                                             if (!self)
                                                 return;
                                             self->_score = value;
                                             self->ForEachTop([value](GameTop& top) { top.UpdateScore(value); });
                                         },
                                         score, ScoreCountTime)
                     .SetTarget(this);
    if (perfect)
    {
        // Finishing here stops the played-time clock and blocks the props before the perfect
        // animation begins, rather than when the result arrives.
        UpdateGameState(GameState::Finished);
        if (GameBoard_)
            GameBoard_->PlayPerfectComboAnim();
    }
}

// The last pair's count-up may still run when the level ends: the end screens get the board's whole score.
void GamePanel::SettleScore()
{
    // Stopped before the final value is written; a count still running would overwrite it with a
    // smaller number.
    if (_scoreAnim)
        _scoreAnim->Kill(false);
    if (!GameBoard_)
        return;
    _score = GameBoard_->Score();
    const int score = _score;
    ForEachTop([score](GameTop& top) { top.UpdateScore(score); });
}

void GamePanel::PlayComboChangeAnim(int combo, bool perfect)
{
    // The perfect flag is passed as the sound flag, so the combo tile sound plays only for a
    // perfect combo.
    ShowComboAnim(combo, perfect);
}

void GamePanel::ShowPerfectCombo()
{
    if (GameGuide_GameGuide)
        GameGuide_GameGuide->ShowPerfectAnim().Forget();
    AudioHelper::S()->PlaySoundShoot("bomb_tile_sd");
    EventHelper::LogEvent("Toast_Perfect_Combo");
}

// Step 1 has prompts for types 1 and 2, step 2 for types 3 and 4. A type belonging to the other
// step, such as step 1 with type 3, matches none of the cases.
std::string GamePanel::GuidePromptKey(int step, int guideType)
{
    if (step == 1 && guideType == 1)
        return "tutorial_level_layer1_prompt";
    if (step == 1 && guideType == 2)
        return "tutorial_level_layer2_prompt";
    if (step == 2 && guideType == 3)
        return "tutorial_level_layer3_prompt";
    if (step == 2 && guideType == 4)
        return "tutorial_level_layer4_prompt";
    return "";
}

void GamePanel::UpdateGuide(int guideType)
{
    LevelMgr* levels = LevelMgr::S();
    const int step = levels->GuideLevel();
    // Acts only in the first two guide steps of level 1, and only when the type changes, so
    // repeated reports of the same type do not start the prompt again.
    if (levels->Level() != 1 || (step != 1 && step != 2) || guideType == _guideType)
        return;
    if (GameGuide_GameGuide)
        GameGuide_GameGuide->ShowLevelGuide(GuidePromptKey(step, guideType));
    _guideType = guideType;
}

void GamePanel::UpdateGuideTouch(MahjongItem* item)
{
    if (GameGuide_GameGuide)
        GameGuide_GameGuide->UpdateGuideTouch(item);
}

void GamePanel::CleanGuide()
{
    if (GameGuide_GameGuide)
        GameGuide_GameGuide->CleanGuide(LevelMgr::S()->Level());
}

// Only advances the record; the screen takes over the new level later, in OnPlayNext.
void GamePanel::UpdateNextLevel()
{
    LevelMgr::S()->UpdateAndLoadNextLevel();
    ABTestMgr::S()->GroupPassLevel();
}

void GamePanel::UpdateNextGuideLevel()
{
    LevelMgr* levels = LevelMgr::S();
    // The end of a guide step is logged before the record advances, as GuideLevel would name the
    // next step afterwards.
    if (levels->IsGuideLevel())
    {
        if (levels->GuideLevel() == 1)
            EventHelper::LogEvent("Guide_First_End");
        else if (levels->GuideLevel() == 2)
            EventHelper::LogEvent("Guide_Second_End");
    }
    levels->UpdateAndLoadNextLevel();
    // The new level is loaded before its best score is read and its board is built.
    levels->UpdateGameLevel();
    _maxScore = levels->GetMaxScore();
    CreateGame(true);
}

void GamePanel::GameFinished(GameResult result)
{
    // Set first for every result, so time spent in the dialogs that follow is not counted as play.
    UpdateGameState(GameState::Finished);
    if (result == GameResult::PassedLevel)
    {
        // Must come before the rating check, since both ways on from here pass _score to another
        // panel.
        SettleScore();
        LogLevelSucceed();
        // When the rating dialog takes over, no ad is shown and the success screen is not opened
        // here, because that dialog opens it with the same two scores on its way out.
        if (RateUsMgr::S()->CheckAndShowRateUs(_maxScore, _score))
            return;
        ShowInterstitialAd(true);
        Lumo::UIMgr::S()->OpenPanel<SucceedPanel>(Engine::Args(_maxScore, _score));
    }
    else if (result == GameResult::Revive)
    {
        // The fail dialogs receive the level's full tile count and the tiles still on the board;
        // test group 2 gets the new layout with the same arguments.
        const int total = LevelMgr::S()->LevelInfo().count;
        const int left = GameBoard_ ? GameBoard_->GetMahjongCount() : 0;
        const bool newLayout = ABTestMgr::S()->GetABTestGroup("TEST_Fail") == 2;
        if (newLayout)
            Lumo::UIMgr::S()->OpenPanel<NewGameFailedPanel>(Engine::Args(total, left));
        else
            Lumo::UIMgr::S()->OpenPanel<GameFailedPanel>(Engine::Args(total, left));
    }
}

// ---- game events

void GamePanel::OnPlayNext(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    // Loads the level first, because the best score, the guide buttons and the top bars all depend
    // on it.
    _level = LevelMgr::S()->UpdateGameLevel();
    _maxScore = LevelMgr::S()->GetMaxScore();
    InitGuideUI();
    InitTops();
    // Matches the 0 that InitTops has just put on the bars, so the next count-up starts from
    // there.
    _score = 0;
    CreateGame(false);
}

void GamePanel::OnReviveGame(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    // The revive is left to the board; level, score and top bars stay as they are.
    if (GameBoard_)
        GameBoard_->ReviveGame();
}

void GamePanel::OnGameFailed(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    LevelMgr* levels = LevelMgr::S();
    // Logged before the restart and before the board is rebuilt, because the event needs the
    // failed run's cache and the tiles left over. Failures in the guide are not reported.
    if (!levels->IsGuideLevel())
        LogLevelFailed();
    levels->UpdateRestart();
    ShowInterstitialAd(false);
    RemoveComboAnim();
    ForEachTop([](GameTop& top) { top.UpdateCombo(0); });
    if (GameBoard_)
        GameBoard_->ReCreateGame();
}

void GamePanel::OnDebugChangeLevel(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    // Reads the level number directly instead of calling UpdateGameLevel as OnPlayNext does.
    _level = LevelMgr::S()->Level();
    InitTops();
    RemoveComboAnim();
    UpdatePropCounts();
    InitGuideUI();
    CreateGame(false);
}

void GamePanel::OnDebugPassLevel(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    // The record advances before the result is handled, because LogLevelSucceed expects it to have
    // moved on.
    UpdateNextLevel();
    GameFinished(GameResult::PassedLevel);
}

void GamePanel::OnDebugFailedLevel(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    // Takes the revive path, so the fail dialog opens just as after a real dead end; the restart
    // in OnGameFailed is a separate event.
    GameFinished(GameResult::Revive);
}

// ---- level-end analytics; the win's parameters are read after the level record has advanced

void GamePanel::LogLevelSucceed()
{
    LevelMgr* levels = LevelMgr::S();
    const GameScripts::Model::LevelCache& cache = levels->LevelCache();
    // The level compared here is the one the record has advanced to, not the one just won.
    if ((levels->Level() == 4 || levels->Level() == 8) && cache.seed == 0)
        EventHelper::LogEvent("Guide_Special_Close");
    EventHelper::LogEvent("Game_Level_Suc", MakeEventArgs({{"seed", levels->GetSeedIndex()},
                                                           {"time", cache.time},
                                                           {"score", cache.score},
                                                           {"shuffle", cache.shuffle},
                                                           {"hint", cache.hint},
                                                           {"real", levels->LevelInfo().real}}));
}

void GamePanel::LogLevelFailed()
{
    LevelMgr* levels = LevelMgr::S();
    const GameScripts::Model::LevelCache& cache = levels->LevelCache();
    const int total = levels->LevelInfo().count;
    // Without a board the count is 0, which makes the run look complete in the figures below.
    const int left = GameBoard_ ? GameBoard_->GetMahjongCount() : 0;
    // For 72 tiles with 30 left, step is 42 / 2 = 21 pairs and per is 42 / 72, about 0.58. The
    // float casts keep that fraction from being cut to 0, and a level with no tiles reports 0
    // instead of dividing by zero.
    EventHelper::LogEvent("Game_Level_Fail",
                          MakeEventArgs({{"seed", levels->GetSeedIndex()},
                                         {"step", (total - left) / 2},
                                         {"per", total > 0 ? float(total - left) / float(total) : 0.0f},
                                         {"time", cache.time},
                                         {"Death_Count", cache.seed},
                                         {"score", cache.score},
                                         {"shuffle", cache.shuffle},
                                         {"hint", cache.hint},
                                         {"real", levels->LevelInfo().real}}));
}

} // namespace MainGame
