#pragma once
// The push token: gathered from the saved value, the notification plug-in and the messaging SDK's token event,
// and uploaded with the cached IP-geolocation reply (looked up when there is none); the same moment hands the IP
// reply to analytics and reports the token ("User_FCM_Token").
//
// Decisions:
// - Token events of the messaging SDK arrive on its thread and are posted to the main-thread queue; all work
//   happens on the main thread.
// - A token from the native entry point is used only when it is 1 to 4096 characters of letters, digits, ':',
//   '-' and '_'; anything else is dropped with a warning line.
// - At the default log mask a token is logged by its first 8 characters and its length only.
// Main thread only.
#include "Engine/Tasks/Task.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <string>

class FCMMgr : public Lumo::TMonoSingleton<FCMMgr>
{
public:
    static constexpr Lumo::TMonoSingletonName singletonName{"[Tools]/FCMMgr"};
    static constexpr size_t kMaxTokenLength = 4096;

    void Init();
    void Start() override;
    void SubscribeToFirebaseMessaging();
    void OnUnityNotificationTokenReceived(const std::string& token);

    static bool IsTokenText(const std::string& token);
    static std::string Shown(const std::string& token);

private:
    void PostToken();
    void OnTokenReceived(const std::string& token);
    Engine::Task<> UpdateToken();
    void PostFcmToken();
};
