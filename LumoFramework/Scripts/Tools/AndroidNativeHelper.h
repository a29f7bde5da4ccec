#pragma once
// Direct calls into the Android activity that hosts the game, through the engine's Java bridge, and the two
// lookups every Android wrapper shares (the current activity, a class handle by name). Localisation asks it for
// the device language; the game's plug-in wrappers (NativeBridges) make their calls through the lookups.
//
// Decisions:
// - The activity is read afresh, from the engine player's static "currentActivity", for every call: the host may
//   set or replace it at any time, and a kept handle would outlive the activity it names.
// - The lookups never throw: a missing activity is a null handle, a missing class is nullopt.
// - The locale and country queries never throw: any bridge failure (no activity, a missing class, method or
//   service) goes to the engine's exception log and the answer is "". The version code query lets the failure
//   reach its caller. Upper case is the invariant one, so a Turkish device still reports "TR".
#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/AndroidJavaObject.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <optional>
#include <string>

namespace Lumo
{

class AndroidNativeHelper : public TSingleton<AndroidNativeHelper>
{
public:
    int GetAppVersionCode() const;
    void ShowToast(const std::string& msg) const;
    // `longStr` is Android's toast duration: 0 short, 1 long.
    void ShowAndroidToast(const std::string& msg, int longStr) const;
    // The locale's language code in upper case ("EN"), or "".
    std::string GetLanguageFromResources() const;
    // The locale's country code in upper case ("US"), or "".
    std::string GetCountryFormResources() const;
    // The mobile network's country code in upper case, or "" without one.
    std::string GetCountryFromSim() const;

    // The engine's current activity; a null handle when there is none or it cannot be read.
    static Engine::AndroidJavaObject GetUnityContext();
    // A handle of the class, or nullopt when it is not there.
    static std::optional<Engine::AndroidJavaClass> InitAndroidJavaClass(const std::string& className);

private:
    std::string GetAndroidLanguageFromResources() const;
    std::string GetAndroidCountryFromResources() const;
    std::string GetAndroidCountryFromSim() const;
    static Engine::AndroidJavaObject Locale();
};

} // namespace Lumo
