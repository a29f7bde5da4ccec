/*
 * Checks which scene and turn count a level gets, using small configuration files written into a
 * test package, and then checks the real scene lists against the English strings. ConfigMgr::Init
 * is an asynchronous task that reads the scene list chosen by the A/B group and then the turn
 * table. GetSceneInfo is more than a read: it can move the current scene on and save it with the
 * list of shown scenes and the replay position. The order of queries within a test therefore
 * matters.
 */
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Manager/ConfigMgr.h"
#include "GameScripts/PackageFixture.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{

// One entry of a scene list as JSON text. The band excludes lv and includes to, so Scene(1, 0, 50)
// covers levels 1 to 50.
std::string Scene(int index, int lv, int to)
{
    return "{\"id\":" + std::to_string(index) + ",\"index\":" + std::to_string(index) +
           ",\"lv\":" + std::to_string(lv) + ",\"to\":" + std::to_string(to) + ",\"sc\":\"scene_bg" +
           std::to_string(index) + "\",\"title\":\"\",\"content\":\"\",\"title_key\":\"\",\"content_key\":\"\"}";
}

// Two configured bands, listed out of order: (0, 50] index 1 and (50, 100] index 2.
const std::string kTwoScenes = "[" + Scene(2, 50, 100) + "," + Scene(1, 0, 50) + "]";
// Levels are keys in text form. The "x" entry is no level number, and Init has to succeed in spite
// of it.
const std::string kTurns = R"({"1":0,"7":3,"120":12,"x":4})";

} // namespace

class ConfigMgrTest : public PackageTest
{
protected:
    // Lists a and b hold one scene each, with indexes 7 and 8 that the main list does not use, so
    // the index of a result tells which list was read.
    void Ship(const std::string& scenes, const std::string& turns = kTurns)
    {
        ShipConfig({{"scene_config.json", scenes},
                    {"scene_config_a.json", "[" + Scene(7, 0, 30) + "]"},
                    {"scene_config_b.json", "[" + Scene(8, 0, 80) + "]"},
                    {"turn_config.json", turns}});
        StartResources();
    }

    // Hands back the finished task without judging it, so that a test can expect a fault. A
    // faulted task counts as completed too; only one still running after five frames fails here.
    Engine::Task<> StartConfig()
    {
        Engine::Task<> init = ConfigMgr::S()->Init();
        for (int i = 0; i < 5 && !init.IsCompleted(); ++i)
            Frame();
        EXPECT_TRUE(init.IsCompleted());
        return init;
    }

    void Init()
    {
        Engine::Task<> init = StartConfig();
        EXPECT_EQ(init.status(), Engine::TaskStatus::Succeeded);
    }

    static std::pair<int, int> Band(int level)
    {
        // This query has the same side effects as any other: it can change the current scene and
        // what is saved.
        SceneInfo scene = ConfigMgr::S()->GetSceneInfo(level);
        return {scene.lv, scene.to};
    }
};

TEST_F(ConfigMgrTest, ConfiguredBandsThenGeneratedBandsOnTheReplayCycle)
{
    Ship(kTwoScenes);
    Init();
    ConfigMgr* config = ConfigMgr::S();
    EXPECT_EQ(config->GetSceneInfo(1).index, 1);
    // Level 50 is the last of the band (0, 50], so the level after it needs another scene; after
    // 49 there is still one level left in the band.
    EXPECT_TRUE(config->CheckToNextScene(50));
    EXPECT_FALSE(config->CheckToNextScene(49));
    EXPECT_EQ(config->GetSceneInfo(51).index, 2);
    EXPECT_EQ(CPlayerPrefs::GetString(Constants::KEY_USER_USED_SCENE), "[1,2]");

    struct Step
    {
        int level, index, lv, to, replay;
    };
    // Past the last configured band, new ones of 50 levels follow on from 100. The replay position
    // picks their scenes and wraps after the second: 1, 2, then 1 again.
    for (const Step& step : {Step{101, 1, 100, 150, 1}, Step{151, 2, 150, 200, 2}, Step{201, 1, 200, 250, 1}})
    {
        SceneInfo scene = config->GetSceneInfo(step.level);
        EXPECT_EQ(scene.index, step.index) << step.level;
        EXPECT_EQ(std::make_pair(scene.lv, scene.to), std::make_pair(step.lv, step.to)) << step.level;
        EXPECT_EQ(CPlayerPrefs::GetInt(Constants::KEY_USER_REPLAY_SCENE), step.replay) << step.level;
    }
    // A level below the current band still gets the current scene.
    EXPECT_EQ(Band(3), std::make_pair(200, 250));
    auto saved = Lumo::JsonHelper::ToObject<SceneInfo>(CPlayerPrefs::GetString(Constants::KEY_USER_SCENE_INFO));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sc, "scene_bg1");
    EXPECT_EQ(saved->to, 250);
}

