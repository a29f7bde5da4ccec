#pragma once
// The rating prompt: after a won level the game screen asks CheckAndShowRateUs, which queues the rating dialog at
// levels 9 and 300 until the player has rated ("user_rate_us", written by the dialog after five stars); five stars
// start the store's in-app review flow, whose outcome is not reported to the game.
// Decisions:
// - The review library answers on its own thread; the request's answer is posted to the main thread, where the
//   flow is launched. An error ends the flow silently.
// Main thread only.
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

class RateUsMgr : public Lumo::TSingleton<RateUsMgr>
{
public:
    static constexpr int kFirstRateLevel = 9;
    static constexpr int kSecondRateLevel = 300;

    // True when the dialog was queued with (max, score); the game screen then leaves the rest of the win to it.
    bool CheckAndShowRateUs(int max, int score);
    void ShowRateUs();
    void ShowAndroidRateUs();
};
