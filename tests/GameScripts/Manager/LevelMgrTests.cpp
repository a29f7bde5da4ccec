/*
 * Drives the LevelMgr singleton over the built package and checks which level it loads, how it
 * deals and scores it, and what it saves. Most tests put the level and guide numbers into
 * SaveData, sometimes plant a level copy in CPlayerPrefs, and then call Init, which reads both, so
 * that order matters. GetLevelInfo turns the loaded level into a dealt board, while UpdateRestart,
 * UpdateScore and their like change the attempt record that LevelCache returns and the prefs hold
 * as JSON. Passing a level takes two calls: UpdateAndLoadNextLevel moves the saved number, and
 * UpdateGameLevel makes the manager follow it. Where bad data must be reported, a log capture
 * counts the manager's own lines.
 */
#include "Engine/Core/Debug.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/LevelFaces.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

using MainGame::Manager::LevelMgr;
using namespace GameScripts::Model;

namespace
{

// The level manager over the built package: its generated level files, found through the bundle table.
class LevelMgrTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        StartStore();
        Lumo::ResMgr::S()->Init();
    }

    // Both numbers are stored before Init because Init picks the level from them. The default
    // guideLevel of 0 gives the plain level, even for level 1, where a fresh store would give a
    // tutorial board.
    static LevelMgr* Start(int level, int guideLevel = 0)
    {
        SaveData::SetGameLevel(level);
        SaveData::SetGuideLevel(guideLevel);
        LevelMgr* mgr = LevelMgr::S();
        mgr->Init();
        return mgr;
    }

    // A level of `slots` slots on one layer (a row per 8 slots) with one seed of `groups` groups, as a decoded copy.
    static LevelInfo Custom(int level, int slots, int groups, int seeds = 1)
    {
        LevelInfo info;
        info.level = level;
        info.real = level;
        // Coordinates count half tiles, so a step of 2 is one whole tile and no two slots overlap:
        // slot 9 lands at (2, 2).
        for (int i = 0; i < slots; ++i)
            info.layers[0].emplace_back(2 * (i / 8), 2 * (i % 8), 0);
        for (int s = 0; s < seeds; ++s)
        {
            LevelSeed seed;
            // Each entry gets its own number (100, 101, 102), so a test can tell from GetSeed
            // which entry was used.
            seed.seed = 100 + s;
            for (int g = 0; g < groups; ++g)
                seed.groups[g + 1] = 0;
            // The ids cycle through the group keys 1 to `groups`: 8 slots with 2 groups give 1, 2,
            // 1, 2 and so on, four slots for each. Every slot needs an id and every id must be a
            // key of `groups`, or the manager rejects the copy.
            for (int i = 0; i < slots; ++i)
                seed.ids.push_back(i % groups + 1);
            info.seeds.push_back(seed);
        }
        info.count = slots;
        return info;
    }

    // Stores the level where Init looks for its decoded copy. Call it before Start, with the same
    // level number in both, so that this board is used in place of the packaged one.
    static void SaveCopy(const LevelInfo& info)
    {
        CPlayerPrefs::SetString(Constants::KEY_USER_LAST_LEVEL, Lumo::JsonHelper::ToJson(info));
    }

    // Counts only lines that carry the manager's tag, so messages from other parts that log during
    // the same capture do not disturb the expected number.
    static int LevelMgrLines(const Engine::Debug::Capture& log)
    {
        const std::vector<Engine::LogLine> lines = log.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [](const Engine::LogLine& l)
                                              { return l.message.find("[LevelMgr]") != std::string::npos; }));
    }
};

