/*
 * Plays the home and game music and one-shot sounds through AudioHelper, then reads the outcome
 * from the audio manager's background unit or from the unit of the returned sound id. Time moves
 * only in frames that the tests run, so each fade can be caught just before and just after its
 * end. A change of music fades the old piece out first, and the background unit keeps the old name
 * until then.
 */
#include "Engine/Reflection/EngineComponents.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

using Lumo::AudioMgr;

class AudioHelperTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        Engine::RegisterEngineComponents();
        StartStore();
        Lumo::ResMgr::S()->Init();
    }

    static void Seconds(float seconds)
    {
        // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, so 0.55 s gives 33
        // frames and not 32 when the product falls just below.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            Frame();
    }

    // Gives an empty name while there is no music. Volume() has no such check and needs music to
    // be playing.
    static std::string Music() { return AudioMgr::S()->GetBGUnit() ? AudioMgr::S()->GetBGUnit()->audioName() : ""; }
    static float Volume() { return AudioMgr::S()->GetBGUnit()->GetVolume(); }
};

TEST_F(AudioHelperTest, TheFirstMusicStartsAtOnceAndFadesInOverFiveSeconds)
{
    AudioHelper::S()->PlayHomeBGM();
    EXPECT_EQ(Music(), "bgm_home");
    Seconds(2.5f);
    // Half way through the audio manager's fade (eased).
    EXPECT_GT(Volume(), 0.3f);
    EXPECT_LT(Volume(), 0.9f);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_F(AudioHelperTest, TheGameMusicWaitsForTheHomeMusicToFadeOutThenFadesInToSixTenths)
{
    AudioHelper::S()->PlayHomeBGM();
    Seconds(5.5f);
    AudioHelper::S()->PlayGameBGM();
    Seconds(0.5f);
    EXPECT_EQ(Music(), "bgm_home");
    EXPECT_GT(Volume(), 0.1f);
    EXPECT_LT(Volume(), 0.7f);
    // 0.5 + 0.55 = 1.05 s, just past the one-second fade-out from full volume.
    Seconds(0.55f);
    EXPECT_EQ(Music(), "bgm_game");
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(Volume(), 0.6f);
    // Back home from 0.6: a fade-out of 0.6 s.
    AudioHelper::S()->PlayHomeBGM();
    Seconds(0.55f);
    EXPECT_EQ(Music(), "bgm_game");
    // 0.55 + 0.1 = 0.65 s, just past the 0.6 s fade-out.
    Seconds(0.1f);
    EXPECT_EQ(Music(), "bgm_home");
}

TEST_F(AudioHelperTest, GroupTwoOfTheMusicTestPlaysTheOtherGameMusic)
{
    ABTestMgr::S()->SetAbTestGroup("TEST_Voice_BGM", 2);
    AudioHelper::S()->PlayGameBGM();
    EXPECT_EQ(Music(), "bgm_game_2");
}

TEST_F(AudioHelperTest, TheMusicResumesOnlyWhenSwitchedOnAndNotPlaying)
{
    AudioHelper::S()->PlayBGM(); // no music yet: nothing
    EXPECT_EQ(Music(), "");
    AudioHelper::S()->PlayHomeBGM();
    Engine::AudioSource* source = AudioMgr::S()->GetBGUnit()->audioSource();
    ASSERT_TRUE(source->isPlaying());
    source->Pause();
    AudioMgr::S()->SetIsMusicEnable(false);
    AudioHelper::S()->PlayBGM();
    EXPECT_FALSE(source->isPlaying());
    AudioMgr::S()->SetIsMusicEnable(true);
    // Paused again in case switching the music on has resumed it; the resume checked below is then
    // the work of PlayBGM.
    source->Pause();
    AudioHelper::S()->PlayBGM();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioHelperTest, OneShotSoundsStartAtFullVolumeThenTakeTheirOwn)
{
    const int click = AudioHelper::S()->PlaySoundShoot("tile_click_2");
    ASSERT_GT(click, 0);
    EXPECT_FLOAT_EQ(AudioMgr::AudioUnit::GetAudioUnitByID(click)->GetVolume(), 1.0f);
    const int win = AudioHelper::S()->PlaySoundShoot("winsimple", 0.4f);
    EXPECT_FLOAT_EQ(AudioMgr::AudioUnit::GetAudioUnitByID(win)->GetVolume(), 0.4f);
    AudioHelper::S()->PlayMahjongClickSound();
    EXPECT_EQ(AudioMgr::AudioUnit::GetAudioUnitByID(click)->audioName(), "tile_click_2");
}
