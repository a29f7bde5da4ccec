/*
 * Sends each preset's amplitude, frequency and duration through the private Vibrate, which checks
 * the player's switch, logs the values and plays them. The debug path differs only in its source:
 * the three values are read from the store into the static fields first.
 */
#include "GameScripts/Helper/VibrateHelper.h"

#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "Sdk/Haptics/HapticPlayer.h"

#include <fmt/format.h>

namespace
{

constexpr const char* kDebugAmplitude = "debug_amplitude";
constexpr const char* kDebugFrequency = "debug_frequency";
constexpr const char* kDebugDuration = "debug_duration";

} // namespace

void VibrateHelper::Init()
{
    Sdk::HapticPlayer::Init();
}

void VibrateHelper::TouchVibrate()
{
    Vibrate(0.1f, 0.1f, 0.01f);
}

void VibrateHelper::CantTouchVibrate()
{
    Vibrate(0.2f, 0.33f, 0.02f);
}

void VibrateHelper::MergeVibrate()
{
    Vibrate(0.22f, 0.24f, 0.04f);
}

void VibrateHelper::ComboVibrate()
{
    Vibrate(0.35f, 0.25f, 0.04f);
}

void VibrateHelper::SuccessVibrate()
{
    Vibrate(0.21f, 0.11f, 0.13f);
}

void VibrateHelper::Vibrate()
{
    // Reads the store again on each call, so values just written by DebugSave take effect, and
    // values set directly in the fields are overwritten.
    InitDebugSave();
    Vibrate(Amplitude, Frequency, Duration);
}

void VibrateHelper::DebugSave(float amplitude, float frequency, float duration)
{
    // Writes the store only; the three fields keep their old values until InitDebugSave runs.
    CPlayerPrefs::SetFloat(kDebugAmplitude, amplitude);
    CPlayerPrefs::SetFloat(kDebugFrequency, frequency);
    CPlayerPrefs::SetFloat(kDebugDuration, duration);
}

void VibrateHelper::InitDebugSave()
{
    // The fallbacks equal the fields' initial values, so with nothing saved this restores the
    // starting state.
    Amplitude = CPlayerPrefs::GetFloat(kDebugAmplitude, 0.85f);
    Frequency = CPlayerPrefs::GetFloat(kDebugFrequency, 0.0f);
    Duration = CPlayerPrefs::GetFloat(kDebugDuration, 0.0f);
}

void VibrateHelper::Vibrate(float amplitude, float frequency, float duration)
{
    // Presets and debug values both pass this check, so a switched-off vibration leaves no log
    // line either.
    if (!SaveData::Vibration())
        return;
    Lumo::Log::i(fmt::format("Vibrate-{0}-{1}-{2}", amplitude, frequency, duration));
    VibrateAndroid(amplitude, frequency, duration);
}

void VibrateHelper::VibrateAndroid(float amplitude, float frequency, float duration)
{
    Sdk::HapticPlayer::PlayConstant(amplitude, frequency, duration);
}
