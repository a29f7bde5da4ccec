/*
 * Turns a loader's notifications into plain strings, so that a test can compare the exact order
 * and kind of what finished with an expected list. The argument type picks the overload, the
 * overload picks the label, and synchronous and asynchronous loads go to separate lists.
 */
#pragma once
// A loader strategy that records every load it is told about, as "<kind>:<name>".
#include "LumoFramework/Scripts/Framework/ResModule/AbstractResLoaderStrategy.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetBundleRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/InternalRes.h"

#include <string>
#include <vector>

class RecordingStrategy : public Lumo::AbstractResLoaderStrategy
{
public:
    // Entries stay in call order and are not cleared, so one instance should serve one scenario.
    std::vector<std::string> sync;
    std::vector<std::string> async;
    int allFinished = 0;

    void OnAllTaskFinish(Lumo::IResLoader*) override { ++allFinished; }
    // The label proves which overload the resource chose: an asset reported through the base type
    // would read "IRes:" and fail a test that expects "AssetRes:".
    void OnSyncLoadFinish(Lumo::IResLoader*, Lumo::IRes* r) override { sync.push_back("IRes:" + r->name()); }
    void OnSyncLoadFinish(Lumo::IResLoader*, Lumo::AssetBundleRes* r) override
    {
        sync.push_back("AssetBundleRes:" + r->name());
    }
    void OnSyncLoadFinish(Lumo::IResLoader*, Lumo::AssetRes* r) override { sync.push_back("AssetRes:" + r->name()); }
    void OnSyncLoadFinish(Lumo::IResLoader*, Lumo::InternalRes* r) override
    {
        sync.push_back("InternalRes:" + r->name());
    }
    void OnAsyncLoadFinish(Lumo::IResLoader*, Lumo::IRes* r) override { async.push_back("IRes:" + r->name()); }
    void OnAsyncLoadFinish(Lumo::IResLoader*, Lumo::AssetBundleRes* r) override
    {
        async.push_back("AssetBundleRes:" + r->name());
    }
    void OnAsyncLoadFinish(Lumo::IResLoader*, Lumo::AssetRes* r) override { async.push_back("AssetRes:" + r->name()); }
    void OnAsyncLoadFinish(Lumo::IResLoader*, Lumo::InternalRes* r) override
    {
        async.push_back("InternalRes:" + r->name());
    }
};
