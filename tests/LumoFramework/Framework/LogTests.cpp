/*
 * Writes through the log class and checks what comes out in the engine's log: which lines pass,
 * with which type and in what text form. A line is written only if the current mask contains its
 * flag, which is either the default of the call or one passed in. The capture in the fixture
 * collects the lines for each test. The last test covers the flag helpers on their own and needs
 * no engine world.
 */
#include "Engine/Core/Debug.h"
#include "FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/DebugModule/LogExtension.h"

#include <stdexcept>

using Engine::LogType;
using Lumo::Log;
using Lumo::LogExtension;
using LogFlag = Lumo::Log::LogFlag;

namespace
{

class LogTest : public FrameworkTest
{
protected:
    Engine::Debug::Capture capture;
};

TEST_F(LogTest, DefaultMaskWritesNormalWarningErrorOnly)
{
    // 7 is 1 + 2 + 4, the bits for normal, warning and error lines.
    EXPECT_EQ(Log::CurLogFlag(), 7);
    Log::i("info");
    Log::w("warn");
    Log::e("err");
    Log::Log_FrameWork("framework");
    Log::Log_Game("game");
    Log::e(std::runtime_error("boom"));
    Log::logShow("shown");
    Log::logError("normal error");

    std::vector<Engine::LogLine> lines = capture.lines();
    // Eight calls, five lines: the framework line, the game line and the exception carry flags
    // outside the mask.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].type, LogType::Log);
    EXPECT_EQ(lines[0].message, "info");
    EXPECT_EQ(lines[1].type, LogType::Warning);
    EXPECT_EQ(lines[2].type, LogType::Error);
    EXPECT_EQ(lines[3].message, "shown");
    EXPECT_EQ(lines[4].type, LogType::Error);
    EXPECT_EQ(lines[4].message, "normal error");
}

TEST_F(LogTest, FrameworkLinesAreGreyWhenTheMaskAllowsThem)
{
    Log::SetCurLogFlag(static_cast<int>(LogFlag::ALL));
    Log::Log_FrameWork("[ThreadMgr] init");
    Log::e(std::runtime_error("boom"));
    std::vector<Engine::LogLine> lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "<color=#808080>[ThreadMgr] init</color>");
    // With all flags on, an exception is written as its own type rather than as an error.
    EXPECT_EQ(lines[1].type, LogType::Exception);
    EXPECT_EQ(lines[1].message, "boom");
}

TEST_F(LogTest, ExplicitFlagDecidesAndWorldResetRestoresTheDefault)
{
    // The exception passes the default mask only because the Error flag is given here; without it,
    // the call would be dropped.
    Log::e(std::runtime_error("shown"), LogFlag::Error);
    Log::i("hidden", LogFlag::SDK);
    // The mask is replaced, not extended, so plain lines stop as well. That leaves "shown" and
    // "game line".
    Log::SetCurLogFlag(static_cast<int>(LogFlag::Game));
    Log::Log_Game("game line");
    Log::i("now hidden");
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.Contains(LogType::Log, "game line"));

    Engine::World::Reset();
    EXPECT_EQ(Log::CurLogFlag(), 7);
}

TEST_F(LogTest, ColoursAreSixUpperCaseDigitsOfClampedRoundedChannels)
{
    struct Case
    {
        Engine::Color color;
        const char* text;
    };
    // Channels are clamped to 0 to 1, multiplied by 255 and rounded: 2 gives FF, -1 gives 00, 0.5
    // gives 127.5 and so 80, 0.1 gives 25.5 and so 1A. Alpha is left out, as the second case
    // shows.
    for (const Case& c :
         {Case{{1, 0, 0}, "<color=#FF0000>m</color>"}, Case{{0, 0, 0, 0}, "<color=#000000>m</color>"},
          Case{{2, -1, 0.5f}, "<color=#FF0080>m</color>"}, Case{{0.1f, 0.2f, 1}, "<color=#1A33FF>m</color>"}})
        EXPECT_EQ(Log::AddColor("m", c.color), c.text);

    Log::logCyan("c");
    Log::logMagenta(42);
    EXPECT_EQ(capture.lines()[0].message, "<color=#00FFFF>c</color>");
    EXPECT_EQ(capture.lines()[1].message, "<color=#FF00FF>42</color>");
}

TEST_F(LogTest, MessagesAreWrittenInTheirTextForm)
{
    Log::i(true);
    Log::i(0.25);
    Log::i(std::string("s"));
    // The flag stands between the format and its values, so {0} is 3 and {1} is false, written as
    // "False".
    Log::LogErrorFormat("{0} and {1}", LogFlag::Error, 3, false);
    // SDK is not in the default mask, which is why four lines are expected and not five.
    Log::LogErrorFormat("{0}", LogFlag::SDK, "hidden");
    std::vector<Engine::LogLine> lines = capture.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].message, "True");
    EXPECT_EQ(lines[1].message, "0.25");
    EXPECT_EQ(lines[2].message, "s");
    EXPECT_EQ(lines[3].message, "3 and False");
    EXPECT_EQ(lines[3].type, LogType::Error);
}

TEST(LogExtensionTest, FlagArithmetic)
{
    LogFlag mask = static_cast<LogFlag>(7);
    // Warning is 2, so 7 becomes 5. The helper changes the mask it is given as well as returning
    // the result, and the next lines build on that.
    EXPECT_EQ(LogExtension::RemoveFlag(mask, LogFlag::Warning), static_cast<LogFlag>(5));
    EXPECT_EQ(mask, static_cast<LogFlag>(5));
    // 5 + 16384 + 64 gives 16453.
    EXPECT_EQ(LogExtension::AddFlag(mask, {LogFlag::Game, LogFlag::SDK}), static_cast<LogFlag>(5 | 16384 | 64));
    EXPECT_TRUE(LogExtension::IsHasFlag(mask, LogFlag::Game));
    EXPECT_FALSE(LogExtension::IsHasFlag(mask, LogFlag::Warning));
    // With a list, every flag in it has to be set: Game without Warning is not enough. An empty
    // list therefore gives true.
    EXPECT_TRUE(LogExtension::IsHasFlag(mask, {LogFlag::Game, LogFlag::Normal}));
    EXPECT_FALSE(LogExtension::IsHasFlag(mask, {LogFlag::Game, LogFlag::Warning}));
    EXPECT_TRUE(LogExtension::IsHasFlag(mask, std::initializer_list<LogFlag>{}));
}

} // namespace
