/*
 * Tracks whether Firebase can be used and holds back work until it can. Init starts the check,
 * OnDependencies records the outcome and drains m_InitAction, and the Crashlytics calls do nothing
 * while `ready` is false.
 */
#include "SdkAdapter/Firebase/FirebaseMgr.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "Sdk/Analytics/FirebaseAnalytics.h"

void FirebaseMgr::Init()
{
    Sdk::Analytics::FirebaseApp::CheckAndFixDependenciesAsync([](Sdk::Analytics::DependencyStatus status)
                                                              { FirebaseMgr::S()->OnDependencies(status); });
}

void FirebaseMgr::OnDependencies(Sdk::Analytics::DependencyStatus status)
{
    if (status != Sdk::Analytics::DependencyStatus::Available)
    {
        Engine::Debug::LogError("Could not resolve all Firebase dependencies: " + Sdk::Analytics::ToString(status));
        return;
    }
    firebaseApp = Sdk::Analytics::FirebaseApp::DefaultInstance();
    // Set before the queue is drained, so an action that itself calls TryAddInitAction has its new
    // action run at once.
    ready = true;
    Lumo::Log::i("******firebase ready******");
    if (m_InitAction.empty())
        return;
    // Swapping empties the member first, so the loop walks a list that no action can change.
    std::vector<std::function<void()>> actions;
    actions.swap(m_InitAction);
    for (std::size_t i = 0; i < actions.size(); ++i)
    {
        try
        {
            if (actions[i])
                actions[i]();
        }
        catch (const std::exception& e)
        {
            // An exception ends the drain: if the second of three actions throws, the third does
            // not run.
            Engine::Debug::LogError(std::string("firebase init call back error:") + e.what());
            return;
        }
    }
}

void FirebaseMgr::TryAddInitAction(std::function<void()> action)
{
    if (!ready)
    {
        m_InitAction.push_back(std::move(action));
        return;
    }
    if (action)
        action();
}

void FirebaseMgr::LogException(const std::exception& e)
{
    if (ready)
        Sdk::Analytics::FirebaseCrashlytics::LogException(e.what());
}

void FirebaseMgr::FirebaseLog(const std::string& msg)
{
    if (ready)
        Sdk::Analytics::FirebaseCrashlytics::Log(msg);
}
