/*
 * Drives the audio manager with real clips from a package bundle and checks ids, callbacks,
 * volumes and the number of audio sources, loaders and resources alive. A play call returns a unit
 * id, and the tests use that id to look the unit up, change it or stop it until it finishes and
 * the id goes dead. Playback time moves only when a test steps the player, so every finish can be
 * placed between two known frames. The expected end of a play is the clip length plus 0.2 s. The
 * resource counts are totals over the process, so each test has to start from a reset world.
 */
#include "Engine/Audio/AudioComponents.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioClipData.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetBundleRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "support/TestDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Lumo
{
namespace
{
using Unit = AudioMgr::AudioUnit;

// Clips come from the package's bundle "sounds" through the bundle table, as at run time. Clip lengths of the
// generated sounds:
constexpr float kButton = 0.06f;
// Like the value above, this must match the real clip in the bundle, since the timing tests add
// 0.2 s to it and step to just before and just after the sum.
constexpr float kMatch = 0.45f;

// Gives each test a fresh world with the resource manager initialised and the audio manager
// created, plus helpers to step time and to count what is alive.
class AudioMgrTest : public testing::Test
{
protected:
    // The order matters: the world is reset first so that nothing from an earlier test is counted,
    // the paths are set before anything loads, and the resource manager is initialised before the
    // audio manager is asked for clips.
    void SetUp() override
    {
        Engine::World::Reset();
        Engine::Application::SetPersistentDataPath(m_Data.string());
        Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
        Engine::AudioDevice::Open(false);
        Engine::RegisterAudioComponents();
        ResMgr::S()->Init();
        mgr = AudioMgr::S();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use mgr
        // without checking it again.
        ASSERT_TRUE(mgr);
    }
    void TearDown() override { Engine::World::Reset(); }

    // Frames of 1/32 s: float time stays exact.
    void Advance(float seconds)
    {
        // Rounds up to whole frames: 0.25 s gives 8 frames, while 0.26 s gives 9 frames, or
        // 0.28125 s. The small margin keeps a sum that lands a hair above a multiple of 1/32 from
        // costing an extra frame.
        for (float t = 0; t < seconds - 1e-5f; t += 1.0f / 32)
        {
            Engine::Player::Step(1.0f / 32);
        }
    }
    // Counts the audio source components on the manager's own object, playing or not, so idle
    // units waiting in the pool are included.
    int SourceCount() const { return static_cast<int>(mgr->gameObject()->GetComponents<Engine::AudioSource>().size()); }
    int PlayingCount() const
    {
        int playing = 0;
        for (const Engine::AudioSource* source : mgr->gameObject()->GetComponents<Engine::AudioSource>())
        {
            playing += source->isPlaying() ? 1 : 0;
        }
        return playing;
    }
    static Engine::Object* ClipOf(const Unit& unit) { return unit.audioSource()->clip().Get(); }
    static Engine::Object* Asset(const std::string& name)
    {
        // Null stands both for a name the resource manager does not hold and for a resource whose
        // asset is not loaded, so a false result means "not available" and does not tell the two
        // apart.
        const auto res = ResMgr::S()->GetRes(name, false);
        return res ? res->asset() : nullptr;
    }

    // Borrowed pointer, fetched again in each SetUp; the fixture never deletes it.
    AudioMgr* mgr = nullptr;

private:
    TestSupport::TestDir m_Data{"audiomgr"};
};

TEST_F(AudioMgrTest, ManagerLivesOnItsPathAndTheFirstUnitGetsIdOne)
{
    EXPECT_EQ(mgr->gameObject()->name(), "AudioMgr");
    EXPECT_EQ(mgr->transform()->parent()->gameObject()->name(), "[Tools]");
    EXPECT_TRUE(mgr->isSoundEnable());
    EXPECT_TRUE(mgr->isMusicEnable());
    EXPECT_EQ(mgr->PlayBg("bgm_home", true, nullptr, -1), 1);
}

TEST_F(AudioMgrTest, SameMusicTwiceKeepsPlayingUnderTheSameId)
{
    const int id = mgr->PlayBg("bgm_home", true, nullptr, -1);
    Advance(0.5f);
    int finished = 0;
    // Asking for the clip that is already playing returns the running id instead of starting a new
    // play, even though a different listener is passed.
    EXPECT_EQ(mgr->PlayBg("bgm_home", true, Lumo::Run<int>([&](int) { ++finished; }), -1), id);
    EXPECT_TRUE(mgr->GetBGUnit()->audioSource()->isPlaying());
    EXPECT_EQ(mgr->GetBGUnit()->audioName(), "bgm_home");
    const int other = mgr->PlayBg("bgm_game", true, nullptr, -1);
    EXPECT_GT(other, id);
    EXPECT_FALSE(mgr->Stop(id)); // the old id ended with the change of clip
}

TEST_F(AudioMgrTest, LoopingMusicReportsAfterEveryLengthPlusAFifth)
{
    std::vector<int> reports;
    const int id = mgr->PlayBg("button", true, Lumo::Run<int>([&](int unit) { reports.push_back(unit); }), 7);
    EXPECT_EQ(mgr->GetBGUnit()->customEventID(), -1); // the event id argument is not used
    // The period is 0.06 + 0.2 = 0.26 s. This call rounds up to 10 frames, 0.3125 s, which passes
    // the first report only.
    Advance(kButton + 0.2f + 1.0f / 32);
    EXPECT_EQ(reports, std::vector<int>{id});
    // Nine more frames make 0.59375 s in total: beyond two periods (0.52 s) but short of three
    // (0.78 s), so exactly two reports are due.
    Advance(kButton + 0.2f);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(mgr->GetBGUnit()->playCount(), 2);
}

TEST_F(AudioMgrTest, MusicSwitchSilencesWithoutRestarting)
{
    mgr->PlayBg("bgm_home", true, nullptr, -1);
    auto* music = mgr->GetBGUnit()->audioSource();
    mgr->SetIsMusicEnable(false);
    EXPECT_FALSE(music->enabled());
    EXPECT_FALSE(music->isPlaying());
    // The default passed here is 1, the opposite of the expected value, so the check fails if the
    // switch was never stored.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioMgr::MUSIC_STATE_RECORD_KEY, 1), 0);
    mgr->SetIsMusicEnable(true);
    EXPECT_TRUE(music->enabled());
    // Enabling the source again does not resume the clip; the music stays silent until something
    // plays it.
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioMgrTest, SoundSwitchedOffStillGivesAnIdAndFinishesOnTime)
{
    mgr->PlayBg("bgm_home", true, nullptr, -1);
    mgr->SetIsSoundEnable(false);
    EXPECT_TRUE(mgr->GetBGUnit()->audioSource()->enabled()); // music is not a sound
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioMgr::SOUND_STATE_RECORD_KEY, 1), 0);
    const int id = mgr->PlaySoundShoot("button", 1);
    ASSERT_GT(id, 0);
    const auto unit = Unit::GetAudioUnitByID(id);
    ASSERT_TRUE(unit);
    EXPECT_FALSE(unit->audioSource()->enabled());
    EXPECT_FALSE(unit->audioSource()->isPlaying());
    // Eight frames are 0.25 s, just under the 0.26 s the unit lives. A muted sound must keep its
    // id for the normal time, so that callers waiting for its end are not called early.
    Advance(0.25f);
    EXPECT_TRUE(Unit::GetAudioUnitByID(id));
    Advance(0.03125f); // past 0.06 + 0.2
    EXPECT_FALSE(Unit::GetAudioUnitByID(id));
}

