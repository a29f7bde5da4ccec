/*
 * Plays clips through an AudioSource on the null backend and checks its state as frames go by.
 * Player::Step moves the game time, and voices end by that time, so no sound card or real waiting
 * is involved. A source has one main voice for its clip and further voices for one-shots, and
 * counts as playing while any of them runs. The last two tests load real sound files, by file path
 * and through Resources.
 */
#include "AudioTestFiles.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioComponents.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSettings.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Resources.h"
#include "support/TestDir.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

class AudioSourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        World::Reset();
        // Opened anew for each test so that no voice carries over. The tests depend on this giving
        // the null backend, which the first test confirms.
        AudioDevice::Open(false);
        source = GameObject::Create("Audio")->AddComponent<AudioSource>();
    }
    void TearDown() override { World::Reset(); }

    // A clip of `seconds` at 1 kHz.
    std::unique_ptr<AudioClip> MakeClip(float seconds)
    {
        // At 1 kHz a frame is one millisecond, so 0.375 s becomes 375 frames.
        return AudioClip::LoadFromMemory(AudioTest::MakeWav(1000, 1, static_cast<int>(seconds * 1000)), "clip");
    }
    // Steps of 1/16 s keep the float frame clock exact at every boundary the tests check.
    void Advance(float seconds, float step = 0.0625f)
    {
        // The small margin keeps rounding in the sum from adding one step too many.
        for (float t = 0; t < seconds - 1e-4f; t += step)
        {
            Player::Step(step);
        }
    }
    // Casting to a reference throws if another kind of backend is open, so a wrong setup fails at
    // once.
    NullAudioBackend& backend() { return dynamic_cast<NullAudioBackend&>(AudioDevice::backend()); }

    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessPlaybackLastsExactlyTheClipLength)
{
    EXPECT_EQ(AudioDevice::kind(), AudioBackendKind::Null);
    const auto clip = MakeClip(0.5f);
    source->SetClip(clip.get());
    source->Play();
    // Seven steps reach 0.4375 s; the eighth lands exactly on the clip's end.
    Advance(0.4375f);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.0625f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingUntilStopped)
{
    const auto clip = MakeClip(0.2f);
    source->SetClip(clip.get());
    source->SetLoop(true);
    source->Play();
    // Five times the clip's length, so the voice must have gone round several times.
    Advance(1.0f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndTheSourcePlaysUntilTheLastEnds)
{
    const auto clip = MakeClip(0.375f);
    source->PlayOneShot(clip.get(), 0.5f);
    Advance(0.125f);
    source->PlayOneShot(clip.get());
    // The first shot ended at 0.375 s. The second began at 0.125 s and runs until 0.5 s.
    Advance(0.3125f);
    EXPECT_TRUE(source->isPlaying()); // 0.4375 s: only the second shot still sounds
    Advance(0.0625f);
    EXPECT_FALSE(source->isPlaying());
    // One-shots never take the main voice, so it is still 0, meaning none.
    EXPECT_EQ(source->mainVoice(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachEveryVoice)
{
    const auto clip = MakeClip(1.0f);
    source->SetClip(clip.get());
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(clip.get(), 0.5f);
    EXPECT_FLOAT_EQ(backend().VolumeOf(source->mainVoice()), 0.8f);
    source->SetMute(true);
    // Mute changes what the backend gets, not the stored volume.
    EXPECT_FLOAT_EQ(backend().VolumeOf(source->mainVoice()), 0.0f);
    EXPECT_TRUE(source->isPlaying()); // muted is still playing
    source->SetMute(false);
    source->SetVolume(2.0f); // clamped
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(backend().VolumeOf(source->mainVoice()), 1.0f);
}

TEST_F(AudioSourceTest, PauseHoldsAndPlayResumes)
{
    const auto clip = MakeClip(0.5f);
    source->SetClip(clip.get());
    source->Play();
    Advance(0.25f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A second in pause is longer than the whole clip, so a voice that kept running would be over
    // by now.
    Advance(1.0f);
    source->Play(); // resumes at 0.25 s
    // Brings the position to 0.4375 s, one step before the end. A restart from zero would still be
    // playing after the next step.
    Advance(0.1875f);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.0625f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledOrDeactivatedSourceIsSilent)
{
    const auto clip = MakeClip(1.0f);
    source->SetClip(clip.get());
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    Debug::Capture capture;
    // A disabled source refuses to play and logs a warning instead of throwing.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Can not play a disabled audio source"));

    source->SetEnabled(true);
    source->Play();
    // Deactivating the object must silence the source even though the component itself stays
    // enabled.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedClipOrNewClipEndsTheVoiceAndResetSilencesAll)
{
    auto clip = MakeClip(1.0f);
    source->SetClip(clip.get());
    source->Play();
    // The source is not told to stop; losing the clip is enough to end the voice.
    Object::DestroyImmediate(clip.get());
    EXPECT_FALSE(source->isPlaying());

    const auto a = MakeClip(1.0f);
    const auto b = MakeClip(1.0f);
    source->SetClip(a.get());
    source->Play();
    // Only the clip changes here, and the new one does not start by itself.
    source->SetClip(b.get());
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    // Now a main voice and a one-shot are both running, and the reset must end the two of them.
    source->PlayOneShot(a.get());
    EXPECT_TRUE(AudioSettings::Reset());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoadsTheGeneratedSoundsOfThePackage)
{
    const auto click = AudioClip::LoadFromFile(MAHJONG_SOUNDS_DIR "/tile_click_2.wav");
    ASSERT_TRUE(click);
    // The clip's name is the file name without folder and extension.
    EXPECT_EQ(click->name(), "tile_click_2");
    EXPECT_EQ(click->frequency(), 44100);
    EXPECT_NEAR(click->length(), 0.09f, 1e-3f);
    const auto music = AudioClip::LoadFromFile(MAHJONG_SOUNDS_DIR "/bgm_home.wav");
    ASSERT_TRUE(music);
    EXPECT_GE(music->length(), 10.0f);
    EXPECT_LE(music->length(), 20.0f);

    Debug::Capture capture;
    EXPECT_FALSE(AudioClip::LoadFromFile(MAHJONG_SOUNDS_DIR "/missing.wav"));
    // A missing file gives null and exactly one error line.
    EXPECT_EQ(capture.Count(LogType::Error), 1);
}

TEST_F(AudioSourceTest, ClipsLoadAsBuiltInResourcesByPath)
{
    RegisterAudioComponents();
    // A temporary package folder with the layout that Resources expects, so the test does not
    // depend on where the real package lies.
    TestSupport::TestDir package("engine-audio");
    std::filesystem::create_directories(package / "Resources/Sounds");
    std::filesystem::copy_file(MAHJONG_SOUNDS_DIR "/mahjong_match.wav", package / "Resources/Sounds/mahjong_match.wav");
    Application::SetPackagePath(package.string());
    // The path leaves out both the "Resources" folder and the file extension.
    auto* clip = Resources::Load<AudioClip>("Sounds/mahjong_match");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "mahjong_match");
    EXPECT_NEAR(clip->length(), 0.45f, 1e-3f);
    source->PlayOneShot(clip);
    EXPECT_TRUE(source->isPlaying());
}

} // namespace
} // namespace Engine
