/*
 * Follows the Firebase event adapter from start-up to sending: events reported before readiness
 * wait in caches, are flushed on the next frame after it, and later ones go out directly. Most
 * tests build the manager from a list that enables Firebase alone, trigger the check with
 * MakeFirebaseReady() and advance time with Frame(). They then compare what reached the SDK with
 * what was logged. A log Capture is opened just before the step under test, so counts leave out
 * the lines of the set-up.
 */
#include "SdkAdapter/AnalyticsFixture.h"
#include "SdkAdapter/Firebase/FirebaseEventAdapter.h"

#include <gmock/gmock.h>
#include <stdexcept>

using ::testing::ElementsAre;
using Sdk::Analytics::AnalyticsRecorder;

namespace
{

constexpr const char* kFirebaseOnly = R"([{"enable": true, "platformName": "Firebase", "appId": "fb-app"}])";

class FirebaseAdapterTest : public AnalyticsTest
{
protected:
    // Needs InitManager() with Firebase enabled to have run, as the reference is only valid while
    // the manager holds an adapter of this exact type.
    FirebaseEventAdapter& Adapter()
    {
        return *dynamic_cast<FirebaseEventAdapter*>(EventReportMgr::S()->GetEventReportAdapter(EventPlatform::Firebase));
    }
};

TEST_F(FirebaseAdapterTest, CachedEventsFollowReadinessByOneFrameGroupedByShape)
{
    InitManager(kFirebaseOnly);
    EventReportMgr& mgr = *EventReportMgr::S();
    // The reports are mixed on purpose: two plain events with every other shape between them, so
    // that grouping can be told apart from plain arrival order.
    mgr.ReportEvent("p1", EventPlatform::Firebase, false);
    mgr.ReportEvent("m1", MakeEventArgs({{"k", 1}}), EventPlatform::Firebase, false);
    mgr.ReportEvent("i1", "n", 7, EventPlatform::Firebase, false);
    mgr.ReportEvent("s1", "n", std::string("v"), EventPlatform::Firebase, false);
    mgr.ReportEvent("d1", "n", 1.5, EventPlatform::Firebase, false);
    // Goes straight to the adapter with a value beyond 32 bits (1099511627776). The shift must
    // start from a 64-bit one, as shifting a plain int by 40 is undefined.
    Adapter().ReportEvent("l1", "n", std::int64_t{1} << 40);
    mgr.ReportEvent("p2", EventPlatform::Firebase, false);
    EXPECT_EQ(Adapter().cachedCount(), 7u);

    Engine::Debug::Capture capture;
    MakeFirebaseReady();
    ASSERT_TRUE(FirebaseMgr::S()->ready);
    // Being ready sends nothing by itself; the cached events wait for the next frame.
    EXPECT_TRUE(Names("firebase").empty());
    mgr.ReportEvent("between", EventPlatform::Firebase, false); // after the ready action, before the flush
    Frame();

    // "between" comes first because the adapter was already ready and it passed the cache by. The
    // groups follow as plain, string, int, double, long and map. Inside a group the order of
    // reporting holds, so p2, reported last, comes right after p1.
    EXPECT_THAT(Names("firebase"), ElementsAre("between", "p1", "p2", "s1", "i1", "d1", "l1", "m1"));
    EXPECT_EQ(Adapter().cachedCount(), 0u);
    EXPECT_TRUE(capture.Contains("******firebase ready******"));
    EXPECT_TRUE(capture.Contains("[EventLog]:firebase event ready"));
    EXPECT_TRUE(capture.Contains("[EventLog]:do cache event"));
    EXPECT_TRUE(capture.Contains("[EventLog]:do normal cache event:name = p2"));
    // The 1 is not the value: s1 carries "v" and l1 carries 2^40, but each has one parameter.
    EXPECT_TRUE(capture.Contains("[EventLog]:do cache string event:name = s1,args = 1"));
    EXPECT_TRUE(capture.Contains("[EventLog]:do cache long event:name = l1,args = 1"));
    EXPECT_TRUE(capture.Contains("[EventLog]:do cache dic event:name = m1,args = 1"));
    EXPECT_TRUE(capture.Contains("[EventLog]:Firebase:eventName=i1,Name=n,Value=7"));
    EXPECT_TRUE(capture.Contains("[EventLog]:Firebase:eventName=d1,Name=n,Value=1.5"));
}

TEST_F(FirebaseAdapterTest, MapValuesBecomeTypedParametersWithTheirLogLines)
{
    InitManager(kFirebaseOnly);
    MakeFirebaseReady();
    Frame();
    Engine::Debug::Capture capture;
    // One key for each kind of value, including a whole-numbered double, an unset value and a
    // bool, which has no parameter type of its own.
    EventArgs args = MakeEventArgs(
        {{"s", std::string("5")}, {"i", 5}, {"d", 2.5}, {"w", 2.0}, {"n", EventValue()}, {"b", true}});
    EventReportMgr::S()->ReportEvent("map_event", args, EventPlatform::Firebase, false);

    EXPECT_THAT(EventLogLines(capture),
                ElementsAre("[EventLog]:Firebase:map_event:key=s,value=5|key=i,value=5|key=d,value=2.5|key=w,value=2|"
                            "key=n,value=|key=b,value=True|"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "firebase event args error:b"));
    auto events = AnalyticsRecorder::Events("firebase");
    ASSERT_EQ(events.size(), 1u);
    const auto params = events[0].line()["params"];
    // Types follow the value and not its C++ type: 2.5 stays a double while 2.0 goes out as long
    // 2. The bool is logged as True and reported as an error, yet keeps its place as a string, so
    // six keys still give six parameters.
    const std::vector<std::pair<std::string, nlohmann::ordered_json>> expected = {
        {"string", "5"}, {"long", 5}, {"double", 2.5}, {"long", 2}, {"string", ""}, {"string", ""}};
    // Stops the test on a mismatch, since the loop below indexes both lists by the same counter.
    ASSERT_EQ(params.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(params[i]["type"], expected[i].first) << i;
        EXPECT_EQ(params[i]["value"], expected[i].second) << i;
    }
}

TEST_F(FirebaseAdapterTest, NullMapAfterReadinessSendsAndLogsNothing)
{
    InitManager(kFirebaseOnly);
    MakeFirebaseReady();
    Frame();
    Engine::Debug::Capture capture;
    EventReportMgr::S()->ReportEvent("nothing", EventArgs(), EventPlatform::Firebase, false);
    EXPECT_TRUE(Names("firebase").empty());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(FirebaseAdapterTest, FailedCheckKeepsEverythingCachedAndLogsTheStatus)
{
    WriteAnalyticsSettings(R"({"firebase": {"dependencyStatus": "UnavailableOther"}})");
    InitManager(kFirebaseOnly);
    EventReportMgr::S()->ReportEvent("held", EventPlatform::Firebase, false);
    Engine::Debug::Capture capture;
    bool ran = false;
    FirebaseMgr::S()->TryAddInitAction([&ran] { ran = true; });
    MakeFirebaseReady();
    // Far more than the single frame a flush takes after a successful check, so an event still
    // cached here is held and not just late.
    Frames(30);

    EXPECT_FALSE(FirebaseMgr::S()->ready);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_TRUE(Names("firebase").empty());
    EXPECT_EQ(Adapter().cachedCount(), 1u);
    // Crash reports and log lines sent before readiness must not reach the SDK either.
    FirebaseMgr::S()->LogException(std::runtime_error("boom"));
    FirebaseMgr::S()->FirebaseLog("line");
    EXPECT_TRUE(Names("crashlytics").empty());
}

TEST_F(FirebaseAdapterTest, CachesAreCappedDroppingTheOldestWithOneWarning)
{
    InitManager(kFirebaseOnly);
    Engine::Debug::Capture capture;
    // Two more than fit: e0 and e1 are dropped, and e2 to e501 remain, which is 500 events.
    for (int i = 0; i < 502; ++i)
        EventReportMgr::S()->ReportEvent("e" + std::to_string(i), EventPlatform::Firebase, false);
    EXPECT_EQ(Adapter().cachedCount(), EventCaches::kLimit);
    // Two events were dropped, but only the first drop may warn.
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 1);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "[EventLog]:Firebase cache full"));

    MakeFirebaseReady();
    Frame();
    const auto names = Names("firebase");
    ASSERT_EQ(names.size(), EventCaches::kLimit);
    EXPECT_EQ(names.front(), "e2");
    EXPECT_EQ(names.back(), "e501");
}

