#pragma once
// Whether this install is new or old, decided once per launch by Init: New (2) from the first launch until the
// first launch of a different version code (older ones count too), Old (1) from then on. A first launch (no saved
// version code) records the install date and gives the starting props. InitAbTest starts the A/B grouping.
//
// Decisions:
// - A saved state other than 1 or 2 reads as New, with a warning.
// - With the key-value store not initialised every read gives its default, so every launch counts as a first one.
// Main thread only.
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <string_view>

class AppVersionMgr : public Lumo::TSingleton<AppVersionMgr>
{
public:
    enum class UserState : int
    {
        Old = 1,
        New = 2,
    };

    UserState State() const { return m_State; }

    void Init();
    // New-user draws while the state is New, then the all-user grouping, then the server strategy.
    void InitAbTest();

private:
    void HandlerNewUser();
    static int UserStateCache();
    static void SetUserStateCache(int value);
    static int AppVersion();
    static void SetAppVersion(int value);

    UserState m_State = UserState::New;
};

constexpr std::string_view EnumName(AppVersionMgr::UserState state)
{
    return state == AppVersionMgr::UserState::Old ? "Old" : state == AppVersionMgr::UserState::New ? "New" : "";
}