// Skips Start on purpose: Start would store a guide level of 0, while this test needs the numbers
// that an empty store gives.
TEST_F(LevelMgrTest, FirstLaunchPlaysTheTwoTutorialBoardsThenLevelOne)
{
    LevelMgr* mgr = LevelMgr::S();
    mgr->Init();
    EXPECT_EQ(mgr->Level(), 1);
    EXPECT_TRUE(mgr->IsGuideLevel());
    EXPECT_EQ(mgr->LevelInfo().guideLevel, 1);
    // The whole text is compared, so a renamed, reordered or added field in the saved attempt
    // record shows up here. A guideLayer of -1 means that no special layer was dealt.
    EXPECT_EQ(Lumo::JsonHelper::ToJson(mgr->LevelCache()),
              R"({"level":1,"seed":0,"score":0,"time":0.0,"guideLayer":-1,"guide":false,"shuffle":0,"hint":0})");
    EXPECT_EQ(CPlayerPrefs::GetString(Constants::KEY_USER_LEVEL_CACHE), Lumo::JsonHelper::ToJson(mgr->LevelCache()));
    const LevelLayers board1 = mgr->GetLevelInfo(0);
    EXPECT_EQ(board1.begin()->second.front().x, 4) << "the first guided tile (4, 4) comes as stored";
    EXPECT_EQ(board1.begin()->second.front().group, 1);

    // The first win moves only the guide number, from 1 to 2. The game level stays at 1 because
    // the second tutorial board is also played as level 1.
    mgr->UpdateAndLoadNextLevel();
    EXPECT_EQ(SaveData::GuideLevel(), 2);
    EXPECT_EQ(SaveData::GameLevel(), 1);
    EXPECT_EQ(mgr->LevelInfo().guideLevel, 2);
    EXPECT_EQ(mgr->UpdateGameLevel(), 1);
    EXPECT_TRUE(mgr->IsGuideLevel());

    // The second win sets the guide number back to 0 and again leaves the game level at 1, so the
    // plain level 1 comes next. Only the win after that raises the level to 2.
    mgr->UpdateAndLoadNextLevel();
    EXPECT_EQ(SaveData::GuideLevel(), 0);
    EXPECT_EQ(SaveData::GameLevel(), 1);
    mgr->UpdateGameLevel();
    EXPECT_FALSE(mgr->IsGuideLevel());
    EXPECT_EQ(mgr->LevelInfo().real, 1);
    EXPECT_EQ(mgr->LevelInfo().guideLevel, 0);

    mgr->UpdateAndLoadNextLevel();
    EXPECT_EQ(SaveData::GameLevel(), 2);
    EXPECT_EQ(mgr->Level(), 1) << "the passed level stays until UpdateGameLevel";
    EXPECT_EQ(mgr->LevelCache().level, 1);
    EXPECT_EQ(mgr->UpdateGameLevel(), 2);
    EXPECT_EQ(mgr->LevelCache().level, 2);
}

TEST_F(LevelMgrTest, PackagedLevelsDealEveryGroupAFaceOfTheirLevel)
{
    for (int level : {1, 4, 5, 9, 16, 100, 577, 1200})
    {
        LevelMgr* mgr = Start(level);
        const LevelInfo& info = mgr->LevelInfo();
        ASSERT_GT(info.count, 0) << level;
        EXPECT_EQ(info.level, level);
        EXPECT_EQ(info.real, level);
        mgr->CleanGuideLayer(); // no special layer here: the count below is the level's own
        // At least one slot must stay face up, so the request is held to count - 1. A larger one
        // would be cut down by the manager and the face-down count below would not match.
        const int back = std::min(3, info.count - 1);
        const LevelLayers dealt = mgr->GetLevelInfo(back);
        const std::vector<int> allowed = GameScripts::Core::Utilities::LevelFaces::FacesAt(level);
        std::map<int, int> uses;
        int faceDown = 0;
        for (const auto& [key, list] : dealt)
        {
            for (const LevelLayer& slot : list)
            {
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), slot.group), allowed.end()) << level;
                ++uses[slot.group];
                faceDown += slot.back ? 1 : 0;
            }
        }
        EXPECT_EQ(faceDown, back) << level;
        // As many distinct faces as groups means that no two groups were given the same face.
        EXPECT_EQ(static_cast<int>(uses.size()), mgr->GetSeedGroups()) << level;
        // Tiles leave the board in pairs, so a face with an odd count would leave one tile that
        // can never be matched.
        for (const auto& [face, count] : uses)
            EXPECT_EQ(count % 2, 0) << "level " << level << " face " << face;
        SaveData::SetGuideLevel(0);
    }
}

