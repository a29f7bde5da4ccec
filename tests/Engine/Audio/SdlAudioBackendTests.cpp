/*
 * Runs the SDL backend for real on a driver that needs no hardware, and checks its voices and its
 * decoding. Voice numbers stay separate from SDL's channels, so a number whose voice has ended
 * must not come to mean the next voice on that channel. Each test picks the driver, opens the
 * backend and skips itself if that fails.
 */
#include "AudioTestFiles.h"
#include "Engine/Audio/SdlAudioBackend.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <span>

namespace Engine
{
namespace
{

// Runs on SDL's dummy audio driver (no sound card needed); skipped where even that cannot open.
TEST(SdlAudioBackendTest, VoicesMapToChannelsAndSurviveChannelGrowth)
{
    // Must come before Open, which reads it. The final 0 keeps a driver that is already set in the
    // environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto backend = SdlAudioBackend::Open();
    if (!backend)
    {
        GTEST_SKIP() << "no SDL audio device";
    }
    std::string error;
    const auto clip = backend->LoadClip(AudioTest::MakeWav(22050, 1, 22050 * 5), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->info().length(), 5.0f);

    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) // more than the initial channels
    {
        // Looping voices never free their channel, so each of the 40 needs its own.
        voices.push_back(backend->Play(clip, true, 0.5f));
        ASSERT_NE(voices.back(), 0);
    }
    for (int voice : voices)
    {
        // Checked after the loop, because adding channels later could have cut off voices started
        // earlier.
        EXPECT_TRUE(backend->IsPlaying(voice));
    }
    backend->SetPaused(voices[3], true);
    EXPECT_TRUE(backend->IsPaused(voices[3]));
    EXPECT_FALSE(backend->IsPlaying(voices[3]));
    backend->Stop(voices[0]);
    EXPECT_FALSE(backend->IsPlaying(voices[0]));
    const int reused = backend->Play(clip, false, 1);
    EXPECT_TRUE(backend->IsPlaying(reused));
    EXPECT_FALSE(backend->IsPlaying(voices[0])); // its channel now belongs to another voice

    EXPECT_TRUE(backend->Restart());
    EXPECT_FALSE(backend->IsPlaying(reused));
    // The clip loaded before the restart can still be played after it.
    EXPECT_NE(backend->Play(clip, false, 1), 0);
}

TEST(SdlAudioBackendTest, RejectsUndecodableData)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto backend = SdlAudioBackend::Open();
    if (!backend)
    {
        GTEST_SKIP() << "no SDL audio device";
    }
    std::string error;
    // Bytes that match no audio format: the load gives null and a reason in error.
    EXPECT_FALSE(backend->LoadClip(std::vector<std::byte>(100, std::byte{1}), error));
    EXPECT_FALSE(error.empty());
}

TEST(SdlAudioBackendTest, DecodesTheGeneratedMusicAtItsOwnRate)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto backend = SdlAudioBackend::Open();
    if (!backend)
    {
        GTEST_SKIP() << "no SDL audio device";
    }
    std::ifstream in(MAHJONG_SOUNDS_DIR "/bgm_home.wav", std::ios::binary);
    // A file that can't be opened gives no bytes, and the check on clip below then fails.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto clip = backend->LoadClip(std::as_bytes(std::span(bytes)), error); // 22.05 kHz mono into the device
    ASSERT_TRUE(clip) << error;
    // Counting the 22.05 kHz frames at 44.1 kHz would halve this to 9.6 s.
    EXPECT_NEAR(clip->info().length(), 19.2f, 1e-3f);
    EXPECT_NE(backend->Play(clip, true, 1), 0);
}

} // namespace
} // namespace Engine
