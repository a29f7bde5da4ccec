/*
 * Checks the vibration helper through the calls that Sdk::HapticPlayer records and through
 * captured log lines. The fixture starts the store before VibrateHelper::Init, and set-up leaves
 * one "init" entry at the head of the call list. The tests then cover the presets, the player's
 * vibration switch and the debug values, which go to the store first and reach the helper's fields
 * only through a later read.
 */
#include "Engine/Core/Debug.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "Sdk/Haptics/HapticPlayer.h"

using Call = Sdk::HapticPlayer::Call;

class VibrateHelperTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        StartStore();
        VibrateHelper::Init();
    }
};

TEST_F(VibrateHelperTest, EachPresetPlaysOneConstantPatternAndLogsIt)
{
    Engine::Debug::Capture capture;
    VibrateHelper::TouchVibrate();
    VibrateHelper::CantTouchVibrate();
    VibrateHelper::MergeVibrate();
    VibrateHelper::ComboVibrate();
    VibrateHelper::SuccessVibrate();
    // The whole list is compared, so an extra call or another order fails too. The numbers are
    // amplitude, frequency and duration: the combo preset's 0.35, 0.25, 0.04 appear under those
    // names in the last log check.
    const std::vector<Call> expected = {{"init"},
                                        {"constant", 0.1f, 0.1f, 0.01f},
                                        {"constant", 0.2f, 0.33f, 0.02f},
                                        {"constant", 0.22f, 0.24f, 0.04f},
                                        {"constant", 0.35f, 0.25f, 0.04f},
                                        {"constant", 0.21f, 0.11f, 0.13f}};
    EXPECT_EQ(Sdk::HapticPlayer::Calls(), expected);
    EXPECT_TRUE(capture.Contains("Vibrate-0.1-0.1-0.01"));
    EXPECT_TRUE(capture.Contains("Vibrate-0.21-0.11-0.13"));
    EXPECT_TRUE(capture.Contains("[Haptics] constant amplitude=0.35 frequency=0.25 duration=0.04"));
}

TEST_F(VibrateHelperTest, WithTheSwitchOffNothingPlaysOrLogsButDebugValuesAreStillSaved)
{
    // Turned off after Init, so the switch has to be read at each play and not once at start.
    SaveData::SetVibration(false);
    Engine::Debug::Capture capture;
    VibrateHelper::TouchVibrate();
    VibrateHelper::DebugSave(0.5f, 0.25f, 0.3f);
    VibrateHelper::Vibrate();
    EXPECT_EQ(Sdk::HapticPlayer::Calls().size(), 1u); // the init only
    EXPECT_EQ(capture.lines().size(), 0u);
    EXPECT_FLOAT_EQ(CPlayerPrefs::GetFloat("debug_amplitude"), 0.5f);
}

TEST_F(VibrateHelperTest, TheDebugPlayUsesTheSavedValuesWithTheirDefaults)
{
    VibrateHelper::Vibrate();
    EXPECT_EQ(Sdk::HapticPlayer::Calls().back(), (Call{"constant", 0.85f, 0.0f, 0.0f}));
    VibrateHelper::DebugSave(0.5f, 0.25f, 0.3f);
    // Saving leaves the fields alone; the debug view's read and the next debug play pick the values up.
    EXPECT_FLOAT_EQ(VibrateHelper::Amplitude, 0.85f);
    // Copies the stored values into the static fields, here frequency 0 to 0.25.
    VibrateHelper::InitDebugSave();
    EXPECT_FLOAT_EQ(VibrateHelper::Frequency, 0.25f);
    VibrateHelper::Vibrate();
    EXPECT_EQ(Sdk::HapticPlayer::Calls().back(), (Call{"constant", 0.5f, 0.25f, 0.3f}));
}