// 1200 is the last level with a file of its own. Past it, a replay counter in SaveData names the
// file to use: level 1201 takes file 100 and leaves the counter at 101 for the next new level,
// while the level number itself goes on counting.
TEST_F(LevelMgrTest, LevelsPastTheLastFileReplayFromLevelOneHundred)
{
    LevelMgr* mgr = Start(1201);
    EXPECT_EQ(mgr->LevelInfo().real, 100);
    EXPECT_EQ(mgr->LevelInfo().level, 1201);
    EXPECT_EQ(SaveData::GameRePlayLevel(), 101);
    EXPECT_EQ(mgr->GetAllNotPlayedLevels(), std::vector<int>{1201});

    mgr->Init(); // a later launch: the decoded copy matches, nothing advances
    EXPECT_EQ(SaveData::GameRePlayLevel(), 101);
    EXPECT_EQ(mgr->GetAllNotPlayedLevels(), std::vector<int>{1201});

    // Level 1202 takes the 101 that the counter held, which shows that the Init above did not use
    // up a file.
    mgr->UpdateAndLoadNextLevel();
    EXPECT_EQ(mgr->UpdateGameLevel(), 1202);
    EXPECT_EQ(mgr->LevelInfo().real, 101);

    // A counter outside 100 to 1200 starts the cycle again. Both 1201, just past the end, and 57,
    // below the start, give file 100, and the counter then stands at 101.
    SaveData::SetGameRePlayLevel(1201);
    EXPECT_EQ(mgr->GetRealLevel(5000), 100);
    EXPECT_EQ(SaveData::GameRePlayLevel(), 101);
    SaveData::SetGameRePlayLevel(57);
    EXPECT_EQ(mgr->GetRealLevel(5001), 100);
    // The list goes before the counter: 700 has a file, so it is returned and taken off the list,
    // while 1300 stays behind.
    CPlayerPrefs::SetString(Constants::KEY_USER_NOT_PLAYED_LEVELS, "[700,1300]");
    EXPECT_EQ(mgr->GetRealLevel(5002), 700) << "a stored number is served first";
    EXPECT_EQ(mgr->GetAllNotPlayedLevels(), std::vector<int>{1300});
}

TEST_F(LevelMgrTest, NotPlayedListKeepsOneReplayCycle)
{
    LevelMgr* mgr = Start(2);
    std::vector<int> many;
    // Fills the list exactly to its cap, starting at 1201, so that one more number has to push one
    // out.
    for (int n = 0; n < LevelMgr::NotPlayedCap; ++n)
        many.push_back(1201 + n);
    CPlayerPrefs::SetString(Constants::KEY_USER_NOT_PLAYED_LEVELS, Lumo::JsonHelper::ToJson(many));
    mgr->AddNotPlayedLevel(9999);
    const std::vector<int> kept = mgr->GetAllNotPlayedLevels();
    ASSERT_EQ(static_cast<int>(kept.size()), LevelMgr::NotPlayedCap);
    EXPECT_EQ(kept.front(), 1202) << "the oldest number goes";
    EXPECT_EQ(kept.back(), 9999);
    // Adding a number that is already there must not grow the list past the cap either.
    mgr->AddNotPlayedLevel(9999);
    EXPECT_EQ(static_cast<int>(mgr->GetAllNotPlayedLevels().size()), LevelMgr::NotPlayedCap);
}

// GetSeedIndex returns the plain retry count, which keeps growing, while GetSeed takes it modulo
// the number of entries. With three entries, retry 3 has index 3 but uses entry 0, so seed 100
// comes round again.
TEST_F(LevelMgrTest, RetryCountWrapsAroundTheSeedEntries)
{
    SaveData::SetGameLevel(30);
    SaveCopy(Custom(30, 8, 2, 3));
    LevelMgr* mgr = Start(30);
    std::vector<int> seeds;
    for (int retry = 0; retry < 4; ++retry)
    {
        seeds.push_back(mgr->GetSeed());
        EXPECT_EQ(mgr->GetSeedIndex(), retry);
        mgr->UpdateRestart();
    }
    EXPECT_EQ(seeds, (std::vector<int>{100, 101, 102, 100}));
    // The loop restarted four times and left the count at 4, so one step back gives 3.
    mgr->DebugUpdateToLastSeedIndex();
    EXPECT_EQ(mgr->LevelCache().seed, 3);
}

