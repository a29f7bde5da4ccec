#pragma once
// Direct calls into the Android activity that hosts the game, through the engine's Java bridge. Localisation asks
// it for the device language; the other queries are offered for the framework's users.
//
// Decisions:
// - The activity is read once, from the engine player's static "currentActivity", when the singleton is made; a
//   host that sets the activity later is not seen until World::Reset makes a new helper.
// - The locale and country queries never throw: any bridge failure (no activity, a missing class, method or
//   service) goes to the engine's exception log and the answer is "". The version code query lets the failure
//   reach its caller. Upper case is the invariant one, so a Turkish device still reports "TR".
#include "Engine/Android/AndroidJavaObject.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <string>

namespace Lumo
{

class AndroidNativeHelper : public TSingleton<AndroidNativeHelper>
{
public:
    void OnSingletonInit() override;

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

private:
    void InitAndroid();
    std::string GetAndroidLanguageFromResources() const;
    std::string GetAndroidCountryFromResources() const;
    std::string GetAndroidCountryFromSim() const;
    Engine::AndroidJavaObject Locale() const;

    Engine::AndroidJavaObject unityActivity;
};

} // namespace Lumo
