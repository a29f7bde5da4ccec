#pragma once
// The game's haptic presets, played through the haptics package only while the player's vibration switch is on.
// The debug screen keeps its own three values (amplitude, frequency, duration) in the encrypted store.
// Main thread only.
class VibrateHelper
{
public:
    static inline float Amplitude = 0.85f;
    static inline float Frequency = 0.0f;
    static inline float Duration = 0.0f;

    static void Init();
    static void TouchVibrate();
    static void CantTouchVibrate();
    static void MergeVibrate();
    static void ComboVibrate();
    static void SuccessVibrate();
    // Plays the saved debug values (reading them into the three fields first).
    static void Vibrate();
    static void DebugSave(float amplitude, float frequency, float duration);
    static void InitDebugSave();

private:
    static void Vibrate(float amplitude, float frequency, float duration);
    static void VibrateAndroid(float amplitude, float frequency, float duration);
};