TEST_F(LevelMgrTest, FaceListAndMaxScoreFollowTheLevel)
{
    // Twenty slots over ten groups put two tiles in each group, so all ten faces appear on the
    // board and the set shows the full choice for level 5.
    SaveCopy(Custom(5, 20, 10));
    LevelMgr* mgr = Start(5);
    std::set<int> faces;
    for (const auto& [key, list] : mgr->GetLevelInfo(0))
    {
        for (const LevelLayer& slot : list)
            faces.insert(slot.group);
    }
    EXPECT_EQ(faces, (std::set<int>{1, 10, 19, 32, 34, 2, 20, 8, 3, 26}));

    // The score is summed over pairs, the first worth 100 and each later one 50 more. Three slots
    // make one pair and a leftover (100), one slot makes none (0), and six make three (450).
    SaveCopy(Custom(31, 3, 1));
    EXPECT_EQ(Start(31)->GetMaxScore(), 100);
    SaveCopy(Custom(32, 1, 1));
    EXPECT_EQ(Start(32)->GetMaxScore(), 0);
    SaveCopy(Custom(33, 6, 1));
    EXPECT_EQ(Start(33)->GetMaxScore(), 100 + 150 + 200);
}

TEST_F(LevelMgrTest, LevelsFourAndEightGetTheSpecialLayerOnTheirFirstAttemptOnly)
{
    LevelMgr* mgr = Start(4);
    // Layer keys run from 0 without a gap, so the layer count is also the first free key, and the
    // special layer is expected there, above the others.
    const int layers = static_cast<int>(mgr->LevelInfo().layers.size());
    LevelLayers dealt = mgr->GetLevelInfo(0);
    ASSERT_EQ(static_cast<int>(dealt.size()), layers + 1);
    const auto& extra = dealt.find(layers)->second;
    ASSERT_EQ(extra.size(), 4u);
    EXPECT_EQ(extra[0], LevelLayer(6, 1, 360));
    EXPECT_EQ(extra[3], LevelLayer(6, 9, 363));
    EXPECT_EQ(mgr->LevelCache().guideLayer, layers);
    EXPECT_EQ(static_cast<int>(mgr->LevelInfo().layers.size()), layers) << "the level itself keeps its layers";
    // A restart raises the retry count, so the next deal is no longer a first attempt and has only
    // the level's own layers.
    mgr->UpdateRestart();
    EXPECT_EQ(static_cast<int>(mgr->GetLevelInfo(0).size()), layers);

    mgr = Start(8);
    dealt = mgr->GetLevelInfo(0);
    EXPECT_EQ(dealt.find(static_cast<int>(dealt.size()) - 1)->second[1], LevelLayer(2, 3, 351));
    // Here the attempt is still the first one, so it is the cleaning and not a restart that
    // removes the special layer from the next deal.
    mgr->CleanGuideLayer();
    EXPECT_EQ(mgr->LevelCache().guideLayer, -1);
    EXPECT_EQ(mgr->GetLevelInfo(0).size(), mgr->LevelInfo().layers.size());
}

TEST_F(LevelMgrTest, VariantFilesFallBackToThePlainFile)
{
    // The group is set before Start because the level file is chosen while Init runs. A variant
    // without a file counts as normal, so the fall back to the plain file must not log.
    ABTestMgr::S()->SetAbTestGroup("TEST_1_52_Level_V3", 2);
    Engine::Debug::Capture log;
    LevelMgr* mgr = Start(4);
    EXPECT_GT(mgr->LevelInfo().count, 0) << "level4 read after the missing variant";
    EXPECT_EQ(mgr->LevelInfo().real, 4);
    EXPECT_EQ(LevelMgrLines(log), 0);
}