TEST_F(AudioMgrTest, SharedShotsOverlapAndEndAfterTheLastOne)
{
    const int first = mgr->PlaySoundShoot("mahjong_match", 0.5f);
    EXPECT_FLOAT_EQ(Unit::GetAudioUnitByID(first)->GetVolume(), 0.5f);
    // The second shot starts 0.125 s after the first, so the ends fall at 0.65 s and 0.775 s.
    Advance(0.125f);
    EXPECT_EQ(mgr->PlaySoundShoot("mahjong_match", 1), first);
    EXPECT_TRUE(Unit::GetAudioUnitByID(first)->audioSource()->isPlaying());
    // Rounds up to 19 frames, which brings the clock to 0.71875 s, between the two ends. The
    // shared unit must survive the first one.
    Advance(kMatch + 0.2f - 0.0625f); // past the first shot's end, before the second's
    EXPECT_TRUE(Unit::GetAudioUnitByID(first));
    // Three more frames reach 0.8125 s, past the second end, and the shared unit is released.
    Advance(0.09375f);
    EXPECT_FALSE(Unit::GetAudioUnitByID(first));
    EXPECT_NE(mgr->PlaySoundShoot("mahjong_match", 1), first); // a new shared unit
}

TEST_F(AudioMgrTest, SingletonSoundRefusesOrReplaces)
{
    const int id = mgr->PlaySoundSingleton("mahjong_match", false);
    // Without replacement, a second request while the first still plays is refused with -1 and
    // leaves the running sound alone.
    EXPECT_EQ(mgr->PlaySoundSingleton("mahjong_match", false), -1);
    const int replaced = mgr->PlaySoundSingleton("mahjong_match", true);
    EXPECT_GT(replaced, id);
    EXPECT_FALSE(Unit::GetAudioUnitByID(id));
    // Singleton plays and shared shots are filed under the same clip name, so a shot joins the
    // unit that the singleton call created.
    EXPECT_EQ(mgr->PlaySoundShoot("mahjong_match", 1), replaced);
}

