/*
 * Checks how audio lengths are read from encoded bytes, and how the null backend times voices
 * without making sound. The inputs are built in memory by MakeWav and MakeOgg, so the expected
 * lengths follow from frames divided by frequency. The backend reads its time from a variable that
 * the tests set by hand, which lets them check the exact moment a voice ends.
 */
#include "AudioTestFiles.h"
#include "Engine/Audio/AudioFileInfo.h"
#include "Engine/Audio/NullAudioBackend.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{
using AudioTest::MakeOgg;
using AudioTest::MakeWav;

TEST(AudioFileInfoTest, ReadsWavAndOggLengths)
{
    // The extra chunk has an odd size and a pad byte, so the reader must skip both to reach "fmt
    // ".
    const auto wav = ReadAudioFileInfo(MakeWav(22050, 1, 11025, true));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->frequency, 22050);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->samples, 11025);
    EXPECT_FLOAT_EQ(wav->length(), 0.5f);

    const auto stereo = ReadAudioFileInfo(MakeWav(44100, 2, 44100));
    ASSERT_TRUE(stereo);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);

    // The last page's position counts: 72000 / 48000 is 1.5 s, while the page before it says
    // 36000.
    const auto ogg = ReadAudioFileInfo(MakeOgg(48000, 2, 72000));
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->channels, 2);
    EXPECT_FLOAT_EQ(ogg->length(), 1.5f);
}

TEST(AudioFileInfoTest, TruncatedWavCountsTheFramesItHoldsAndGarbageGivesNothing)
{
    const auto wav = MakeWav(1000, 1, 1000);
    // The header still claims 2000 data bytes, but only 1000 are left, which is 500 frames of two
    // bytes.
    const std::span<const std::byte> truncated(wav.data(), wav.size() - 1000); // half the samples are missing
    const auto info = ReadAudioFileInfo(truncated);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->samples, 500);

    auto noFormat = MakeWav(1000, 1, 10);
    noFormat[12] = std::byte{'x'}; // "fmt " becomes an unknown chunk
    EXPECT_FALSE(ReadAudioFileInfo(noFormat));
    EXPECT_FALSE(ReadAudioFileInfo(std::vector<std::byte>(64, std::byte{0})));
    const auto header = MakeWav(1000, 1, 10);
    // 20 bytes end right after the "fmt " chunk's name and size, before any format value.
    EXPECT_FALSE(ReadAudioFileInfo(std::span(header).first(20)));
}

class NullAudioBackendTest : public testing::Test
{
protected:
    std::shared_ptr<ClipData> Load(int frames)
    {
        std::string error;
        auto clip = backend.LoadClip(MakeWav(1000, 1, frames), error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }

    double now = 0;
    // The lambda reads the current value at each call, so assigning to now moves the backend's
    // clock.
    NullAudioBackend backend{[this] { return now; }};
};

TEST_F(NullAudioBackendTest, VoicePlaysForExactlyTheClipLength)
{
    const auto clip = Load(500); // 0.5 s
    const int voice = backend.Play(clip, false, 1);
    ASSERT_NE(voice, 0);
    now = 0.49;
    EXPECT_TRUE(backend.IsPlaying(voice));
    // The end is exclusive: at exactly 0.5 s the voice is over.
    now = 0.5;
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST_F(NullAudioBackendTest, LoopingVoiceNeverEndsAndStopEndsIt)
{
    const auto clip = Load(100);
    const int voice = backend.Play(clip, true, 1);
    now = 10;
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST_F(NullAudioBackendTest, PauseHoldsThePosition)
{
    const auto clip = Load(1000);
    const int voice = backend.Play(clip, false, 1);
    now = 0.4;
    backend.SetPaused(voice, true);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_TRUE(backend.IsPaused(voice));
    now = 5;
    backend.SetPaused(voice, false);
    // 0.4 s were played before the pause, so the other 0.6 s run from 5 to 5.6.
    now = 5.59;
    EXPECT_TRUE(backend.IsPlaying(voice));
    now = 5.6;
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST_F(NullAudioBackendTest, FreeingTheClipEndsItsVoicesAndRestartSilencesAll)
{
    auto clip = Load(1000);
    const int voice = backend.Play(clip, true, 1);
    // A looping voice never ends by itself, so only dropping the last owner of the clip can have
    // ended it. The backend must not keep the clip alive.
    clip.reset();
    EXPECT_FALSE(backend.IsPlaying(voice));

    const auto other = Load(1000);
    const int a = backend.Play(other, false, 0.5f);
    EXPECT_FLOAT_EQ(backend.VolumeOf(a), 0.5f);
    EXPECT_TRUE(backend.Restart());
    EXPECT_FALSE(backend.IsPlaying(a));
    // 0 means no voice, which is what a null clip gives.
    EXPECT_EQ(backend.Play(nullptr, false, 1), 0);
}

} // namespace
} // namespace Engine