TEST_F(LevelMgrTest, TamperedSavedRecordsFallBackWithOneLine)
{
    Start(12);
    // A copy, not a reference: each Init below loads the level anew, and the result is compared
    // with this first state.
    const LevelInfo packaged = LevelMgr::S()->LevelInfo();
    const std::vector<std::pair<const char*, std::function<void(LevelInfo&)>>> cases = {
        {"ids shorter than the slots", [](LevelInfo& i) { i.seeds[0].ids.pop_back(); }},
        {"an id that is no group", [](LevelInfo& i) { i.seeds[0].ids[0] = 999; }},
        {"no seed entry", [](LevelInfo& i) { i.seeds.clear(); }},
        {"a gap in the layer keys", [](LevelInfo& i) { i.layers[7] = {LevelLayer(0, 0, 0)}; }},
        {"an empty layer", [](LevelInfo& i) { i.layers.begin()->second.clear(); }},
        {"a slot off the grid", [](LevelInfo& i) { i.layers.begin()->second[0].x = 99; }},
        {"too many groups",
         [](LevelInfo& i)
         {
             for (int g = 0; g < 40; ++g)
                 i.seeds[0].groups[500 + g] = 0;
         }},
    };
    // Each case spoils a fresh copy in one way and stores it as well-formed JSON, so it is the
    // check of the content that must refuse it. Init then reads the packaged level again and logs
    // exactly once.
    for (const auto& [name, spoil] : cases)
    {
        LevelInfo bad = packaged;
        spoil(bad);
        SaveCopy(bad);
        Engine::Debug::Capture log;
        LevelMgr::S()->Init();
        EXPECT_EQ(LevelMgrLines(log), 1) << name;
        EXPECT_EQ(LevelMgr::S()->LevelInfo(), packaged) << name;
    }
    CPlayerPrefs::SetString(Constants::KEY_USER_LAST_LEVEL, "{not json");
    LevelMgr::S()->Init();
    EXPECT_EQ(LevelMgr::S()->LevelInfo(), packaged);

    // A negative seed, a negative time and a JSON array are all refused as attempt records. The
    // saved level moves to 13 first, so that UpdateGameLevel has a change to act on, and the
    // attempt then starts from seed 0.
    for (const char* cache : {R"({"level":12,"seed":-3})", R"({"level":12,"time":-1.0})", "[1]"})
    {
        CPlayerPrefs::SetString(Constants::KEY_USER_LEVEL_CACHE, cache);
        SaveData::SetGameLevel(13);
        Engine::Debug::Capture log;
        EXPECT_EQ(LevelMgr::S()->UpdateGameLevel(), 13);
        EXPECT_EQ(LevelMgrLines(log), 1) << cache;
        EXPECT_EQ(LevelMgr::S()->LevelCache().seed, 0) << cache;
        // Goes back to 12 so that the next pass changes the level again.
        SaveData::SetGameLevel(12);
        LevelMgr::S()->UpdateGameLevel();
    }

    // The first board has an empty layer 1 and no layer 0, the second a card with an id of 999,
    // and the third is valid JSON but no object. Each gives an empty result and one log line.
    for (const char* board : {R"({"level":12,"finished":false,"items":{"1":[]}})",
                              R"({"level":12,"finished":false,"items":{"0":[{"id":999}]}})", "7"})
    {
        CPlayerPrefs::SetString(Constants::KEY_BOARD_PLAYED_CACHE, board);
        Engine::Debug::Capture log;
        EXPECT_FALSE(LevelMgr::S()->GetLeveCache()) << board;
        EXPECT_EQ(LevelMgrLines(log), 1) << board;
    }
    BoardCache saved;
    saved.level = 12;
    saved.items[0] = {CardCache{3, 0, 0, 0, false, true}};
    LevelMgr::S()->UpdateLevelCache(&saved);
    EXPECT_EQ(LevelMgr::S()->GetLeveCache(), saved);
    // Null stands for no board to resume and removes the key, rather than storing an empty record.
    LevelMgr::S()->UpdateLevelCache(nullptr);
    EXPECT_FALSE(CPlayerPrefs::HasKey(Constants::KEY_BOARD_PLAYED_CACHE));
}

