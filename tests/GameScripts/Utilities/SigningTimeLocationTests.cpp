/*
 * Checks request signing, install-day arithmetic, reachability and the choice of country code. The
 * results depend on the clock, the time zone, the store and the device, so the fixture and the
 * tests fix each of these before asking. The zone is set to UTC for each test and put back
 * afterwards, and the clock is frozen at a chosen moment. The store has to be started before a
 * test saves a date or the IP details.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Time.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "GameScripts/Utilities/LocationUtilities.h"
#include "GameScripts/Utilities/TimeUtilities.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>

using GameScripts::Core::Utilities::GameUtilities;
using GameScripts::Core::Utilities::LocationUtilities;
using GameScripts::Core::Utilities::TimeUtilities;

namespace
{

// Local dates would otherwise depend on the zone of the machine that runs the tests.
class UtilitiesTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        // An unset variable leaves the optional empty, which differs from one set to "".
        if (const char* old = std::getenv("TZ"))
            m_OldZone = old;
        setenv("TZ", "UTC", 1);
        // The C library takes up a changed TZ only when tzset is called, here and again in
        // TearDown.
        tzset();
    }
    void TearDown() override
    {
        // A variable that was not set before is removed again, not left as an empty string.
        if (m_OldZone)
            setenv("TZ", m_OldZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        GameServicesTest::TearDown();
    }

    static void SetClockMillis(std::int64_t millis)
    {
        const auto at = std::chrono::system_clock::time_point(std::chrono::milliseconds(millis));
        // The moment is captured by value, so the clock stands still and the function stays valid
        // after this method returns.
        Engine::Time::SetNowSource([at] { return at; });
    }
    // Local (here UTC) wall time.
    static void SetClock(int year, int month, int day, int hour, int minute)
    {
        const Lumo::DateTime at(year, month, day, hour, minute, 0, 0, Lumo::DateTimeKind::Utc);
        // Ticks since the Unix epoch divided by ticks per millisecond: one minute after the epoch
        // gives 60000.
        SetClockMillis((at.ticks() - Lumo::DateTime::UnixEpochTicks) / Lumo::DateTime::TicksPerMillisecond);
    }

    std::optional<std::string> m_OldZone;
};

TEST_F(UtilitiesTest, SignedUrlsMatchTheServersExamples)
{
    StartStore(); // version code 100 on the desktop device
    SetClockMillis(1767225600123);
    EXPECT_EQ(TimeUtilities::CurrentTimeMillis(), 1767225600123);
    // The caller's version is sorted in by name among the added parameters, after timestamp, and
    // sign follows at the end.
    EXPECT_EQ(GameUtilities::GetSignWebRequestUrl(
                  "https://abtest.kelvo-games.example/api/game/experiment-config/?version=1.0.0", "9F3A6C1E7B2D4F80"),
              "https://abtest.kelvo-games.example/api/game/experiment-config/"
              "?app_ver=100&platform=android&timestamp=1767225600123&version=1.0.0"
              "&sign=2a750a46461d0d10dcc2e101a622e3df");
    // The default port 443 and the fragment "#top" do not appear in the signed address, whereas
    // port 8080 in the next test is kept.
    EXPECT_EQ(GameUtilities::GetSignWebRequestUrl("https://collect.kelvo-games.example:443/fcm/collect/#top",
                                                  "Hs4Pw8Nc2Jt6Rk1F"),
              "https://collect.kelvo-games.example/fcm/collect/?app_ver=100&platform=android&timestamp=1767225600123"
              "&sign=1814688af7e4e4451fbf007b7ae58023");
}

TEST_F(UtilitiesTest, CallersTimestampIsKeptAndSignIsLastAndLowerCase)
{
    StartStore();
    // The caller's own timestamp of 42 replaces the current time, so no clock needs to be set
    // here.
    const std::string signedUrl = GameUtilities::GetSignWebRequestUrl("http://127.0.0.1:8080/x?timestamp=42", "k");
    EXPECT_EQ(signedUrl, "http://127.0.0.1:8080/x?app_ver=100&platform=android&timestamp=42"
                         "&sign=549d68ed7b294e46549c5de626b6d134");
    EXPECT_EQ(GameUtilities::GetMD5Lower(""), "d41d8cd98f00b204e9800998ecf8427e");
    // The escaped space comes back as a plain one. Sorted by name, the parameter stands between
    // app_ver and platform, hence the "&" after it.
    EXPECT_NE(GameUtilities::GetSignWebRequestUrl("https://h.example/p?name=a%20b", "k").find("name=a b&"),
              std::string::npos);
}

TEST_F(UtilitiesTest, NetAvailableIsAnyReachability)
{
    using Engine::NetworkReachability;
    for (auto [reach, expected] : {std::pair{NetworkReachability::NotReachable, false},
                                   std::pair{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                                   std::pair{NetworkReachability::ReachableViaLocalAreaNetwork, true}})
    {
        Engine::Application::SetInternetReachability(reach);
        EXPECT_EQ(GameUtilities::NetAvailable(), expected);
    }
}

TEST_F(UtilitiesTest, InstallDayCountsCalendarDays)
{
    StartStore();
    // The install date is saved as year, month, day, hour, minute and second without separators:
    // 14 March 2026, 08:15:00.
    CPlayerPrefs::SetString(Constants::KEY_APP_INSTALL_DATE, "20260314081500");
    struct Case
    {
        int day, hour, minute;
        bool firstDay;
        int days;
    };
    // Midnight is what counts, not 24 hours: 00:01 on the 15th is under 16 hours after the install
    // but already day 1. A clock set back to the 13th gives -1 and is not the first day.
    for (const Case& c : {Case{14, 8, 15, true, 0}, Case{14, 23, 59, true, 0}, Case{15, 0, 1, false, 1},
                          Case{20, 12, 0, false, 6}, Case{13, 23, 0, false, -1}})
    {
        // Makes a readable number for the failure message: day 14 at 08:15 becomes 140815.
        SCOPED_TRACE(c.day * 10000 + c.hour * 100 + c.minute);
        SetClock(2026, 3, c.day, c.hour, c.minute);
        EXPECT_EQ(TimeUtilities::IsFirstDay(), c.firstDay);
        EXPECT_EQ(TimeUtilities::InstallDays(), c.days);
    }
    // The clock still stands at the last case of the loop, 13 March at 23:00.
    EXPECT_EQ(TimeUtilities::GetTodayDate(), "2026-03-13");
    EXPECT_EQ(TimeUtilities::GetYesterdayData(), "2026-03-12");
}

TEST_F(UtilitiesTest, UnreadableInstallDateAnswersSafely)
{
    StartStore();
    // An empty text, a date in another form, and the right length with month 13 and day 99. Each
    // gives 0 days and yet not the first day, so 0 alone does not mean the install day.
    for (const char* saved : {"", "2026-03-14", "20261399000000"})
    {
        CPlayerPrefs::SetString(Constants::KEY_APP_INSTALL_DATE, saved);
        EXPECT_FALSE(TimeUtilities::IsFirstDay()) << saved;
        EXPECT_EQ(TimeUtilities::InstallDays(), 0) << saved;
    }
}

TEST_F(UtilitiesTest, CountryCodeSourcesInOrder)
{
    struct Case
    {
        Lumo::AppConfig::APP_MODE mode;
        std::string ipCache, sim, locale, expected;
    };
    using Mode = Lumo::AppConfig::APP_MODE;
    // Release mode tries the cached IP details, then the network country in upper case, then the
    // device's country, and last the culture. The portal page is no JSON, so it is passed over. In
    // debug mode the device's IT wins over both DE and "fr".
    for (const Case& c :
         {Case{Mode::ReleaseMode, R"({"countryCode":"DE"})", "fr", "US", "DE"},
          Case{Mode::ReleaseMode, "", "fr", "US", "FR"}, Case{Mode::ReleaseMode, "<html>portal</html>", "", "BR", "BR"},
          Case{Mode::DebugMode, R"({"countryCode":"DE"})", "fr", "IT", "IT"},
          Case{Mode::ReleaseMode, "", "", "", "JP"}})
    {
        SCOPED_TRACE(c.expected);
        // A new world for each case, so the device and the settings of the case before do not leak
        // into this one.
        Engine::World::Reset();
        Sdk::AndroidDeviceConfig device = Device();
        device.networkCountryIso = c.sim;
        device.country = c.locale;
        StartStore(device);
        // Set for each case, so JP can come out only when the other sources are empty.
        Lumo::CultureInfo::SetCurrentCulture("ja-JP");
        Lumo::AppConfig::S()->appMode = c.mode;
        // Needs the store, which is why it comes after StartStore.
        SaveData::SetIpInfo(c.ipCache);
        EXPECT_EQ(LocationUtilities::GetCountyCode(), c.expected);
    }
}

} // namespace
