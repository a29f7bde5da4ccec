#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/JavaObject.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Android/Permission.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/PlayerPrefs.h"
#include "GameScripts/GameServicesFixture.h"
#include "NativeBridges/GAIDReader/GAIDHelper.h"
#include "NativeBridges/InstallerHelper/InstallerHelper.h"
#include "NativeBridges/Tools/AndroidNativeHelpter.h"
#include "NativeBridges/Tools/AndroidNativeTool.h"
#include "NativeBridges/Tools/DeviceTools.h"
#include "NativeBridges/Tools/NativeTools.h"
#include "NativeBridges/Tools/UnityShareTools.h"
#include "NativeBridges/Tools/Utilities/Cache.h"

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Engine;
using Kelvo::Tools::AndroidNativeHelpter;
using Kelvo::Tools::AndroidNativeTool;
using Kelvo::Tools::DeviceTools;
using Kelvo::Tools::NativeTools;

namespace
{

// The answer of one advertising-id request, waited for across threads.
struct GaidResult
{
    // Guards the fields below while the plug-in's thread may still write them.
    std::mutex mutex;
    std::condition_variable done;
    // Tells a real answer from a spurious wake-up, and lets Wait return at once if the answer came
    // before it was called.
    bool answered = false;
    std::optional<std::string> gaid;
    // Starts as true because the tests expect false, so a callback that never stored its flag
    // would be noticed.
    bool limited = true;
    std::thread::id thread;

    // The returned function holds a plain this, so the result object must stay alive until the
    // answer has come.
    GAIDReader::GAIDHelper::Callback Callback()
    {
        return [this](std::optional<std::string> id, bool limit)
        {
            std::lock_guard lock(mutex);
            gaid = std::move(id);
            limited = limit;
            thread = std::this_thread::get_id();
            answered = true;
            // Notified while the lock is held: the waiter needs the same mutex to leave Wait, so
            // it cannot go on and destroy the condition variable during this call.
            done.notify_all();
        };
    }

    bool Wait()
    {
        std::unique_lock lock(mutex);
        // Returns the value of answered, so false means that five seconds passed without an
        // answer. The limit keeps a lost callback from hanging the whole run.
        return done.wait_for(lock, std::chrono::seconds(5), [this] { return answered; });
    }
};

// Tools plug-ins that count their calls: device id "" and a share that throws.
void RegisterCountingTools(int& calls)
{
    // The counter is captured by reference, so the caller's variable has to live as long as the
    // registered classes are called.
    JavaClass device(AndroidNativeHelpter::DeviceTools);
    device.StaticMethod("getDeviceID", {JavaKind::Object},
                        [&calls](const JavaArgs&)
                        {
                            ++calls;
                            return JavaValue("");
                        });
    JavaRuntime::Register(std::move(device));
    JavaClass share(AndroidNativeHelpter::UnityShareTools);
    share.StaticMethod("shareToApp", {JavaKind::Object, JavaKind::String, JavaKind::String},
                       [&calls](const JavaArgs&) -> JavaValue
                       {
                           ++calls;
                           // Stands for a Java call that fails; the bridge is expected to turn it
                           // into false and one warning.
                           throw std::runtime_error("no share sheet");
                       });
    JavaRuntime::Register(std::move(share));
}

class NativeBridges : public GameServicesTest
{
protected:
    // Registers the plug-in classes but gives the device no activity, which separates this case
    // from the one where the classes themselves are absent.
    void NoActivity()
    {
        Sdk::AndroidDeviceConfig device = Device();
        device.hasActivity = false;
        Sdk::RegisterAndroidClasses(device);
    }
};

} // namespace