// Asking for 50 face-down tiles on a board of 4 gives 3, one less than the slots, and one log line
// that reports the cut.
TEST_F(LevelMgrTest, FaceDownCountIsHeldBelowTheSlots)
{
    SaveCopy(Custom(40, 4, 2));
    LevelMgr* mgr = Start(40);
    Engine::Debug::Capture log;
    int faceDown = 0;
    const LevelLayers dealt = mgr->GetLevelInfo(50);
    for (const LevelLayer& slot : dealt.begin()->second)
        faceDown += slot.back ? 1 : 0;
    EXPECT_EQ(faceDown, 3);
    EXPECT_EQ(LevelMgrLines(log), 1);
}

TEST_F(LevelMgrTest, AttemptBookkeepingIsSavedOnEveryChange)
{
    LevelMgr* mgr = Start(7);
    mgr->UpdateScore(450);
    mgr->UseHint();
    mgr->UseShuffle();
    // Lets a frame pass, so that there is some time for UpdatePlayedTime to add.
    Frame();
    mgr->UpdatePlayedTime();
    // Reads the stored text and not the manager, which proves that each change was written at
    // once, without a separate save call.
    auto saved = Lumo::JsonHelper::ToObject<LevelCache>(CPlayerPrefs::GetString(Constants::KEY_USER_LEVEL_CACHE));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->score, 450);
    EXPECT_EQ(saved->hint, 1);
    EXPECT_EQ(saved->shuffle, 1);
    EXPECT_GT(saved->time, 0.0f);
    Restart();
    // The bundle table must be loaded again before Init, because the manager finds its level files
    // through it.
    Lumo::ResMgr::S()->Init();
    LevelMgr::S()->Init();
    EXPECT_EQ(LevelMgr::S()->LevelCache(), *saved) << "a restart keeps the attempt";
    LevelMgr::S()->CreateGame();
    EXPECT_EQ(LevelMgr::S()->LevelCache().score, 0);
    EXPECT_EQ(LevelMgr::S()->LevelCache().hint, 0);
}

TEST_F(LevelMgrTest, DebugJumpsKeepTheLevelAtOneOrMore)
{
    LevelMgr* mgr = Start(1);
    // The debug jumps finish over several frames, so frames are run before the result is checked.
    // Going back from level 1 stays at 1, and so does a jump to -5.
    Engine::Task<> task = mgr->DebugUpdateToLastLevel();
    Frame();
    Frame();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(mgr->Level(), 1);
    task = mgr->DebugUpdateToLevel(-5);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(SaveData::GameLevel(), 1);
    task = mgr->DebugUpdateToNextLevel();
    Frame();
    Frame();
    EXPECT_EQ(SaveData::GameLevel(), 2);
    EXPECT_EQ(mgr->LevelInfo().real, 2);
}

// Needs no fixture, because PassedLevelEvents works from its arguments alone. Pass_Level_20 needs
// the flag, and Pass_ThreeDay_Level_20 a day below 3, so day 2 still counts and day 3 does not.
// User_pass_level_600 comes without the flag and even on day 40.
TEST(LevelMgrMilestones, EventsFollowTheLevelAndTheInstallDay)
{
    using Events = std::vector<std::string>;
    EXPECT_EQ(LevelMgr::PassedLevelEvents(20, true, 0), (Events{"Pass_Level_20", "Pass_ThreeDay_Level_20"}));
    EXPECT_EQ(LevelMgr::PassedLevelEvents(20, false, 2), (Events{"Pass_ThreeDay_Level_20"}));
    EXPECT_EQ(LevelMgr::PassedLevelEvents(20, false, 3), Events{});
    EXPECT_EQ(LevelMgr::PassedLevelEvents(30, true, 0), (Events{"Pass_Level_30", "User_pass_level_30"}));
    EXPECT_EQ(LevelMgr::PassedLevelEvents(600, false, 40), (Events{"User_pass_level_600"}));
    EXPECT_EQ(LevelMgr::PassedLevelEvents(6, true, 0), Events{});
}

} // namespace
