#include "Engine/Audio/AudioComponents.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioClipData.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"
#include "support/TestDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace Lumo
{
namespace
{
using Unit = AudioMgr::AudioUnit;

// Clip lengths of the generated package sounds.
constexpr float kButton = 0.06f;
constexpr float kMatch = 0.45f;

class AudioMgrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Engine::World::Reset();
        Engine::Application::SetPersistentDataPath(m_Data.string());
        Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
        Engine::AudioDevice::Open(false);
        Engine::RegisterAudioComponents();
        mgr = AudioMgr::S();
        ASSERT_TRUE(mgr);
    }
    void TearDown() override { Engine::World::Reset(); }

    // Frames of 1/32 s: float time stays exact.
    void Advance(float seconds)
    {
        for (float t = 0; t < seconds - 1e-5f; t += 1.0f / 32)
        {
            Engine::Player::Step(1.0f / 32);
        }
    }
    int SourceCount() const { return static_cast<int>(mgr->gameObject()->GetComponents<Engine::AudioSource>().size()); }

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
    Advance(kButton + 0.2f + 1.0f / 32);
    EXPECT_EQ(reports, std::vector<int>{id});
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
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioMgr::MUSIC_STATE_RECORD_KEY, 1), 0);
    mgr->SetIsMusicEnable(true);
    EXPECT_TRUE(music->enabled());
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
    Advance(0.25f);
    EXPECT_TRUE(Unit::GetAudioUnitByID(id));
    Advance(0.03125f); // past 0.06 + 0.2
    EXPECT_FALSE(Unit::GetAudioUnitByID(id));
}

TEST_F(AudioMgrTest, SharedShotsOverlapAndEndAfterTheLastOne)
{
    const int first = mgr->PlaySoundShoot("mahjong_match", 0.5f);
    EXPECT_FLOAT_EQ(Unit::GetAudioUnitByID(first)->GetVolume(), 0.5f);
    Advance(0.125f);
    EXPECT_EQ(mgr->PlaySoundShoot("mahjong_match", 1), first);
    EXPECT_TRUE(Unit::GetAudioUnitByID(first)->audioSource()->isPlaying());
    Advance(kMatch + 0.2f - 0.0625f); // past the first shot's end, before the second's
    EXPECT_TRUE(Unit::GetAudioUnitByID(first));
    Advance(0.09375f);
    EXPECT_FALSE(Unit::GetAudioUnitByID(first));
    EXPECT_NE(mgr->PlaySoundShoot("mahjong_match", 1), first); // a new shared unit
}

TEST_F(AudioMgrTest, SingletonSoundRefusesOrReplaces)
{
    const int id = mgr->PlaySoundSingleton("mahjong_match", false);
    EXPECT_EQ(mgr->PlaySoundSingleton("mahjong_match", false), -1);
    const int replaced = mgr->PlaySoundSingleton("mahjong_match", true);
    EXPECT_GT(replaced, id);
    EXPECT_FALSE(Unit::GetAudioUnitByID(id));
    EXPECT_EQ(mgr->PlaySoundShoot("mahjong_match", 1), replaced);
}

TEST_F(AudioMgrTest, SoundFinishCallsItsListenerAndFreesTheUnit)
{
    std::vector<int> finished;
    const int id = mgr->PlaySound("button", false, Lumo::Run<int>([&](int unit) { finished.push_back(unit); }), 3);
    EXPECT_TRUE(mgr->SetVolume(id, 0.25f));
    EXPECT_TRUE(mgr->SetPitch(id, 1.5f));
    Advance(0.28125f);
    EXPECT_EQ(finished, std::vector<int>{id});
    EXPECT_FALSE(mgr->Stop(id));
    EXPECT_FALSE(mgr->SetVolume(id, 1));
    EXPECT_EQ(mgr->PlaySound("", false, nullptr, -1), -1);
}

TEST_F(AudioMgrTest, MissingClipGivesAnIdThatIsAlreadyInvalid)
{
    Engine::Debug::Capture capture;
    const int id = mgr->PlaySound("no_such_sound", false, nullptr, -1);
    EXPECT_GT(id, 0);
    EXPECT_FALSE(mgr->Stop(id));
    EXPECT_GE(capture.Count(Engine::LogType::Error), 1);
    EXPECT_EQ(mgr->PlaySoundShoot("no_such_sound", 1), id + 1); // nothing was kept for the name
}

TEST_F(AudioMgrTest, UnitRefusedByAFullPoolLosesItsSource)
{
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
    Advance(0.375f); // 0.65 - 0.25 = 0.4 s left
    EXPECT_EQ(finished, 0);
    Advance(0.0625f);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioMgrTest, FadeAndSharedSoundBookkeeping)
{
    mgr->PlayBg("bgm_home", true, nullptr, -1);
    mgr->GetBGUnit()->FadeVolume(1, 0, 0.5f).SetEase(Engine::Ease::Linear);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(mgr->GetBGUnit()->GetVolume(), 0.5f);
    Engine::Debug::Capture capture;
    mgr->OnSingleAudioFinish(999);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "WTF! Not Impossible."));
}

TEST_F(AudioMgrTest, ClipDataFindsPicksAndSortsByTheNumberInTheName)
{
    const auto a = Engine::AudioClip::LoadFromFile(MAHJONG_PACKAGE_DIR "/Resources/Sounds/tile_click_sd4.wav");
    const auto b = Engine::AudioClip::LoadFromFile(MAHJONG_PACKAGE_DIR "/Resources/Sounds/tile_click_sd2.wav");
    const auto c = Engine::AudioClip::LoadFromFile(MAHJONG_PACKAGE_DIR "/Resources/Sounds/maple_sound_2.wav");
    const auto d = Engine::AudioClip::LoadFromFile(MAHJONG_PACKAGE_DIR "/Resources/Sounds/maple_sound_1.wav");
    AudioClipData data;
    EXPECT_TRUE(data.isEmpty());
    EXPECT_FALSE(data.GetRandomClip());
    for (auto* clip : {c.get(), d.get(), a.get(), b.get(), d.get(), static_cast<Engine::AudioClip*>(nullptr)})
    {
        data.AddAudioClip(clip);
    }
    ASSERT_EQ(data.audioClipList().size(), 4u);
    EXPECT_EQ(data.Find("maple_sound_1"), d.get());
    EXPECT_FALSE(data.Find("none"));
    EXPECT_TRUE(data.GetRandomClip());
    data.SortAsFileName();
    EXPECT_EQ(data.GetAudioClip(0), d.get()); // _1 before _2; "sd4"/"sd2" have no number and stay put
    EXPECT_EQ(data.GetAudioClip(1), c.get());
    EXPECT_FALSE(data.GetAudioClip(9));
}

} // namespace
} // namespace Lumo
