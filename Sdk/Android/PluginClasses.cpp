// The maker's native plug-ins on the desktop: device tools (device id, advertising id), clipboard tools, share
// tools (no share targets here: shares answer false), process tools (observers are kept; the desktop process has
// no separate lifecycle to report), vibrator tools (no vibrator), the advertising-id reader and the installer
// query. Every method takes the context first and fails on a null one, as the Java code would.
#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/AndroidJavaProxy.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Debug.h"
#include "Sdk/Android/AndroidServices.h"

namespace Sdk
{

using Engine::JavaArgs;
using Engine::JavaClass;
using Engine::JavaKind;
using Engine::JavaValue;

namespace
{

// The kind only asks for an object; the test for null is left to RequireContext in Static.
constexpr JavaKind Ctx = JavaKind::Object;
constexpr JavaKind Str = JavaKind::String;

// A static method whose first argument is the context.
template <class F>
void Static(JavaClass& javaClass, const char* method, std::vector<JavaKind> params, F body)
{
    // The full name, "<class>.getDeviceID" for instance, is copied into the handler, which is
    // called after this function has returned.
    std::string where = javaClass.name() + "." + method;
    javaClass.StaticMethod(method, std::move(params),
                           [where, body](const JavaArgs& args)
                           {
                               // Runs before the body, so no plug-in method does anything on a
                               // null context, and the bodies need to look only at args[1] and up.
                               RequireContext(args, where.c_str());
                               return JavaValue(body(args));
                           });
}

// The result of Java's void methods. A body must return something, since Static cannot wrap void
// in a JavaValue.
JavaValue Nothing()
{
    return JavaValue();
}

// The handlers copy the services pointer, as they run after the reference given here may be gone.
// Both ids are asked for at each call, not at registration.
void RegisterDeviceTools(const AndroidServicesPtr& services)
{
    JavaClass tools("com.kelvo.unity.tools.DeviceTools");
    Static(tools, "getDeviceID", {Ctx}, [services](const JavaArgs&) { return services->deviceId->Get(); });
    Static(tools, "getGoogleAdvertisingID", {Ctx},
           [services](const JavaArgs&) { return services->advertisingId->Get(); });
    // The class is moved away here, so its methods must all be added before.
    Engine::JavaRuntime::Register(std::move(tools));
}

void RegisterNativeTools(const AndroidServicesPtr& services)
{
    JavaClass tools("com.kelvo.unity.tools.NativeTools");
    Static(tools, "readClipboard", {Ctx}, [services](const JavaArgs&) { return services->clipboard.GetText(); });
    Static(tools, "saveToClipboard", {Ctx, Str},
           [services](const JavaArgs& args)
           {
               services->clipboard.SetText(args[1].AsStringOrEmpty());
               return Nothing();
           });
    Engine::JavaRuntime::Register(std::move(tools));
}

void RegisterShareTools()
{
    auto unavailable = [](const char* what)
    { Engine::Debug::Log(std::string("[UnityShareTools] ") + what + ": no share target on this device"); };
    JavaClass tools("com.kelvo.unity.tools.UnityShareTools");
    Static(tools, "shareToApp", {Ctx, Str, Str},
           [unavailable](const JavaArgs&)
           {
               unavailable("shareToApp");
               return false;
           });
    Static(tools, "shareImageToApp", {Ctx, Str, Str, Str},
           [unavailable](const JavaArgs&)
           {
               unavailable("shareImageToApp");
               return false;
           });
    // These share one parameter list and have no result. The handler keeps only the pointer, which
    // is enough as string literals last for the whole run.
    for (const char* method : {"shareToEmail", "shareToSMS", "saveImage"})
    {
        Static(tools, method, {Ctx, Str},
               [unavailable, method](const JavaArgs&)
               {
                   unavailable(method);
                   return Nothing();
               });
    }
    // The form of saveImage with a callback; the proxy parameter tells it from the two-argument
    // form made in the loop.
    Static(tools, "saveImage", {Ctx, Str, JavaKind::Proxy},
           [unavailable](const JavaArgs& args)
           {
               unavailable("saveImage");
               // A null callback is passed over; otherwise it is told false, so a caller waiting
               // for the result gets one.
               if (Engine::JavaProxyPtr callback = args[2].AsProxy())
                   callback->Invoke("onSaveImageCallback", JavaArgs{false});
               return Nothing();
           });
    Engine::JavaRuntime::Register(std::move(tools));
}

void RegisterProcessTools(const AndroidServicesPtr& services)
{
    JavaClass tools("com.kelvo.unity.tools.ProcessTools");
    Static(tools, "addLifecycleObserver", {Ctx, JavaKind::Proxy},
           [services](const JavaArgs& args)
           {
               // Held for the push, since the list is shared through services. Duplicates are not
               // sorted out: an observer added twice is kept twice.
               std::lock_guard lock(services->observersMutex);
               services->lifecycleObservers.push_back(args[1].AsProxy());
               return Nothing();
           });
    Engine::JavaRuntime::Register(std::move(tools));
}

// The answers are constant, yet they go through Static, so a null context fails here as well. The
// two vibrator forms differ in their parameter lists.
void RegisterVibratorTools()
{
    JavaClass tools("com.kelvo.unity.tools.VibratorTools");
    Static(tools, "hasVibrator", {Ctx}, [](const JavaArgs&) { return false; });
    Static(tools, "hasAmplitudeControl", {Ctx}, [](const JavaArgs&) { return false; });
    Static(tools, "cancel", {Ctx}, [](const JavaArgs&) { return Nothing(); });
    Static(tools, "vibrator", {Ctx, JavaKind::Long}, [](const JavaArgs&) { return Nothing(); });
    Static(tools, "vibrator", {Ctx, JavaKind::LongArray, JavaKind::IntArray, JavaKind::Int},
           [](const JavaArgs&) { return Nothing(); });
    Engine::JavaRuntime::Register(std::move(tools));
}

void RegisterAdvertisingIdReader(const AndroidServicesPtr& services)
{
    JavaClass reader("com.kelvo.gaid.helper.GAIDReader");
    Static(reader, "getGAID", {Ctx, JavaKind::Proxy},
           [services](const JavaArgs& args)
           {
               Engine::JavaProxyPtr callback = args[1].AsProxy();
               // The id is delivered only through the callback, so a missing one is an error at
               // once, not passed over as in saveImage.
               if (!callback)
                   throw Engine::AndroidJavaException::NullPointer("GAIDReader.getGAID: callback is null");
               services->advertisingIdReader.Read(std::move(callback));
               return Nothing();
           });
    Engine::JavaRuntime::Register(std::move(reader));
}

void RegisterInstallerHelper(const AndroidServicesPtr& services)
{
    JavaClass helper("com.kelvo.installer.helper.InstallerHelper");
    Static(helper, "getInstallerPackageName", {Ctx},
           [services](const JavaArgs&) { return services->config.installerPackage; });
    Engine::JavaRuntime::Register(std::move(helper));
}

} // namespace

// The order is free, as each helper registers one class of its own and uses none of the others.
// Those without services give fixed answers.
void RegisterPluginClasses(const AndroidServicesPtr& services)
{
    RegisterDeviceTools(services);
    RegisterNativeTools(services);
    RegisterShareTools();
    RegisterProcessTools(services);
    RegisterVibratorTools();
    RegisterAdvertisingIdReader(services);
    RegisterInstallerHelper(services);
}

} // namespace Sdk
