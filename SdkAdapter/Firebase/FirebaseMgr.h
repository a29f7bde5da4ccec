#pragma once
// Firebase's readiness: Init starts the SDK's dependency check; its answer arrives on the main thread. Actions
// queued with TryAddInitAction before then run, in order, once the check succeeded; after that they run at once.
// A failed check leaves `ready` false for the whole run and the queued actions never run.
// Main thread only.
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"
#include "Sdk/Analytics/FirebaseApp.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FirebaseMgr : public Lumo::TSingleton<FirebaseMgr>
{
public:
    bool ready = false;
    std::shared_ptr<Sdk::Analytics::FirebaseApp> firebaseApp;

    void Init();
    void TryAddInitAction(std::function<void()> action);
    void LogException(const std::exception& e);
    void FirebaseLog(const std::string& msg);

private:
    void OnDependencies(Sdk::Analytics::DependencyStatus status);

    std::vector<std::function<void()>> m_InitAction;
};