TEST_F(AudioMgrTest, SoundFinishCallsItsListenerAndFreesTheUnit)
{
    std::vector<int> finished;
    const int id = mgr->PlaySound("button", false, Lumo::Run<int>([&](int unit) { finished.push_back(unit); }), 3);
    EXPECT_TRUE(mgr->SetVolume(id, 0.25f));
    EXPECT_TRUE(mgr->SetPitch(id, 1.5f));
    // Nine frames, the first whole frame count past 0.26 s. The listener has run once by then with
    // the unit's own id, and later calls with that id return false.
    Advance(0.28125f);
    EXPECT_EQ(finished, std::vector<int>{id});
    EXPECT_FALSE(mgr->Stop(id));
    EXPECT_FALSE(mgr->SetVolume(id, 1));
    EXPECT_EQ(mgr->PlaySound("", false, nullptr, -1), -1);
}

TEST_F(AudioMgrTest, ClipIsLoadedFromItsBundleAndPlaysBeforeSetAudioReturns)
{
    Engine::Debug::Capture capture;
    // No frame is stepped between this call and the checks, so loading the bundle, loading the
    // clip and starting playback must all happen inside PlaySound.
    const int id = mgr->PlaySound("button", false, nullptr, -1);
    const auto unit = Unit::GetAudioUnitByID(id);
    ASSERT_TRUE(unit);
    EXPECT_TRUE(unit->audioSource()->isPlaying());
    EXPECT_EQ(ClipOf(*unit), Asset("button"));
    EXPECT_TRUE(Asset("sounds"));
    EXPECT_EQ(AssetBundleRes::s_ActiveCount, 1);
    EXPECT_EQ(ResLoader::activeResLoaderCount(), 1);
    ResLoader::DumpAllResLoaderState();
    EXPECT_TRUE(capture.Contains("#LoaderName:AudioUnit"));
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0);
}

TEST_F(AudioMgrTest, SwitchingClipsKeepsTheBundleLoaded)
{
    mgr->PlayBg("bgm_home", true, nullptr, -1);
    // These references do not keep the objects alive: they turn false once the object is
    // destroyed, which is how the test sees what the clip change released.
    const Engine::Ref<Engine::Object> bundle(Asset("sounds"));
    const Engine::Ref<Engine::Object> oldClip(Asset("bgm_home"));
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(oldClip);
    mgr->PlayBg("bgm_game", true, nullptr, -1);
    EXPECT_TRUE(bundle); // the new loader held it before the old one let go
    EXPECT_EQ(Asset("sounds"), bundle.Get());
    EXPECT_FALSE(oldClip); // released with the old loader
    EXPECT_EQ(ClipOf(*mgr->GetBGUnit()), Asset("bgm_game"));
    EXPECT_TRUE(mgr->GetBGUnit()->audioSource()->isPlaying());
    EXPECT_EQ(AssetBundleRes::s_ActiveCount, 1);
    EXPECT_EQ(ResLoader::activeResLoaderCount(), 1);
    Advance(1.0f / 32);                         // the resource manager's unload pass
    // Releasing a loader unloads the old clip at once, but its entry leaves the resource table
    // only in the pass that runs with the next frame.
    EXPECT_EQ(ResMgr::S()->totalResCount(), 2); // the bundle and the new clip
}

TEST_F(AudioMgrTest, RecycledUnitsReleaseTheirClips)
{
    const int music = mgr->PlayBg("bgm_home", true, nullptr, -1);
    mgr->PlaySound("button", false, nullptr, -1);
    // Each unit with a clip has its own loader, so the music and the sound make two, although both
    // clips come from one bundle.
    EXPECT_EQ(ResLoader::activeResLoaderCount(), 2);
    Advance(0.5f); // the sound has finished
    EXPECT_EQ(ResLoader::activeResLoaderCount(), 1);
    EXPECT_FALSE(Asset("button"));
    // The bundle and bgm_home remain: the finished sound gave up its clip, while the music still
    // needs the shared bundle.
    EXPECT_EQ(ResMgr::S()->totalResCount(), 2);
    EXPECT_TRUE(mgr->Stop(music)); // the music unit is kept, its clip is not
    EXPECT_EQ(ResLoader::activeResLoaderCount(), 0);
    EXPECT_EQ(AssetBundleRes::s_ActiveCount, 0);
    Advance(1.0f / 32);
    EXPECT_EQ(ResMgr::S()->totalResCount(), 0);
}