TEST_F(FirebaseAdapterTest, ReadinessQueueRunsInOrderAndStopsAtAFailingAction)
{
    Start();
    std::vector<int> order;
    FirebaseMgr::S()->TryAddInitAction([&order] { order.push_back(1); });
    FirebaseMgr::S()->TryAddInitAction([] { throw std::runtime_error("bad action"); });
    FirebaseMgr::S()->TryAddInitAction([&order] { order.push_back(3); });
    Engine::Debug::Capture capture;
    MakeFirebaseReady();
    EXPECT_THAT(order, ElementsAre(1));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "firebase init call back error:bad action"));

    FirebaseMgr::S()->TryAddInitAction([&order] { order.push_back(4); }); // ready: runs before it returns
    // 3 is still missing: actions queued behind the failing one are discarded, not retried by a
    // later call.
    EXPECT_THAT(order, ElementsAre(1, 4));
    // A failing action does not undo readiness, so log lines now pass through.
    FirebaseMgr::S()->FirebaseLog("after ready");
    EXPECT_THAT(Names("crashlytics"), ElementsAre("log"));
}

TEST_F(FirebaseAdapterTest, ThrowingSdkDropsEventsAndLogsOncePerKind)
{
    WriteAnalyticsSettings(R"({"firebase": {"throwOnLog": true}})");
    InitManager(kFirebaseOnly);
    MakeFirebaseReady();
    Frame();
    Engine::Debug::Capture capture;
    // Six reports fail, three of each kind, but only one error per kind is expected: two in total.
    for (int i = 0; i < 3; ++i)
    {
        EventReportMgr::S()->ReportEvent("plain", EventPlatform::Firebase, false);
        EventReportMgr::S()->ReportEvent("map", MakeEventArgs({{"k", 1}}), EventPlatform::Firebase, false);
    }
    EXPECT_TRUE(Names("firebase").empty());
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "firebase log error:"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "firebase event report error:"));
    // The usual line for a sent event must not appear when the SDK threw.
    EXPECT_TRUE(EventLogLines(capture).empty());
}

} // namespace
