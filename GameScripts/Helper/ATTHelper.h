#pragma once
// The app-tracking consent prompt. The start-up only creates it; CheckAttPermission is kept for a platform that
// asks (the attribution SDK answers nothing on Android) and nothing in the game calls it.
// Main thread only.
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

class ATTHelper : public Lumo::TSingleton<ATTHelper>
{
public:
    void CheckAttPermission();
    void OnTrackingAuthorizationCallback(int state);
    void LogEvents() {}

private:
    bool _showedAtt = false;
};