TEST_F(ConfigMgrTest, AGeneratedBandAlwaysHoldsItsLevel)
{
    // A player who jumps from level 10 past the bands, which end at 100.
    Ship(kTwoScenes);
    Init();
    EXPECT_EQ(Band(10), std::make_pair(0, 50));
    // Generated bands are counted up from 100 until one holds the level: 300 is excluded and 350
    // included, so 350 closes its band and 351 opens the next.
    EXPECT_EQ(Band(350), std::make_pair(300, 350));
    EXPECT_TRUE(ConfigMgr::S()->CheckToNextScene(350));
    EXPECT_EQ(Band(351), std::make_pair(350, 400));
    EXPECT_EQ(Band(449), std::make_pair(400, 450));
}

TEST_F(ConfigMgrTest, AConfiguredSceneNeverShownComesBeforeTheReplayCycle)
{
    Ship("[" + Scene(1, 0, 50) + "," + Scene(2, 50, 100) + "," + Scene(3, 100, 150) + "]");
    Init();
    EXPECT_EQ(ConfigMgr::S()->GetSceneInfo(1).index, 1);
    // Jumping straight past the bands skips scenes 2 and 3; the first generated band shows scene 2.
    EXPECT_EQ(ConfigMgr::S()->GetSceneInfo(160).index, 2);
    // Level 160 used the band (150, 200], so 201 and 251 each start a new one. Scene 3 is the last
    // one not yet shown; after it the cycle begins at scene 1 with replay position 1.
    EXPECT_EQ(ConfigMgr::S()->GetSceneInfo(201).index, 3);
    EXPECT_EQ(ConfigMgr::S()->GetSceneInfo(251).index, 1);
    EXPECT_EQ(CPlayerPrefs::GetInt(Constants::KEY_USER_REPLAY_SCENE), 1);
}

TEST_F(ConfigMgrTest, TheCurrentSceneAndTheShownListSurviveARestart)
{
    Ship(kTwoScenes);
    Init();
    ConfigMgr::S()->GetSceneInfo(60);
    Restart();
    // The restart drops the running managers, so the resource manager has to be set up again
    // before ConfigMgr can load its files.
    Lumo::ResMgr::S()->Init();
    Init();
    // Scene 1 was never shown; scene 2 was. The saved current scene answers first.
    EXPECT_EQ(ConfigMgr::S()->GetSceneInfo(70).index, 2);
    EXPECT_EQ(ConfigMgr::S()->GetSceneInfo(101).index, 1);
}

TEST_F(ConfigMgrTest, TheABTestPicksTheSceneList)
{
    Ship(kTwoScenes);
    for (const auto& [group, index] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 7}, std::pair{3, 8}})
    {
        Restart();
        Lumo::ResMgr::S()->Init();
        // The saved current scene would answer before the list does, so without this each round
        // would see the scene of the round before.
        CPlayerPrefs::DeleteKey(Constants::KEY_USER_SCENE_INFO);
        // Has to come before Init, which picks the list. Groups 0 and 1 share the main list, 2
        // takes list a and 3 takes list b.
        ABTestMgr::S()->SetAbTestGroup("test_background", group);
        Init();
        EXPECT_EQ(ConfigMgr::S()->GetSceneInfo(1).index, index) << "group " << group;
    }
}

