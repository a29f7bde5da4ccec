/*
 * Drives the debug logger through init, log calls, frames and destruction, and compares its two
 * outputs. Lines for the file are queued by the log call and written when a frame runs, while
 * screen lines can be read at once. The second argument of InitDebuggerLog switches the file on
 * and the third the screen list. A Capture object stands by in most tests to collect what is
 * logged.
 */
#include "DebugLoggerTest.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "LumoFramework/Scripts/Framework/DebugModule/DebugLogger.h"

#include <stdexcept>

using Engine::Debug;
using Lumo::DebugLogger;

namespace
{

TEST_F(DebugLoggerTest, InitAnnouncesTheFileDeletesTheOldOneAndLinesReachItOncePerFrame)
{
    {
        std::ofstream old(OutLog());
        old << "from the last run\n";
    }
    // Has to exist before the init call, since the announcement is logged during it.
    Debug::Capture capture;
    DebugLogger* logger = DebugLogger::S();
    EXPECT_EQ(logger->gameObject(), Engine::GameObject::Find("[Tools]/DebugLogger"));
    logger->InitDebuggerLog("", true, true);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Log, "Init[DebugLogger]"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Log, "日志记录文件：" + OutLog()));
    EXPECT_FALSE(std::filesystem::exists(OutLog()));

    Debug::Log("first");
    Debug::LogWarning("ünïcode warning");
    EXPECT_FALSE(std::filesystem::exists(OutLog())); // written by the frame, not by the log call
    Frame();
    // The announcement itself is not in the file, because the logger was not yet listening when it
    // was made.
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"first", "ünïcode warning"}));
    Debug::LogError("second frame");
    Frame();
    // Nothing is queued for this extra frame, so a line found twice below would mean the queue was
    // not emptied after writing.
    Frame();
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"first", "ünïcode warning", "second frame"}));
}

TEST_F(DebugLoggerTest, WarningsErrorsAndExceptionsBecomeScreenLinesTheLast21Kept)
{
    Debug::Capture quiet;
    DebugLogger::S()->InitDebuggerLog(m_Data.string(), true, true);
    Debug::Log("info only");
    Debug::LogWarning("w");
    Debug::LogError("e");
    Debug::LogException(std::runtime_error("x"));
    EXPECT_EQ(DebugLogger::screenLines(), (std::vector<std::string>{"w", "e", "x"}));

    for (int i = 0; i < 25; ++i)
        Debug::LogWarning("line " + std::to_string(i));
    std::vector<std::string> lines = DebugLogger::screenLines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), "line 4");
    EXPECT_EQ(lines.back(), "line 24");
}

TEST_F(DebugLoggerTest, SaveLogJoinsItsObjectsWithCommas)
{
    // No init call comes first, so SaveLog reaches the screen list without the logger being
    // subscribed to the log.
    DebugLogger::SaveLog("a", 2, true, 1.5);
    DebugLogger::SaveLog("alone");
    EXPECT_EQ(DebugLogger::screenLines(), (std::vector<std::string>{"a, 2, True, 1.5", "alone"}));
}

TEST_F(DebugLoggerTest, SwitchesDecideWhatIsRecorded)
{
    Debug::Capture quiet;
    {
        std::ofstream old(OutLog());
        old << "kept\n";
    }
    DebugLogger* logger = DebugLogger::S();
    logger->InitDebuggerLog("", false, false);
    Debug::LogWarning("not subscribed");
    Frame();
    EXPECT_TRUE(DebugLogger::screenLines().empty());

    logger->InitDebuggerLog("", false, true);
    Debug::LogWarning("screen only");
    Frame();
    EXPECT_EQ(DebugLogger::screenLines(), std::vector<std::string>{"screen only"});
    // The old content survives both init calls, as the file is only replaced once file recording
    // is switched on.
    EXPECT_EQ(FileLines(), std::vector<std::string>{"kept"});

    // Turning the file on later records from then on (the already subscribed logger hears its own announcement);
    // one subscription only, so nothing is doubled.
    logger->InitDebuggerLog("", true, true);
    Debug::LogWarning("both");
    Frame();
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"日志记录文件：" + OutLog(), "both"}));
    // Calling init again does not empty the screen list: the line from the second setting is still
    // there.
    EXPECT_EQ(DebugLogger::screenLines(), (std::vector<std::string>{"screen only", "both"}));
}

TEST_F(DebugLoggerTest, DestroyWritesWhatIsQueuedAndStopsListening)
{
    Debug::Capture quiet;
    DebugLogger* logger = DebugLogger::S();
    logger->InitDebuggerLog("", true, true);
    Debug::LogWarning("last words");
    // No frame runs between the warning and this call, so the queued line can only reach the file
    // through the destruction itself.
    Engine::Object::DestroyImmediate(logger->gameObject());
    EXPECT_EQ(FileLines(), std::vector<std::string>{"last words"});
    EXPECT_EQ(Debug::logListenerCount(), 0u);
    Debug::LogWarning("after");
    // The list is read through a static call, so it outlives the destroyed object, but "after" is
    // no longer added.
    EXPECT_EQ(DebugLogger::screenLines(), std::vector<std::string>{"last words"});
}

TEST_F(DebugLoggerTest, UnwritableFileKeepsItsLinesForALaterFrame)
{
    Debug::Capture quiet;
    std::filesystem::path folder = m_Data / "later";
    DebugLogger::S()->InitDebuggerLog(folder.string(), true, false);
    Debug::Log("waits");
    // Opening the file fails in this frame, and the queued line has to stay queued instead of
    // being dropped.
    Frame(); // the folder does not exist yet
    std::filesystem::create_directories(folder);
    Debug::Log("then");
    // Both lines are written now, the older one first.
    Frame();
    std::ifstream in(folder / "outLog.txt");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "waits");
    EXPECT_EQ(second, "then");
}

} // namespace