TEST_F(AudioMgrTest, ClipThatDoesNotLoadGivesAnIdThatIsAlreadyInvalid)
{
    struct Case
    {
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"no_such_sound", "Not Find ResCreate For Res:no_such_sound"}, // unknown to the resource layer
        {"bundle_probe", "Asset Is Invalid AudioClip:bundle_probe"},   // a bundled asset that is no clip
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Created inside the loop so that each case sees only its own log lines.
        Engine::Debug::Capture capture;
        const int id = mgr->PlaySound(c.name, false, nullptr, -1);
        EXPECT_GT(id, 0);
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, c.error));
        EXPECT_FALSE(mgr->Stop(id));
        EXPECT_EQ(PlayingCount(), 0);
        EXPECT_EQ(ResLoader::activeResLoaderCount(), 0);
        // The failed play used up one id and left no shared unit behind, so the next attempt gets
        // the following number rather than the old one.
        EXPECT_EQ(mgr->PlaySoundShoot(c.name, 1), id + 1); // nothing was kept for the name
    }
}

TEST_F(AudioMgrTest, UnitRefusedByAFullPoolLosesItsSource)
{
    // Six different clips started without a frame in between, so no unit can be recycled for the
    // next and six sources exist at once.
    const char* names[] = {"button",         "tile_click_2",   "tile_click_sd2",
                           "tile_click_sd3", "tile_click_sd4", "mahjong_deselect_sd"};
    for (const char* name : names)
    {
        mgr->PlaySound(name, false, nullptr, -1);
    }
    EXPECT_EQ(SourceCount(), 6);
    Advance(0.5f); // all have finished; the pool takes five
    EXPECT_EQ(SourceCount(), 5);
}

TEST_F(AudioMgrTest, PauseKeepsTheRemainingTimeUntilResume)
{
    int finished = 0;
    const int id = mgr->PlaySound("mahjong_match", false, Lumo::Run<int>([&](int) { ++finished; }), -1);
    Advance(0.25f);
    EXPECT_TRUE(mgr->Pause(id));
    Advance(2);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(mgr->Resume(id));
    // Twelve frames bring the played time to 0.625 s, just under 0.65 s. The two seconds spent
    // paused must not count.
    Advance(0.375f); // 0.65 - 0.25 = 0.4 s left
    EXPECT_EQ(finished, 0);
    // Two more frames make 0.6875 s, and the listener runs once.
    Advance(0.0625f);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioMgrTest, FadeAndSharedSoundBookkeeping)
{
    mgr->PlayBg("bgm_home", true, nullptr, -1);
    // Linear easing makes the halfway value exact: after 0.25 s of a 0.5 s fade from 1 to 0 the
    // volume is 0.5.
    mgr->GetBGUnit()->FadeVolume(1, 0, 0.5f).SetEase(Engine::Ease::Linear);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(mgr->GetBGUnit()->GetVolume(), 0.5f);
    Engine::Debug::Capture capture;
    // No unit has been registered for this id, so the call is logged as an error and is otherwise
    // survived.
    mgr->OnSingleAudioFinish(999);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "WTF! Not Impossible."));
}

TEST_F(AudioMgrTest, ClipDataFindsPicksAndSortsByTheNumberInTheName)
{
    // The loader is kept for the whole test because the raw clip pointers below come from it.
    const auto loader = ResLoader::Allocate("ClipData");
    const auto load = [&](const char* name) { return dynamic_cast<Engine::AudioClip*>(loader->LoadSync(name)); };
    auto* a = load("tile_click_sd4");
    auto* b = load("tile_click_sd2");
    auto* c = load("maple_sound_2");
    auto* d = load("maple_sound_1");
    ASSERT_TRUE(a && b && c && d);
    AudioClipData data;
    EXPECT_TRUE(data.isEmpty());
    EXPECT_FALSE(data.GetRandomClip());
    // Six entries go in but four stay: the second maple_sound_1 and the null are ignored.
    for (auto* clip : {c, d, a, b, d, static_cast<Engine::AudioClip*>(nullptr)})
    {
        data.AddAudioClip(clip);
    }
    ASSERT_EQ(data.audioClipList().size(), 4u);
    EXPECT_EQ(data.Find("maple_sound_1"), d);
    EXPECT_FALSE(data.Find("none"));
    EXPECT_TRUE(data.GetRandomClip());
    data.SortAsFileName();
    EXPECT_EQ(data.GetAudioClip(0), d); // _1 before _2; "sd4"/"sd2" have no number and stay put
    EXPECT_EQ(data.GetAudioClip(1), c);
    // An index beyond the four clips gives null.
    EXPECT_FALSE(data.GetAudioClip(9));
}

} // namespace
} // namespace Lumo