TEST_F(NativeBridges, WithoutAnActivityEveryBridgeGivesItsNeutralResultSilently)
{
    NoActivity();
    Debug::Capture capture;
    EXPECT_EQ(AndroidNativeHelpter::getDeviceID(), std::nullopt);
    EXPECT_EQ(AndroidNativeHelpter::getGoogleAdvertisingID(), std::nullopt);
    EXPECT_FALSE(AndroidNativeHelpter::ShareToApp("", "hello"));
    EXPECT_FALSE(AndroidNativeHelpter::ShareImageToApp("", "hello", "/tmp/x.png"));
    NativeTools::CopyTextToClipboard("copied");
    EXPECT_EQ(NativeTools::ReadClipboardText(), std::nullopt);
    EXPECT_FALSE(AndroidNativeTool::HasVibrator());
    AndroidNativeTool::Vibrator({0, 50}, {0, 255});
    EXPECT_EQ(Installer::InstallerHelper::GetInstallerPackageName(), std::nullopt);
    // A missing activity is a normal state for these bridges, so nothing may be logged, unlike a
    // call that fails inside the plug-in.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(NativeBridges, WithTheDesktopPlugInsTheBridgesAnswer)
{
    Sdk::RegisterAndroidClasses(Device());
    NativeTools::CopyTextToClipboard("fcm-token");
    EXPECT_EQ(NativeTools::ReadClipboardText(), "fcm-token");
    EXPECT_EQ(AndroidNativeHelpter::getDeviceID()->size(), 16u);
    EXPECT_EQ(Installer::InstallerHelper::GetInstallerPackageName(), "com.android.vending");
    // Optional, to tell a callback that never ran from one that answered false.
    std::optional<bool> saved;
    Kelvo::Tools::UnityShareTools::SaveImage("/tmp/shot.png", [&saved](bool ok) { saved = ok; });
    EXPECT_EQ(saved, false); // no gallery on the desktop
}

TEST_F(NativeBridges, AMissingClassOrAFailingCallGivesTheNeutralResult)
{
    // No classes at all, but an activity.
    JavaRuntime::SetCurrentActivity(std::make_shared<JavaObject>("com.example.Activity"));
    int calls = 0;
    EXPECT_EQ(AndroidNativeHelpter::readClipboard(), std::nullopt); // class missing: nothing logged
    RegisterCountingTools(calls);
    Debug::Capture capture;
    EXPECT_FALSE(AndroidNativeHelpter::ShareToApp("pkg", "hi"));
    // The plug-in was really reached, so the false above comes from its exception and not from a
    // failed lookup.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.Count(LogType::Warning), 1);
}

TEST_F(NativeBridges, TheDeviceIdIsMadeOnceAndKeptAcrossRestarts)
{
    JavaRuntime::SetCurrentActivity(std::make_shared<JavaObject>("com.example.Activity"));
    int calls = 0;
    RegisterCountingTools(calls); // the plug-in answers ""
    std::string id = DeviceTools::GetDevice();
    // The empty answer makes DeviceTools create its own id, a random UUID: 32 hex digits and 4
    // dashes give 36 characters. The first dash follows 8 digits, at index 8; the next group takes
    // 9 to 12 and a dash 13, so index 14 holds the version digit, 4.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(DeviceTools::GetDevice(), id);
    EXPECT_EQ(calls, 1); // the second call came from the cache

    Engine::World::Reset(); // a new run: the preference file is read again
    // This plug-in has an id of its own, 16 characters long, so getting the old 36-character one
    // back proves that the saved id takes precedence.
    Sdk::RegisterAndroidClasses(Device());
    EXPECT_EQ(DeviceTools::GetDevice(), id);
    EXPECT_EQ(PlayerPrefs::GetString(Kelvo::Tools::Utilities::Cache::SDK_USER_DEVICE_ID), id);
}

TEST_F(NativeBridges, TheDeviceIdComesFromThePlugInWhenItHasOne)
{
    Sdk::RegisterAndroidClasses(Device());
    // Asked directly first, so that the value can be compared with what DeviceTools returns and
    // with what it leaves in the cache.
    std::string fromPlugIn = *AndroidNativeHelpter::getDeviceID();
    EXPECT_EQ(DeviceTools::GetDevice(), fromPlugIn);
    EXPECT_EQ(Kelvo::Tools::Utilities::Cache::GetCacheDeviceID(), fromPlugIn);
}

TEST_F(NativeBridges, TheAdvertisingIdArrivesOnThePlugInsThread)
{
    Sdk::RegisterAndroidClasses(Device());
    GaidResult result;
    GAIDReader::GAIDHelper::GetGAID(result.Callback());
    ASSERT_TRUE(result.Wait());
    // Wait released the mutex when it returned, so it is taken again for reading the fields.
    std::lock_guard lock(result.mutex);
    EXPECT_NE(result.thread, std::this_thread::get_id());
    ASSERT_TRUE(result.gaid);
    EXPECT_EQ(result.gaid->size(), 36u);
    EXPECT_FALSE(result.limited);
    EXPECT_EQ(AndroidNativeTool::getGoogleAdvertisingID(), result.gaid);
}

TEST_F(NativeBridges, AnUnreachableAdvertisingIdReaderAnswersNullAndLogsOnce)
{
    for (bool classesThere : {false, true}) // no plug-in class; the plug-in without an activity
    {
        // Each round starts from a fresh world; otherwise classes registered earlier could decide
        // the outcome.
        Engine::World::Reset();
        if (classesThere)
            NoActivity();
        Debug::Capture capture;
        GaidResult result;
        GAIDReader::GAIDHelper::GetGAID(result.Callback());
        // No Wait here: when the reader cannot be reached, the callback runs inside GetGAID, on
        // the calling thread, so the fields can be read directly and without the lock.
        ASSERT_TRUE(result.answered) << classesThere;
        EXPECT_EQ(result.gaid, std::nullopt);
        EXPECT_FALSE(result.limited);
        EXPECT_EQ(result.thread, std::this_thread::get_id());
        ASSERT_EQ(capture.lines().size(), 1u);
        // rfind with start position 0 can match at the very beginning only, which makes this a
        // prefix test; the rest of the message depends on the cause.
        EXPECT_EQ(capture.lines()[0].message.rfind("调用 GAIDReader 出错: ", 0), 0u);
    }
    // Must not crash on the empty function, although this failure path would normally answer
    // through it.
    GAIDReader::GAIDHelper::GetGAID(nullptr); // no callback: the line only
}

TEST_F(NativeBridges, TheStoragePermissionCheckReportsTheWritePermissionOnly)
{
    const std::string read = "android.permission.READ_EXTERNAL_STORAGE";
    const std::string write = "android.permission.WRITE_EXTERNAL_STORAGE";
    Permission::SetStatus(read, PermissionStatus::Granted);
    Permission::SetStatus(write, PermissionStatus::Granted);
    std::vector<bool> answers;
    AndroidNativeTool::CheckAndroidExternalStoragePermission([&answers](bool granted) { answers.push_back(granted); });
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    // The read permission stays granted, so the false answer below can come from the write
    // permission alone.
    Permission::SetStatus(write, PermissionStatus::NotGranted);
    Permission::SetPlayerAnswer(write, PermissionAnswer::Deny);
    answers.clear();
    AndroidNativeTool::CheckAndroidExternalStoragePermission([&answers](bool granted) { answers.push_back(granted); });
    EXPECT_TRUE(answers.empty()); // the dialog answers in a later frame
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(NativeBridges, LifecycleObserverMethodsReachTheirActions)
{
    auto observer = std::make_shared<Kelvo::Tools::Callbacks::AppLifecycleObserver>();
    std::vector<std::string> seen;
    observer->OnResume = [&seen] { seen.push_back("resume"); };
    observer->OnPause = [&seen] { seen.push_back("pause"); };
    auto owner = JavaValue(std::make_shared<JavaObject>("androidx.lifecycle.LifecycleOwner"));
    // onCreate and onDestroy have no action assigned here. They are invoked as well, to show that
    // such calls are accepted and leave no trace in seen.
    for (const char* method : {"onCreate", "onResume", "onPause", "onDestroy"})
        observer->Invoke(method, JavaArgs{owner});
    EXPECT_EQ(seen, (std::vector<std::string>{"resume", "pause"}));
}
