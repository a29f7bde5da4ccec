#pragma once
// A scene entry of the asset-bundle table: ready as soon as its bundle is loaded (the scene itself is loaded by
// the scene manager from that bundle, not here); the asynchronous load does the same as the synchronous one.
#include "LumoFramework/Scripts/Framework/ResModule/AssetRes.h"

namespace Lumo
{

class SceneRes : public AssetRes
{
public:
    static std::shared_ptr<SceneRes> Allocate(const std::string& name);

    bool LoadSync() override;
    void LoadAsync() override { LoadSync(); }
    void Recycle2Cache() override;
};

} // namespace Lumo