TEST_F(ConfigMgrTest, TurnCountsComeFromTheTableAndAnUnlistedLevelIsZero)
{
    Ship(kTwoScenes);
    Init();
    EXPECT_EQ(ConfigMgr::S()->GetTurnCount(7), 3);
    EXPECT_EQ(ConfigMgr::S()->GetTurnCount(120), 12);
    // Level 1 is listed with 0 and level 8 is not listed at all; a caller gets the same answer for
    // both.
    EXPECT_EQ(ConfigMgr::S()->GetTurnCount(1), 0);
    EXPECT_EQ(ConfigMgr::S()->GetTurnCount(8), 0);
}

TEST_F(ConfigMgrTest, ANullTurnTableIsEmpty)
{
    Ship(kTwoScenes, "null");
    Init();
    EXPECT_EQ(ConfigMgr::S()->GetTurnCount(7), 0);
}

TEST_F(ConfigMgrTest, BadConfigurationFailsInit)
{
    // An object in place of the scene array, text that is not JSON, and an array in place of the
    // turn table. Unlike a null table, each of these faults the task.
    for (const auto& [scenes, turns] :
         {std::pair<std::string, std::string>{"{}", kTurns}, std::pair<std::string, std::string>{"not json", kTurns},
          std::pair<std::string, std::string>{kTwoScenes, "[1,2]"}})
    {
        Engine::World::Reset();
        Ship(scenes, turns);
        EXPECT_EQ(StartConfig().status(), Engine::TaskStatus::Faulted) << scenes << " " << turns;
    }
}

TEST_F(ConfigMgrTest, AMissingTurnTableFailsInitAfterTheScenesAreRead)
{
    ShipConfig({{"scene_config.json", kTwoScenes}});
    StartResources();
    EXPECT_EQ(StartConfig().status(), Engine::TaskStatus::Faulted);
    // The fault comes in the second step, so the scene list read in the first stays usable.
    EXPECT_EQ(ConfigMgr::S()->GetSceneInfo(60).index, 2);
}

TEST_F(ConfigMgrTest, QueriesBeforeInitGetTheSavedSceneOrTheFallbackPicture)
{
    Ship(kTwoScenes);
    SceneInfo fallback = ConfigMgr::S()->GetSceneInfo(5);
    EXPECT_EQ(fallback.sc, "scene_bg1");
    // The fallback is not saved. If it were, it would count as the current scene and answer later
    // queries in place of the configured one.
    EXPECT_FALSE(CPlayerPrefs::HasKey(Constants::KEY_USER_SCENE_INFO));
    EXPECT_EQ(ConfigMgr::S()->GetTurnCount(7), 0);
}

// Reads the files of the source tree directly, so it needs no fixture or running game.
TEST(SceneConfigContent, TwelveScenesMatchTheStringTablesInEveryList)
{
    std::map<std::string, std::string> english;
    for (const auto& entry :
         nlohmann::json::parse(std::ifstream(MAHJONG_SOURCE_DIR "/Assets/Resources/Localization/English/strings.json")))
        english[entry["key"]] = entry["data"];
    for (const char* name : {"scene_config", "scene_config_a", "scene_config_b"})
    {
        std::ifstream file(std::string(MAHJONG_SOURCE_DIR "/Assets/Bundles/config/") + name + ".json");
        std::stringstream text;
        text << file.rdbuf();
        auto scenes = Lumo::JsonHelper::ToObject<std::vector<SceneInfo>>(text.str());
        ASSERT_TRUE(scenes) << name;
        ASSERT_EQ(scenes->size(), 12u) << name;
        // Starts at 0 so that the first band has to begin with level 1; from then on each lv must
        // equal the to before it.
        int previousTo = 0;
        for (int i = 1; i <= 12; ++i)
        {
            const SceneInfo& scene = (*scenes)[static_cast<size_t>(i - 1)];
            EXPECT_EQ(scene.id, i);
            EXPECT_EQ(scene.index, i);
            EXPECT_EQ(scene.sc, "scene_bg" + std::to_string(i));
            EXPECT_EQ(scene.title_key, "Scene_Title_" + std::to_string(i));
            EXPECT_EQ(scene.title, english[scene.title_key]);
            EXPECT_EQ(scene.content, english[scene.content_key]);
            // The bands cover every level from 1 on without a gap.
            EXPECT_EQ(scene.lv, previousTo) << name << " " << i;
            EXPECT_GT(scene.to, scene.lv);
            previousTo = scene.to;
        }
    }
}
