/*
 * Checks the helper that asks an Android device for its language, countries and version code and
 * shows toasts. Each test edits a device description, registers it and compares the helper's
 * answers. With no activity, locale queries log an exception and return an empty string, a toast
 * logs an error, and the version code query throws.
 */
#include "Engine/Core/Debug.h"
#include "I18NTest.h"
#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"

using Lumo::AndroidNativeHelper;

namespace
{

class AndroidNativeHelperTest : public I18NTest
{
protected:
    // Registers the device and gives a fresh helper.
    static AndroidNativeHelper& Helper(const Sdk::AndroidDeviceConfig& device)
    {
        Sdk::RegisterAndroidClasses(device);
        return *AndroidNativeHelper::ResetInstance();
    }
};

TEST_F(AndroidNativeHelperTest, LocaleCodesAreUpperCasedWhateverThePlatformReports)
{
    Sdk::AndroidDeviceConfig device = Device("en");
    // The country is given in lower case so that the expected "US" shows the helper's own
    // conversion.
    device.country = "us";
    AndroidNativeHelper& helper = Helper(device);

    EXPECT_EQ(helper.GetLanguageFromResources(), "EN");
    EXPECT_EQ(helper.GetCountryFormResources(), "US");
}

TEST_F(AndroidNativeHelperTest, TurkishDeviceStillReportsInvariantUpperCase)
{
    Sdk::AndroidDeviceConfig device = Device("tr");
    device.country = "tr";
    AndroidNativeHelper& helper = Helper(device);

    EXPECT_EQ(helper.GetLanguageFromResources(), "TR");
    EXPECT_EQ(helper.GetCountryFormResources(), "TR");
}

TEST_F(AndroidNativeHelperTest, SimCountryIsEmptyWithoutMobileNetwork)
{
    Sdk::AndroidDeviceConfig device = Device("en");
    EXPECT_EQ(Helper(device).GetCountryFromSim(), "");

    device.networkCountryIso = "de";
    EXPECT_EQ(Helper(device).GetCountryFromSim(), "DE");
}

TEST_F(AndroidNativeHelperTest, WithoutActivityEveryLocaleQueryLogsOnceAndAnswersEmpty)
{
    Sdk::AndroidDeviceConfig device = Device("en");
    device.hasActivity = false;
    AndroidNativeHelper& helper = Helper(device);
    // The capture starts after the helper is built, so the count of three covers just the three
    // queries below.
    Engine::Debug::Capture capture;

    EXPECT_EQ(helper.GetLanguageFromResources(), "");
    EXPECT_EQ(helper.GetCountryFormResources(), "");
    EXPECT_EQ(helper.GetCountryFromSim(), "");
    EXPECT_EQ(capture.Count(Engine::LogType::Exception), 3);
}

TEST_F(AndroidNativeHelperTest, AnActivitySetAfterTheHelperWasMadeIsTheOneAsked)
{
    Sdk::AndroidDeviceConfig device = Device("en");
    device.hasActivity = false;
    AndroidNativeHelper& helper = Helper(device);
    Engine::Debug::Capture quiet;
    EXPECT_EQ(helper.GetLanguageFromResources(), "");

    device.hasActivity = true;
    device.language = "de";
    // Registers the device directly instead of through Helper, which would make a new helper. The
    // old one must look up the activity on each query, or it would still answer with an empty
    // string.
    Sdk::RegisterAndroidClasses(device);
    EXPECT_EQ(helper.GetLanguageFromResources(), "DE");
}

TEST_F(AndroidNativeHelperTest, VersionCodeAnswersAndItsFailureReachesTheCaller)
{
    Sdk::AndroidDeviceConfig device = Device("en");
    device.versionCode = 321;
    EXPECT_EQ(Helper(device).GetAppVersionCode(), 321);

    device.hasActivity = false;
    // An empty string can stand for an unknown locale, but here the failure is passed on, so
    // callers must be ready to catch it.
    EXPECT_ANY_THROW(Helper(device).GetAppVersionCode());
}

TEST_F(AndroidNativeHelperTest, ToastIsShownAndAFailureIsLogged)
{
    Sdk::AndroidDeviceConfig device = Device("en");
    {
        Engine::Debug::Capture capture;
        Helper(device).ShowToast("hello");
        EXPECT_TRUE(capture.Contains("[Toast] hello"));
    }
    // The first capture ends with its block, so the failure below is looked for in a new one.
    device.hasActivity = false;
    Engine::Debug::Capture capture;
    Helper(device).ShowAndroidToast("hello", 1);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "android toast:"));
}

} // namespace
